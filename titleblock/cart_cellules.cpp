/*
 * Finds a model's title-block cells and reads their contents. cart_collecterCellules turns the
 * scanned cells of the asked names into vercellule records, dropping those outside the given
 * insets. cart_trouverCellule and cart_cellulesIdentification read the model through cart_modele
 * and pick the first CART or CART2 cell, or the last identification cell of each kind.
 * cart_trouverCelluleId uses those two searches to resolve an id of 0 by kind and sub-kind.
 * cart_texteCellule returns the n-th readable text child that carries an enter-data field,
 * trimmed.
 */
#include "titleblock/cart_cellules.h"

#include <algorithm>

#include "engine/encart.h"
#include "titleblock/cart_modele.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_dgn_cellules.h"
#include "toolbox/stb_elem.h"
#include "toolbox/stb_str.h"

namespace {

constexpr std::uint32_t kEchec = 0x8000;

// Trims only spaces and tabs: "  AB\t" gives "AB", and an all-blank text gives an empty string.
std::wstring rogner(const std::wstring& texte) {
  const auto debut = texte.find_first_not_of(L" \t");
  if (debut == std::wstring::npos) return {};
  const auto fin = texte.find_last_not_of(L" \t");
  return texte.substr(debut, fin - debut + 1);
}

bool aChampSaisie(const host::Element& texte) {
  const host::TextPart* partie = host::firstTextPart(texte);
  // A text element with no text part has no field.
  if (!partie) return false;
  return std::any_of(partie->runs.begin(), partie->runs.end(),
                     [](const host::TextRun& r) { return r.kind == host::RunKind::EnterData; });
}

}  // namespace

void cart_collecterCellules(std::vector<vercellule>& cellules, host::ModelRef modele,
                            const std::vector<std::wstring>& noms, const std::vector<std::uint64_t>& encarts) {
  const auto toutes = stbDgn_cellules(modele);
  host::ElementAgenda agendaEncarts;
  encart_remplirAgendaModele(agendaEncarts, modele, encarts);
  // The cells of the names asked for, in scan order (each once, whatever the names repeated).
  std::vector<std::uint32_t> rangs;
  // No names asked means every cell, already in scan order.
  if (noms.empty()) {
    rangs.resize(toutes->size());
    for (std::uint32_t i = 0; i < rangs.size(); ++i) rangs[i] = i;
  } else {
    for (const std::wstring& n : noms) {
      const auto nommees = toutes->nommees(n);
      rangs.insert(rangs.end(), nommees.begin(), nommees.end());
    }
    // Sorting restores scan order across names, and unique drops a rank given twice when a name is
    // repeated.
    std::sort(rangs.begin(), rangs.end());
    rangs.erase(std::unique(rangs.begin(), rangs.end()), rangs.end());
  }
  for (const std::uint32_t rang : rangs) {
    const stbCellule& lue = (*toutes)[rang];
    const std::wstring_view nom = lue.nom();
    const host::ElementHandle element(lue.id, modele);
    // An empty agenda applies no inset filter; otherwise a cell is skipped when
    // encart_contientElement returns 0 for it.
    if (!agendaEncarts.empty() && encart_contientElement(element, agendaEncarts) == 0) continue;
    vercellule c;
    c.nom = nom;
    c.origine = lue.element->cell->origin;
    c.rotation = lue.element->cell->rotation;
    c.echelle = lue.element->cell->scale;
    c.elementId = lue.id;
    c.groupe = lue.element->graphicGroup;
    cellules.push_back(std::move(c));
  }
}

std::uint32_t cart_trouverCellule(vercellule& cellule, host::ModelRef modele, const std::wstring& chemin) {
  const cart_modele lecture(modele, chemin);
  if (!lecture) return kEchec;
  std::vector<vercellule> cellules;
  cart_collecterCellules(cellules, lecture.get(), {L"CART", L"CART2"}, {});
  if (cellules.empty()) return kEchec;
  // The first cell in scan order of either name wins.
  cellule = cellules.front();
  return 0;
}

std::uint32_t cart_cellulesIdentification(std::uint64_t* idFich, std::uint64_t* idTheme, std::uint64_t* idLoc,
                                          std::vector<std::uint64_t>* idVoies, host::ModelRef modele,
                                          const std::wstring& chemin) {
  const cart_modele lecture(modele, chemin);
  if (!lecture) return kEchec;
  const auto cellules = stbDgn_cellules(lecture.get());
  // The last cell in scan order of any of the names; 0 when none.
  const auto derniere = [&](std::initializer_list<std::wstring_view> noms) -> std::uint64_t {
    // -1 stands for none found; taking the larger last rank picks the later cell, e.g. IDLOC last
    // at rank 7 and IDLOCV3 at 12 gives rank 12.
    std::int64_t rang = -1;
    for (const std::wstring_view nom : noms)
      if (const auto nommees = cellules->nommees(nom); !nommees.empty())
        rang = std::max<std::int64_t>(rang, nommees.back());
    return rang < 0 ? 0 : (*cellules)[static_cast<std::size_t>(rang)].id;
  };
  const std::uint64_t fich = derniere({L"IDFICH"}), loc = derniere({L"IDLOC", L"IDLOCV3"}),
                      theme = derniere({L"IDFDP", L"IDELE", L"IDGAZ", L"IDAUT"});
  std::vector<std::uint64_t> voies;
  for (const std::uint32_t rang : cellules->nommees(L"IDVOIE")) voies.push_back((*cellules)[rang].id);
  if (idFich) *idFich = fich;
  if (idTheme) *idTheme = theme;
  if (idLoc) *idLoc = loc;
  if (idVoies) *idVoies = std::move(voies);
  // Success needs only an IDFICH cell; the other ids may still be 0, and every output is written
  // even on failure.
  return fich != 0 ? 0 : kEchec;
}

std::uint32_t cart_trouverCelluleId(host::ElementHandle& cellule, std::uint64_t id, host::ModelRef modele,
                                    int sorte, int sousSorte) {
  if (id == 0) {
    if (sorte == sorteCartouche && sousSorte == 1) {
      vercellule cartouche;
      if (cart_trouverCellule(cartouche, modele, L"") != 0) return kEchec;
      id = cartouche.elementId;
    } else if (sorte == sorteIdentification && sousSorte >= 1 && sousSorte <= 3) {
      std::uint64_t fich = 0, theme = 0, loc = 0;
      // The result is not tested: a missing cell leaves its id at 0, which fails at the check
      // below.
      cart_cellulesIdentification(&fich, &theme, &loc, nullptr, modele, L"");
      // Sub-kind 1 takes the file cell, 2 the theme cell, 3 the location cell.
      id = sousSorte == 1 ? fich : sousSorte == 2 ? theme : loc;
    }
    // An id of 0 with any other kind and sub-kind fails here.
    if (id == 0) return kEchec;
  }
  cellule = host::ElementHandle(id, modele);
  // The handle is assigned even when it turns out invalid.
  return cellule.isValid() ? 0 : kEchec;
}

const std::wstring& cart_texteCellule(std::wstring& texte, const host::ElementHandle& cellule, int n) {
  texte.clear();
  if (n < 0) return texte;
  const host::Element* cell = cellule.element();
  if (!cell) return texte;
  int rang = 0;
  for (const auto& enfant : cell->children) {
    if (enfant.type != host::ElementType::Text) continue;
    const host::ElementHandle h(enfant, cellule.model());
    std::wstring chaine;
    // Texts that cannot be read are skipped and not counted.
    if (stbElem_lireTexte(nullptr, &chaine, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, h) != 0) continue;
    if (!aChampSaisie(enfant)) continue;
    // Only readable texts with an enter-data field are counted, so n = 0 is the first of them; an
    // n past the last leaves the text empty.
    if (rang++ == n) {
      texte = rogner(chaine);
      break;
    }
  }
  return texte;
}
