/*
 * Classifies an element by network, content, state, branch, NI mark, HTA class and protection,
 * using its level name, colour, weight, line style and cell name. Level names are looked up in
 * per-section indexes built once on first use. Version 1 searches the common V2 section first and
 * then the theme's, and version 2 searches only the theme's V3 section. The matched row gives
 * default values, some derived from colour or type. Its rule then adjusts or refuses the result,
 * and V2 line-style rules may follow. niv_classerElement reads the inputs from the element itself
 * and niv_lectureDe from stored symbology; both end in niv_classerLecture, which returns 0 with
 * the result, or kNonClasse.
 */
#include "standard/niv_classement.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "standard/niv_classement_table.h"
#include "toolbox/stb_elem.h"
#include "toolbox/stb_niveau.h"
#include "toolbox/stb_memoire.h"

namespace {

constexpr std::uint32_t kNonClasse = 0x8000;
constexpr int kCellule = 2;
constexpr int kNoeudTexte = 7;
constexpr int kTexte = 17;
constexpr int kCotation = 33;

// The rows of one section by level name, the groups spread into one row per level.
using Index = std::unordered_map<std::wstring_view, niv_ligne>;

// Group rows are expanded first, each non-empty level i taking content and state from
// niv_issuesGroupe[i]. Since emplace keeps the first entry, a group row wins over a plain row of
// the same level. Exceptions only change the rule of a row that already exists.
Index indexer(const niv_section& section) {
  Index index;
  for (const niv_groupeClassement& g : section.groupes) {
    for (std::size_t i = 0; i < g.niveaux.size(); ++i) {
      if (g.niveaux[i].empty()) continue;
      index.emplace(g.niveaux[i], niv_ligne{g.niveaux[i], g.reseau, niv_issuesGroupe[i].contenu,
                                            niv_issuesGroupe[i].etat, g.branchement});
    }
  }
  for (const niv_ligne& l : section.lignes) index.emplace(l.niveau, l);
  for (const niv_exception& e : section.exceptions) {
    const auto it = index.find(e.niveau);
    if (it != index.end()) it->second.regle = e.regle;
  }
  return index;
}

struct Indexes {
  Index elec = indexer(niv_sectionV3(62));
  Index gaz = indexer(niv_sectionV3(1984));
  Index autres = indexer(niv_sectionV3(6144));
  Index v2Communes = indexer(niv_sectionV2Commune());
  Index v2Elec = indexer(niv_sectionV2(62));
  Index v2Gaz = indexer(niv_sectionV2(1984));
};

// Function-local static, so the six indexes are built once, on the first classification.
const Indexes& indexes() {
  static const Indexes i;
  return i;
}

const niv_ligne* chercher(const Index& index, std::wstring_view niveau) {
  const auto it = index.find(niveau);
  return it == index.end() ? nullptr : &it->second;
}

// Any colour not listed gives class 0.
std::uint32_t classeHtb(std::uint32_t couleur) {
  switch (couleur) {
    case 149: return 1;
    case 38: return 2;
    case 63: return 3;
    case 146: return 4;
    default: return 0;
  }
}

std::uint32_t reseauGaz(std::uint32_t couleur) {
  switch (couleur) {
    case 2: return 64;
    case 11: return 128;
    case 12: return 256;
    default: return 0;
  }
}

// Cells give 2, texts and text nodes 4, everything else 1.
std::uint32_t contenuParType(std::int32_t type) {
  if (type == kCellule) return 2;
  if (type == kTexte || type == kNoeudTexte) return 4;
  return 1;
}

template <std::size_t N>
bool nommee(const std::array<std::wstring_view, N>& noms, std::wstring_view nom) {
  return std::find(noms.begin(), noms.end(), nom) != noms.end();
}

// A cable of the three-file standard whose line style tells its class and its NI mark.
void styleCableV3(verclassement& c, std::wstring_view style, std::wstring_view classeA, std::wstring_view classeANi,
                  std::wstring_view ni) {
  // Example for BT: "ST_BT_NI_CLA_V3" gives etat 1 and ni 1, "ST_BT_NI" gives etat 2 and ni 1, and
  // any unlisted style gives etat 2 without ni.
  if (style == classeA) {
    c.etat = 1;
  } else if (style == classeANi) {
    c.etat = 1;
    c.ni = 1;
  } else {
    c.etat = 2;
    if (style == ni) c.ni = 1;
  }
}

// The one-file standard's line-style rules for the lines of the electricity theme.
void stylesV2(verclassement& c, const niv_lecture& l) {
  const std::wstring_view s = l.nomStyle;
  // Any style not listed below, including an empty one, ends with etat 2.
  c.etat = 2;
  if (s == L"ST_BRANCH_INC") {
    c.etat = 4;
    c.branchement = 1;
  } else if (s == L"ST_BT_INC_V2" || s == L"ST_HTA_INC_V2") {
    c.etat = 4;
  } else if (s == L"ST_BRANCH_CLA_V2") {
    c.etat = 1;
    c.branchement = 1;
  } else if (s == L"ST_BT_CLA_V2" || s == L"ST_HTA_CLA") {
    c.etat = 1;
  } else if (s == L"ST_ABAND") {
    c.etat = 8;
    // For an abandoned line, branchement is set only on network 2 with weight 0.
    if (c.reseau == 2 && l.epaisseur == 0) c.branchement = 1;
  } else if (s.empty()) {
    if (c.reseau == 2 && l.style == 0) c.branchement = 1;
  }
}

// The row's particular treatment: false when it refuses the element.
bool appliquer(verclassement& c, niv_regle regle, const niv_lecture& l) {
  using R = niv_regle;
  // Rules returning false refuse the element. A regle value not handled below reaches the final
  // return false.
  switch (regle) {
    case R::aucune: return true;
    case R::styleBranchtV3:
      // Example: "ST_BT_BRANCH_INC" gives 4, and any style other than the two named gives 2.
      c.etat = l.nomStyle == L"ST_BRANCH_CLA_V3" ? 1 : l.nomStyle == L"ST_BT_BRANCH_INC" ? 4 : 2;
      return true;
    case R::styleBTV3: styleCableV3(c, l.nomStyle, L"ST_BT_CLA_V3", L"ST_BT_NI_CLA_V3", L"ST_BT_NI"); return true;
    case R::incertainBTV3:
      if (l.nomStyle == L"ST_BT_NI_INC") c.ni = 1;
      return true;
    case R::styleHTAV3:
      styleCableV3(c, l.nomStyle, L"ST_HTA_CLA_V3", L"ST_HTA_NI_CLA_V3", L"ST_HTA_NI");
      c.classeHta = classeHtb(l.couleur);
      return true;
    case R::incertainHTAV3:
      if (l.nomStyle == L"ST_HTA_NI_INC") c.ni = 1;
      c.classeHta = classeHtb(l.couleur);
      return true;
    case R::classeHtb: c.classeHta = classeHtb(l.couleur); return true;
    case R::abandonEle:
      // Only lines (content 1) are affected: weight 4 moves them to network 4, and weight 0 marks
      // them as a branch.
      if (c.contenu == 1) {
        if (l.epaisseur == 4) c.reseau = 4;
        else if (l.epaisseur == 0) c.branchement = 1;
      }
      return true;
    case R::protection:
      // Protection rows accept only colour 6; with the earth style they move to network 32 and
      // clear protection.
      if (l.couleur != 6) return false;
      if (l.nomStyle == L"ST_PROT_TERRE") {
        c.reseau = 32;
        c.protection = 0;
      }
      return true;
    case R::couleur6: return l.couleur == 6;
    case R::couleur21: return l.couleur == 21;
    case R::textes: return l.type == kTexte || l.type == kNoeudTexte;
    case R::texte17: return l.type == kTexte;
    case R::cellulesElec: return l.type == kCellule && nommee(niv_cellulesElec, l.nomCellule);
    case R::cellulesGaz: return l.type == kCellule && nommee(niv_cellulesGaz, l.nomCellule);
    case R::reseauV2:
      if (l.type == kCellule) c.contenu = 2;
      return true;
    case R::reseauHTAV2:
      if (l.type == kCellule) c.contenu = 2;
      c.classeHta = classeHtb(l.couleur);
      return true;
    case R::texteAbandonV2:
      if (l.couleur == 0) c.etat = 8;
      return true;
    case R::texteHTAV2:
      if (l.couleur == 0) c.etat = 8;
      else c.classeHta = classeHtb(l.couleur);
      return true;
    case R::abandonGazV2:
      if (l.type == kCellule) {
        c.contenu = 2;
      } else if (l.type == kTexte) {
        c.contenu = 4;
      } else if (l.type == kCotation) {
        c.contenu = 8;
        // This placeholder state is resolved from colour in niv_classerLecture after the rule
        // runs.
        c.etat = niv_etatParCouleur;
      } else if (l.epaisseur == 0) {
        c.reseau = 512;
      }
      return true;
  }
  return false;
}

}  // namespace

std::uint32_t niv_classerLecture(verclassement* classement, const niv_lecture& l, std::uint32_t version,
                                 std::uint32_t theme) {
  // A level of id 0 is no level: a slot holding 0 never matches either.
  if (l.idNiveau == 0 || l.nomNiveau.empty()) return kNonClasse;
  const Indexes& ix = indexes();
  const niv_ligne* ligne = nullptr;
  bool stylesElecV2 = false;
  bool regleGazV2 = false;
  if (version == 1) {
    ligne = chercher(ix.v2Communes, l.nomNiveau);
    // The theme section is searched only when the common section has no row. Each flag records
    // which V2 table matched, which enables the later V2 steps.
    if (!ligne && theme == 62) stylesElecV2 = (ligne = chercher(ix.v2Elec, l.nomNiveau)) != nullptr;
    if (!ligne && theme == 1984) regleGazV2 = (ligne = chercher(ix.v2Gaz, l.nomNiveau)) != nullptr;
  } else if (version == 2) {
    // Themes other than 62, 1984 and 6144, and any other version, leave ligne null.
    if (theme == 62) ligne = chercher(ix.elec, l.nomNiveau);
    else if (theme == 1984) ligne = chercher(ix.gaz, l.nomNiveau);
    else if (theme == 6144) ligne = chercher(ix.autres, l.nomNiveau);
  }
  if (!ligne) return kNonClasse;

  verclassement c;
  c.idElement = l.idElement;
  // A row marked niv_reseauParCouleur takes its network from reseauGaz; an unlisted colour gives 0
  // and is rejected below.
  c.reseau = ligne->reseau == niv_reseauParCouleur ? reseauGaz(l.couleur) : ligne->reseau;
  c.contenu = ligne->contenu == niv_contenuParType ? contenuParType(l.type) : ligne->contenu;
  c.etat = ligne->etat;
  c.branchement = ligne->branchement;
  c.protection = ligne->protection;
  // The rule runs before the colour state is resolved and before the V2 style rules, so those may
  // overwrite what it sets.
  if (!appliquer(c, ligne->regle, l)) return kNonClasse;
  // Colour 0 gives 32768 and any other colour gives 16384.
  if (c.etat == niv_etatParCouleur) c.etat = l.couleur == 0 ? 32768 : 16384;
  // V2 style rules apply only to lines (content 1) matched in the V2 electricity table, and may
  // replace the row's state.
  if (stylesElecV2 && c.contenu == 1) stylesV2(c, l);
  if (regleGazV2 && c.contenu == 1) {
    if (c.etat == 0) c.etat = 2;
    if (l.style == 5) c.branchement = 1;
  }
  // Whatever the row and rules set, a network of 0 leaves the element unclassified.
  if (c.reseau == 0) return kNonClasse;
  // classement may be null, in which case only the result code is returned.
  if (classement) *classement = c;
  return 0;
}

std::uint32_t niv_classerElement(verclassement* classement, const host::ElementHandle& element, host::ModelRef modele,
                                 std::uint32_t version, std::uint32_t theme) {
  try {
    const host::Element* e = element.element();
    if (!e) return kNonClasse;
    niv_lecture l;
    l.idElement = element.id();
    l.type = e->type;
    l.idNiveau = stbElem_niveau(element);
    // The string buffers are declared here so they live until niv_classerLecture returns.
    std::wstring nomNiveau, nomStyle, nomCellule;
    l.nomNiveau = stbNiveau_nom(nomNiveau, modele, l.idNiveau);
    std::uint32_t style = 0;
    stbElem_symbologie(&l.couleur, &l.epaisseur, &style, element);
    l.style = static_cast<std::int32_t>(style);
    // A failed style or cell-name read leaves the matching field at its default.
    if (stbElem_styleLigne(nomStyle, nullptr, element, modele) == 0) l.nomStyle = nomStyle;
    if (l.type == kCellule && stbElem_lireCellule(nullptr, nullptr, nullptr, &nomCellule, element) == 0)
      l.nomCellule = nomCellule;
    return niv_classerLecture(classement, l, version, theme);
  } catch (...) {
    stbMemoire_relancer();
    return kNonClasse;
  }
}

niv_lecture niv_lectureDe(const versymbologie& s, std::uint64_t idElement) {
  niv_lecture l;
  l.idElement = idElement;
  l.type = s.type;
  // 0xFFFFFFFF is mapped to 0, so niv_classerLecture treats it as no level.
  l.idNiveau = s.idNiveau == 0xFFFFFFFF ? 0 : s.idNiveau;
  l.nomNiveau = s.nomNiveau;
  l.couleur = s.couleur;
  l.epaisseur = s.epaisseur;
  l.style = s.style;
  // A stored "~" is not copied, leaving the field at its default.
  if (s.nomStyle != L"~") l.nomStyle = s.nomStyle;
  if (s.nomCellule != L"~") l.nomCellule = s.nomCellule;
  return l;
}
