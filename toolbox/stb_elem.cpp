/*
 * Reads the host's elements: whether an element counts as drawn content, its level, symbology and
 * line style, its text and text geometry, a cell's placement and name, the outline of a text or a
 * cell, and the first child of a kind in a cell or dimension. Each function taking an
 * ElementHandle resolves it to its element and hands it to the matching function on host::Element;
 * with no element it returns 0x8000, 0 or an empty output. Level, symbology and line style come
 * from the symbology carrier, but only for an element that counts. The handle functions catch
 * every exception, call stbMemoire_relancer and return their failure value.
 */
#include "toolbox/stb_elem.h"

#include "host/design_file.h"
#include "toolbox/stb_elem_composant.h"
#include "toolbox/stb_memoire.h"

using host::Element;
using host::ElementType;

namespace {

constexpr int kEchec = 0x8000;

// The listed types, 95 to 98, and every type from 100 up are treated as not drawn. compte applies
// this only to types other than texts and text nodes.
bool estTypeNonDessine(int type) {
  return type == 5 || type == 9 || type == 26 || type == 39 || type == ElementType::ApplicationData ||
         (type >= 95 && type <= 98) || type >= 100;
}

// The element whose symbology stands for the whole: the first text of a text node, else itself.
const Element& porteurSymbologie(const Element& e) {
  // A text node with no text child falls through and stands for itself.
  if (e.type == ElementType::TextNode)
    for (const auto& c : e.children)
      if (c.type == ElementType::Text) return c;
  return e;
}

// A text gives its own string. A text node gives its texts in child order, joined by '\r',
// skipping children without a text part. Any other type gives an empty string. For example, a node
// with texts "A" and "B" gives "A\rB".
std::wstring chaineTexte(const Element& e) {
  if (e.type == ElementType::Text) return e.text ? e.text->string() : std::wstring();
  std::wstring s;
  if (e.type == ElementType::TextNode) {
    bool premier = true;
    for (const auto& c : e.children) {
      if (c.type != ElementType::Text || !c.text) continue;
      // The separator goes before every text but the first, so a node with two empty texts still
      // gives "\r".
      if (!premier) s += L'\r';
      s += c.text->string();
      premier = false;
    }
  }
  return s;
}

// p turned by `r` about `centre`.
host::Point3d tourner(const host::RotMatrix& r, const host::Point3d& p, const host::Point3d& centre) {
  return r.apply(p - centre) + centre;
}

// Maps x to r(x - centre) + centre: r with the translation centre - r(centre), which is the
// rotation about centre rather than about the model origin.
host::Transform rotationAutour(const host::RotMatrix& r, const host::Point3d& centre) {
  return {r, centre - r.apply(centre)};
}

bool sansCaracteres(const host::TextPart& t) {
  for (const auto& r : t.runs)
    if (!r.text.empty()) return false;
  return true;
}

// Whether chaineTexte(e) would be empty, without building it: two texts of a node give at least
// their line separator.
bool texteVide(const Element& e) {
  if (e.type == ElementType::Text) return !e.text || sansCaracteres(*e.text);
  const host::TextPart* seul = nullptr;
  for (const auto& c : e.children) {
    if (c.type != ElementType::Text || !c.text) continue;
    // A second text child means at least one separator, so the node is not empty whatever its
    // characters.
    if (seul) return false;
    seul = &*c.text;
  }
  // A node with no text child is empty, like chaineTexte giving nothing.
  return !seul || sansCaracteres(*seul);
}

// Whether the element counts: a text or text node with characters, or any drawn type.
bool compte(const Element& e) {
  // Texts and text nodes count only when they have characters; estTypeNonDessine is never asked
  // about them.
  if (e.type == ElementType::Text || e.type == ElementType::TextNode) return !texteVide(e);
  return !estTypeNonDessine(e.type);
}

}  // namespace

int stbElem_estSignificatif(const host::ElementHandle& element) {
  try {
    const Element* e = element.element();
    return e && compte(*e) ? 0 : kEchec;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}

bool stbElem_compteElement(const host::Element& element) { return compte(element); }

const host::Element& stbElem_porteurSymbologie(const host::Element& element) { return porteurSymbologie(element); }

std::uint32_t stbElem_niveauElement(const host::Element& element) {
  // For a counting text node this is its first text's level, not the node's own; an element that
  // does not count gives its own level.
  return compte(element) ? porteurSymbologie(element).level : element.level;
}

std::uint32_t stbElem_niveau(const host::ElementHandle& element) {
  try {
    const Element* e = element.element();
    return e ? stbElem_niveauElement(*e) : 0;
  } catch (...) {
    stbMemoire_relancer();
    return 0;
  }
}

int stbElem_symbologieElement(std::uint32_t* couleur, std::uint32_t* epaisseur, std::uint32_t* style,
                              const host::Element& element) {
  try {
    // The outputs are filled even when the element does not count, then from the element itself;
    // the result 0x8000 only says that it does not count.
    const bool significatif = compte(element);
    const Element& source = significatif ? porteurSymbologie(element) : element;
    if (couleur) *couleur = source.colour;
    if (epaisseur) *epaisseur = source.weight;
    if (style) *style = static_cast<std::uint32_t>(source.lineStyle);
    return significatif ? 0 : kEchec;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}

int stbElem_symbologie(std::uint32_t* couleur, std::uint32_t* epaisseur, std::uint32_t* style,
                       const host::ElementHandle& element) {
  try {
    const Element* e = element.element();
    return e ? stbElem_symbologieElement(couleur, epaisseur, style, *e) : kEchec;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}

int stbElem_styleLigne(std::wstring& nom, host::LineStyleParams* parametres, const host::ElementHandle& element,
                       host::ModelRef modele) {
  try {
    // Only a counting element has its line style read, and past this check the handle is known to
    // resolve.
    if (stbElem_estSignificatif(element) != 0) return kEchec;
    const Element& source = porteurSymbologie(*element.element());
    // The style number is named in `modele`, or in the element's own model when `modele` is a null
    // handle.
    nom = host::lineStyleName(modele ? modele : element.model(), source.lineStyle);
    if (parametres) *parametres = source.lineStyleParams;
    return 0;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}

const std::wstring& stbElem_texte(std::wstring& texte, const host::ElementHandle& element) {
  try {
    const Element* e = element.element();
    texte = e ? chaineTexte(*e) : std::wstring();
    return texte;
  } catch (...) {
    stbMemoire_relancer();
    texte.clear();
    return texte;
  }
}

int stbElem_lireTexteElement(host::Point3d* origine, std::wstring* texte, host::RotMatrix* orientation,
                             std::wstring* police, stbPoint2d* taille, double* interligne, std::uint32_t* justification,
                             std::uint32_t* nbRuns, const host::Element& element) {
  try {
    const Element* e = &element;
    // Only texts and text nodes are read. The geometry comes from the part host::firstTextPart
    // gives, while `texte` is the whole chaineTexte string.
    if (e->type != ElementType::Text && e->type != ElementType::TextNode) return kEchec;
    const host::TextPart* t = host::firstTextPart(*e);
    if (!t) return kEchec;
    if (origine) *origine = t->origin;
    if (texte) *texte = chaineTexte(*e);
    if (orientation) *orientation = t->orientation;
    if (police) *police = t->font;
    if (taille) *taille = {t->width, t->height};
    if (interligne) *interligne = t->lineSpacing;
    if (justification) *justification = t->justification;
    // Counts the runs of a plain text's own part plus those of each text child. A node whose two
    // texts have 2 and 3 runs gives 5.
    if (nbRuns) {
      std::uint32_t n = 0;
      if (e->type == ElementType::Text) n = static_cast<std::uint32_t>(e->text->runs.size());
      for (const auto& c : e->children)
        if (c.type == ElementType::Text && c.text) n += static_cast<std::uint32_t>(c.text->runs.size());
      *nbRuns = n;
    }
    return 0;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}

int stbElem_lireTexte(host::Point3d* origine, std::wstring* texte, host::RotMatrix* orientation, std::wstring* police,
                      stbPoint2d* taille, double* interligne, std::uint32_t* justification, std::uint32_t* nbRuns,
                      const host::ElementHandle& element) {
  try {
    const Element* e = element.element();
    return e ? stbElem_lireTexteElement(origine, texte, orientation, police, taille, interligne, justification, nbRuns, *e)
             : kEchec;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}

std::vector<host::Point3d>& stbElem_contourTexte(std::vector<host::Point3d>& contour, const host::ElementHandle& texte) {
  try {
    contour.clear();
    host::Point3d origine;
    host::RotMatrix orientation;
    stbPoint2d taille;
    if (stbElem_lireTexte(&origine, nullptr, &orientation, nullptr, &taille, nullptr, nullptr, nullptr, texte) != 0)
      return contour;
    // The text is turned back about its origin by the inverse of its orientation, so its range is
    // taken along its own axes.
    const host::Transform retour = rotationAutour(host::inverseOf({orientation, {}}).matrix, origine);
    const host::Range3d r = host::elementRange(host::transformed(*texte.element(), retour));
    if (r.isNull()) return contour;
    // Half a text height comes off the range at the bottom and at the top. For example, a range
    // from y 0 to 10 with height 2 gives an outline from y 1 to 9. The five corners, the last
    // repeating the first, are set at z 0 and then turned by the orientation about the origin.
    const double h = taille.y;
    const host::Point3d coins[] = {{r.low.x, r.low.y + h / 2, 0.0}, {r.high.x, r.low.y + h / 2, 0.0},
                                   {r.high.x, r.high.y - h / 2, 0.0}, {r.low.x, r.high.y - h / 2, 0.0},
                                   {r.low.x, r.low.y + h / 2, 0.0}};
    for (const auto& p : coins) contour.push_back(tourner(orientation, p, origine));
    return contour;
  } catch (...) {
    stbMemoire_relancer();
    contour.clear();
    return contour;
  }
}

int stbElem_lireCelluleElement(host::Point3d* origine, host::RotMatrix* rotation, host::Point3d* echelle,
                               std::wstring* nom, const host::Element& element) {
  try {
    const Element* e = &element;
    // Cells and shared cells alike are read, provided they carry a cell part.
    if ((e->type != ElementType::Cell && e->type != ElementType::SharedCell) || !e->cell) return kEchec;
    if (origine) *origine = e->cell->origin;
    if (rotation) *rotation = e->cell->rotation;
    if (echelle) *echelle = e->cell->scale;
    // The name is cut to its first 512 characters, the same cut stbCellule's name gets.
    if (nom) *nom = e->cell->name.substr(0, 512);
    return 0;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}

int stbElem_lireCellule(host::Point3d* origine, host::RotMatrix* rotation, host::Point3d* echelle, std::wstring* nom,
                        const host::ElementHandle& element) {
  try {
    const Element* e = element.element();
    return e ? stbElem_lireCelluleElement(origine, rotation, echelle, nom, *e) : kEchec;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}

std::vector<host::Point3d>& stbElem_contourCellule(std::vector<host::Point3d>& contour,
                                                    const host::ElementHandle& cellule) {
  try {
    contour.clear();
    host::RotMatrix rotation;
    if (stbElem_lireCellule(nullptr, &rotation, nullptr, nullptr, cellule) != 0) return contour;
    // Turned about the model's origin by minus the cell's angle in the plane, then back.
    const double angle = rotation.angleZ();
    const host::Transform droit{host::RotMatrix::fromAngleZ(-angle), {}};
    const host::Range3d r = host::elementRange(host::transformed(*cellule.element(), droit));
    if (r.isNull()) return contour;
    // Only the angle about z is undone and redone; the rest of the cell's rotation is not applied
    // to the outline.
    const host::RotMatrix retour = host::RotMatrix::fromAngleZ(angle);
    // Five corners close the outline at z 0, each turned back by the cell's angle about the model
    // origin.
    const host::Point3d coins[] = {{r.low.x, r.low.y, 0.0}, {r.high.x, r.low.y, 0.0}, {r.high.x, r.high.y, 0.0},
                                   {r.low.x, r.high.y, 0.0}, {r.low.x, r.low.y, 0.0}};
    for (const auto& p : coins) contour.push_back(retour.apply(p));
    return contour;
  } catch (...) {
    stbMemoire_relancer();
    contour.clear();
    return contour;
  }
}

int stbElem_enfantDeType(host::ElementHandle& enfant, const host::ElementHandle& cellule, int type) {
  try {
    const Element* e = cellule.element();
    // Only a plain cell is searched, not a shared one. The first direct child whose type equals
    // `type` is taken, and deeper children are not looked at.
    if (!e || e->type != ElementType::Cell) return kEchec;
    for (const auto& c : e->children) {
      if (c.type == type) {
        // The child's handle is given in the cell's own model.
        enfant = host::ElementHandle(c, cellule.model());
        return 0;
      }
    }
    return kEchec;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}

int stbElem_texteCotation(host::ElementHandle& texte, const host::ElementHandle& cotation) {
  try {
    const Element* e = cotation.element();
    // The dimension's first direct child that is a text or text node is taken, handled in the
    // dimension's model.
    if (!e || e->type != ElementType::Dimension) return kEchec;
    for (const auto& c : e->children) {
      if (c.type == ElementType::Text || c.type == ElementType::TextNode) {
        texte = host::ElementHandle(c, cotation.model());
        return 0;
      }
    }
    return kEchec;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}
