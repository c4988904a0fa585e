/*
 * Builds the expected symbology of each rule-book row and tries the rows against an element's
 * actual symbology. A row is skipped unless its condition admits the element type; a kept row is
 * built from the small or plain template for the scale class, compared, and merged into the best
 * result by element_retenirMeilleur. The final step copies the best code and label only into
 * fields the element has left empty. Children rows are built the same way with the default
 * symbology as template, then checked by element_controlerEnfants.
 */
#include "standard/regle_lignes.h"

#include <string>
#include <utility>

namespace {

// A row's -1 is the comparison's "not checked" of an unsigned item.
std::uint32_t nonSigne(std::int32_t valeur) { return static_cast<std::uint32_t>(valeur); }

}  // namespace

bool regle_ligneEssayee(const regle_ligne& ligne, std::int32_t type) {
  // A zero mask admits every type, so `sauf` has no effect then.
  if (ligne.condition.masque == 0) return true;
  const bool admis = element_typeAccepte(type, ligne.condition.masque) == 0;
  // `sauf` inverts the test: a type the mask admits is refused with `sauf`, and a refused one is
  // tried.
  return admis != ligne.condition.sauf;
}

void regle_construireLigne(versymbologie& attendue, const regle_ligne& ligne, const regle_gabarits& gabarits,
                           std::int32_t classeEchelle) {
  element_symbologieAttendue(attendue, ligne.libelle, nonSigne(ligne.couleur), nonSigne(ligne.epaisseur), ligne.style,
                             ligne.nomStyle, ligne.gabarit == regle_gabarit::petit ? gabarits.petit : gabarits.simple,
                             ligne.echelleCellule, classeEchelle);
  // Set after the build, so an italic row's font replaces whatever font the template gave.
  if (ligne.italique) attendue.police = L"ITALICS";
}

versymbologie regle_construireLigne(const regle_ligne& ligne, const regle_gabarits& gabarits, std::int32_t classeEchelle) {
  versymbologie attendue;
  regle_construireLigne(attendue, ligne, gabarits, classeEchelle);
  return attendue;
}

vercomparaison regle_essayerLignes(const versymbologie& actuelle, std::span<const regle_ligne> lignes,
                                   const regle_gabarits& gabarits, std::int32_t classeEchelle) {
  vercomparaison meilleur;
  for (const regle_ligne& ligne : lignes) {
    if (!regle_ligneEssayee(ligne, actuelle.type)) continue;
    // Built for this row alone: held over the rows, their strings would lie among the element
    // table's and leave the heap more scattered.
    versymbologie attendue;
    vercomparaison candidat;
    regle_construireLigne(attendue, ligne, gabarits, classeEchelle);
    element_comparerSymbologie(candidat, actuelle, std::move(attendue));
    element_retenirMeilleur(meilleur, candidat);
    // A zero code ends the trial, so later rows are never tried and row order decides between
    // equally good rows.
    if (meilleur.code == 0) break;
  }
  return meilleur;
}

void regle_etapeFinale(verelement& element, const vercomparaison& meilleur) {
  // Fills only blanks: a code or category set by an earlier step is kept over the rows' result.
  if (element.codeErreur == 0) element.codeErreur = meilleur.code;
  if (element.categorie.empty()) element.categorie = meilleur.libelle;
}

std::uint32_t regle_controlerEnfants(const verelement& element, host::ModelRef modele,
                                     std::span<const regle_enfant> enfants) {
  std::vector<versymbologie> lignes;
  lignes.reserve(enfants.size());
  const versymbologie simple;
  for (const regle_enfant& e : enfants) {
    versymbologie l;
    // Children rows check no label, no style name and no cell scale, so only colour, weight and
    // style number are compared; the type is set once the symbology is built.
    element_symbologieAttendue(l, L"", nonSigne(e.couleur), nonSigne(e.epaisseur), e.style, L"~", simple, 0.0, 1);
    l.type = e.type;
    lignes.push_back(std::move(l));
  }
  return element_controlerEnfants(element, modele, lignes);
}
