/*
 * Reads an element's display properties (level, colour, weight, line style, class, fill, priority,
 * transparency and, for texts and cells, their own settings) into a versymbologie record, and
 * writes such a record back onto an element. Both readings go through one template,
 * lireSymbologie, which is given the model and two name lookups: the handle overload asks the host
 * for each name on every call, while the stbNomsSymbologie overload asks it once per level id or
 * style number. Writing removes the element's attributes, rebuilds a text element through
 * stbElem_appliquerProprietesTexte, then sets each defined property on the element and all its
 * components.
 */
#include "toolbox/stb_symbologie.h"

#include <algorithm>
#include <cmath>

#include "host/fonts.h"
#include "toolbox/stb_elem.h"
#include "toolbox/stb_elem_composant.h"
#include "toolbox/stb_elem_attributs.h"
#include "toolbox/stb_niveau.h"
#include "toolbox/stb_memoire.h"

using host::Element;
using host::ElementType;

namespace {

// Returned by the apply functions on any failure.
constexpr int kEchec = 0x8000;
// A colour, weight or level of this value in the record is left as the element has it when
// applying.
constexpr std::uint32_t kNonDefini = 0xFFFFFFFF;

bool estTexte(int type) { return type == ElementType::Text || type == ElementType::TextNode; }

bool estZone(int type) {
  return type == ElementType::Shape || type == ElementType::ComplexShape || type == ElementType::Ellipse;
}

bool estCellule(int type) { return type == ElementType::Cell || type == ElementType::SharedCell; }

// Properties that the host's setter gives to an element and to all its components.
template <typename F>
void appliquerPartout(Element& e, const F& f) {
  // Depth first: the element itself, then each component and its own components in order.
  f(e);
  for (auto& c : e.children) appliquerPartout(c, f);
}

// The record of `e`. Names come from `niveau` and `style`, so that a pass over a model can
// look each one up once.
template <typename NomNiveau, typename NomStyle>
void lireSymbologie(versymbologie& symbologie, const Element& e, host::ModelRef modele, const NomNiveau& niveau,
                    const NomStyle& style) {
  try {
    // The record is built in a local copy so that the caller's record only changes once the
    // reading is complete; on any exception it becomes a default record instead.
    versymbologie s;
    const bool significatif = stbElem_compteElement(e);
    s.idNiveau = stbElem_niveauElement(e);
    // A null pointer from the lookup (no such level) leaves the level name at its default.
    if (const std::wstring* nom = niveau(s.idNiveau)) s.nomNiveau = *nom;

    std::uint32_t couleur = 0, epaisseur = 0, numero = 0;
    stbElem_symbologieElement(&couleur, &epaisseur, &numero, e);
    s.couleur = couleur;
    s.epaisseur = epaisseur;
    s.style = static_cast<std::int32_t>(numero);

    if (significatif) {
      // The style name, width and scale come from the element returned by
      // stbElem_porteurSymbologie, while colour, weight and style number come from
      // stbElem_symbologieElement; an empty style name leaves all three at their defaults.
      const Element& source = stbElem_porteurSymbologie(e);
      if (const std::wstring& nomStyle = style(source.lineStyle); !nomStyle.empty()) {
        s.nomStyle = nomStyle;
        s.largeurStyle = source.lineStyleParams.startWidth;
        s.echelleStyle = source.lineStyleParams.scale;
      }
    }
    s.type = e.type;

    // The remaining properties are read only when stbElem_compteElement returned true; otherwise
    // only level, colour, weight, style and type are filled.
    if (significatif) {
      s.classe = e.elementClass;
      // 1 for a hole, 0 for a solid area; other types keep the default.
      if (estZone(e.type)) s.modeZone = e.hole ? 1 : 0;
      if (e.fillColour) s.couleurRemplissage = *e.fillColour;
      s.priorite = e.priority;
      s.transparence = e.transparency;
      if (estTexte(e.type)) {
        std::wstring police;
        stbPoint2d taille;
        double interligne = 0.0;
        std::uint32_t justification = 0;
        host::RotMatrix orientation;
        // Text settings are taken only when the reading returns 0; sizes and spacing are converted
        // from the host's units to master units with the model passed in.
        if (stbElem_lireTexteElement(nullptr, &s.texte, &orientation, &police, &taille, &interligne, &justification,
                                     nullptr, e) == 0) {
          s.police = police;
          s.interligne = host::uorToMaster(modele, interligne);
          s.justification = justification;
          s.hauteurTexte = host::uorToMaster(modele, taille.y);
          s.largeurTexte = host::uorToMaster(modele, taille.x);
          s.angle = orientation.angleZ();
          s.souligne = host::firstTextPart(e)->underline ? 1 : 0;
        }
      } else if (estCellule(e.type)) {
        host::RotMatrix rotation;
        std::wstring nom;
        // On a failed cell reading the name and angle keep their defaults, though the scale may
        // already have been written.
        if (stbElem_lireCelluleElement(nullptr, &rotation, &s.echelleCellule, &nom, e) == 0) {
          s.nomCellule = nom;
          s.angle = rotation.angleZ();
        }
      }
    }
    symbologie = std::move(s);
  } catch (...) {
    stbMemoire_relancer();
    symbologie = versymbologie{};
  }
}

}  // namespace

// Each id is asked of the host once, including ids with no level, whose absence is stored too; a
// 600-character name is kept as its first 511 characters.
const std::wstring* stbNomsSymbologie::niveau(std::uint32_t id) {
  auto it = niveaux_.find(id);
  if (it == niveaux_.end()) {
    std::optional<std::wstring> nom = host::levelName(modele_, id);
    if (nom) nom->resize(std::min<std::size_t>(nom->size(), 511));
    it = niveaux_.emplace(id, std::move(nom)).first;
  }
  return it->second ? &*it->second : nullptr;
}

// Every number is asked once; an empty name is cached like any other.
const std::wstring& stbNomsSymbologie::style(std::int32_t numero) {
  auto it = styles_.find(numero);
  if (it == styles_.end()) it = styles_.emplace(numero, host::lineStyleName(modele_, numero)).first;
  return it->second;
}

// A handle with no element gives a default record; level names and unit conversions use modele as
// given, while style names use the element's own model when modele is null.
void stbElem_lireSymbologie(versymbologie& symbologie, const host::ElementHandle& element, host::ModelRef modele) {
  try {
    const Element* e = element.element();
    if (!e) {
      symbologie = versymbologie{};
      return;
    }
    std::wstring nomNiveau, nomStyle;
    const host::ModelRef modeleStyle = modele ? modele : element.model();
    lireSymbologie(
        symbologie, *e, modele,
        [&](std::uint32_t id) -> const std::wstring* {
          auto nom = host::levelName(modele, id);
          if (!nom) return nullptr;
          // Stored in a local of the enclosing call so that the pointer returned still points at
          // the name while lireSymbologie copies it.
          nomNiveau = nom->substr(0, 511);
          return &nomNiveau;
        },
        [&](std::int32_t numero) -> const std::wstring& { return nomStyle = host::lineStyleName(modeleStyle, numero); });
  } catch (...) {
    stbMemoire_relancer();
    symbologie = versymbologie{};
  }
}

// The model for unit conversions is the one held by noms; exceptions are handled inside
// lireSymbologie.
void stbElem_lireSymbologie(versymbologie& symbologie, const Element& element, stbNomsSymbologie& noms) {
  lireSymbologie(
      symbologie, element, noms.modele(), [&](std::uint32_t id) { return noms.niveau(id); },
      [&](std::int32_t numero) -> const std::wstring& { return noms.style(numero); });
}

int stbElem_appliquerSymbologie(host::ElementHandle& element, const versymbologie& s, host::ModelRef modele) {
  try {
    if (!element.isValid()) return kEchec;
    // The text properties are applied before edit() so that the fields below are set on the
    // rebuilt text element; their result is not checked.
    stbElem_retirerAttributs(element, modele);  // 0x8000 only says there was nothing to remove
    const int type = element.type();
    if (estTexte(type)) stbElem_appliquerProprietesTexte(element, modele, s);

    Element* e = element.edit();
    if (!e) return kEchec;
    if (estZone(e->type)) {
      if (s.modeZone != -1) e->hole = s.modeZone != 0;
      // The fill is always cleared first, so a record whose fill colour is kNonDefini leaves the
      // area with no fill rather than with its old one.
      e->fillColour.reset();
      if (s.couleurRemplissage != kNonDefini) e->fillColour = s.couleurRemplissage;
      e->pattern.reset();
      // Any existing pattern is dropped; a new one is made only when the first spacing exceeds
      // fc_epsilon, and it gets the second spacing and angle only when that one does too.
      if (s.espacementMotif1 > fc_epsilon) {
        host::Pattern motif;
        motif.primarySpacing = host::masterToUor(modele, s.espacementMotif1);
        motif.primaryAngle = s.angleMotif1;
        if (s.espacementMotif2 > fc_epsilon) {
          motif.secondarySpacing = host::masterToUor(modele, s.espacementMotif2);
          motif.secondaryAngle = s.angleMotif2;
        }
        e->pattern = motif;
      }
    }

    std::uint32_t niveau = s.idNiveau;
    // A level name takes precedence over the id; a name the model does not know gives 0, which the
    // loop below reads as leaving the level unchanged.
    if (!s.nomNiveau.empty()) niveau = host::levelIdFromName(modele, s.nomNiveau).value_or(0);
    std::int32_t numeroStyle = s.style;
    // "~" keeps the record's style number; a name the model does not know keeps it as well.
    if (s.nomStyle != L"~") {
      const std::int32_t parNom = host::lineStyleNumber(element.model() ? element.model() : modele, s.nomStyle);
      if (parNom != host::kUnknownLineStyle) numeroStyle = parNom;
    }
    host::LineStyleParams parametres;
    // Width and scale are tested by absolute value, so negative values are applied too, each with
    // the modifier bits set alongside it.
    if (std::abs(s.largeurStyle) > fc_epsilon) {
      parametres.startWidth = parametres.endWidth = s.largeurStyle;
      parametres.modifiers |= 8 | 16;
    }
    if (std::abs(s.echelleStyle) > fc_epsilon) {
      parametres.scale = s.echelleStyle;
      parametres.modifiers |= 1;
    }
    appliquerPartout(*e, [&](Element& x) {
      if (niveau != 0 && niveau != kNonDefini) x.level = niveau;
      if (s.classe != -1) x.elementClass = s.classe;
      if (s.couleur != kNonDefini) x.colour = s.couleur;
      if (s.epaisseur != kNonDefini) x.weight = s.epaisseur;
      if (s.priorite != -999) x.priority = s.priorite;
      if (s.transparence >= 0.0) x.transparency = s.transparence;
      // Width and scale are written only together with a style number, so a record with style -1
      // changes neither.
      if (numeroStyle != -1) {
        x.lineStyle = numeroStyle;
        x.lineStyleParams = parametres;
      }
    });
    return 0;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}

// Fails for an element that is not a text or a text node, or that has no first text part; only a
// copy of that first part is edited and kept.
int stbElem_appliquerProprietesTexte(host::ElementHandle& element, host::ModelRef modele, const versymbologie& s) {
  try {
    const Element* e = element.element();
    if (!e || !estTexte(e->type)) return kEchec;
    const host::TextPart* premier = host::firstTextPart(*e);
    if (!premier) return kEchec;
    host::TextPart t = *premier;

    std::uint32_t couleur = 0;
    // The element's current colour is kept unless the record gives one.
    stbElem_symbologie(&couleur, nullptr, nullptr, element);
    if (s.couleur != kNonDefini) couleur = s.couleur;
    // -9999.0 leaves a height, width, spacing or angle unchanged, and 127 the justification;
    // underline is always set from the record.
    if (s.hauteurTexte != -9999.0) t.height = host::masterToUor(modele, s.hauteurTexte);
    if (s.largeurTexte != -9999.0) t.width = host::masterToUor(modele, s.largeurTexte);
    t.underline = s.souligne != 0;
    if (s.justification != 127) t.justification = s.justification;
    if (s.interligne != -9999.0) t.lineSpacing = host::masterToUor(modele, s.interligne);
    if (s.angle != -9999.0) t.orientation = host::RotMatrix::fromAngleZ(s.angle);
    // The font is changed only when the name is not "~" and host::findFont finds it.
    if (s.police != L"~")
      if (auto police = host::findFont(s.police)) t.font = police->name;
    std::wstring texte = s.texte;
    // An empty text in the record keeps the element's current text, read through stbElem_texte.
    if (texte.empty()) stbElem_texte(texte, element);
    // A single plain run, so any other runs of the text are not carried over.
    t.runs = {{texte, host::RunKind::Plain}};

    // The header's properties stay; the text is one text element.
    Element nouveau;
    nouveau.type = ElementType::Text;
    nouveau.level = stbElem_niveau(element);
    nouveau.colour = couleur;
    nouveau.weight = e->weight;
    nouveau.lineStyle = e->lineStyle;
    nouveau.lineStyleParams = e->lineStyleParams;
    nouveau.elementClass = e->elementClass;
    nouveau.priority = e->priority;
    nouveau.transparency = e->transparency;
    nouveau.graphicGroup = e->graphicGroup;
    nouveau.linkages = e->linkages;
    nouveau.text = std::move(t);
    element.setElement(std::move(nouveau));
    return 0;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}
