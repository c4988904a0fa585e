/*
 * Builds the delivery folder once per process and collects what the mutator needs about it.
 * preparerLivraison writes the parameters and delivered files under the temporary folder, opens
 * them with dossier_charger, and finds the three plans in the loaded record. It then keeps each
 * file's clean bytes and derives the gas file's path. Last, nommer fills NomsPlan from the
 * standard's catalogues, those clean bytes and the tolerance block. Any failed step ends in
 * echecPreparation.
 */
#include "fuzz/livraison_verification.h"

#include <algorithm>

#include "engine/dossier.h"
#include "fuzz/harness.h"
#include "host/paths.h"
#include "host/text.h"
#include "host/views.h"
#include "networks/textes_reseau_table.h"
#include "networks/vertolerances.h"
#include "standard/ctrl_textes_table.h"
#include "standard/niv_catalogues.h"
#include "standard/regle_livresV3.h"
#include "standard/regle_v2_table.h"

namespace fuzz {

std::string lireLivre(const std::wstring& chemin) {
  // readBytes yields an optional, so an unreadable file becomes kIllisible rather than an empty
  // string.
  return host::paths::readBytes(host::paths::toNative(chemin)).value_or(std::string(kIllisible));
}

namespace {

// Empty names and names already present are skipped, so each list keeps its first-seen order
// without duplicates.
void ajouter(std::vector<std::string>& noms, std::wstring_view nom) {
  std::string n = host::text::toUtf8(std::wstring(nom));
  if (!n.empty() && std::find(noms.begin(), noms.end(), n) == noms.end()) noms.push_back(std::move(n));
}

template <typename Liste>
void ajouterNiveaux(std::vector<std::string>& noms, const Liste& catalogue) {
  for (const std::wstring_view nom : catalogue) ajouter(noms, nom);
}

// What the mutator may give a plan that the standard knows: its levels, the cells of its rule
// books and local cells, network texts, fonts; the title blocks and frames it keeps mostly whole;
// the points of every delivered file; the distances of the checks.
void nommer(Livraison& l) {
  NomsPlan& n = l.noms;
  ajouterNiveaux(n.niveaux, niv_catalogueV2());
  ajouterNiveaux(n.niveaux, niv_catalogueFdp());
  ajouterNiveaux(n.niveaux, niv_catalogueEle());
  ajouterNiveaux(n.niveaux, niv_catalogueAut());
  for (const regle_slotV2& s : regle_chaineV2())
    for (const regle_celluleV2& c : s.cellules) ajouter(n.cellules, c.nom);
  for (const regle_celluleLocale& c : regle_cellulesLocalesV2()) ajouter(n.cellules, c.nom);
  // The three V3 books are walked slot by branch by cell, pooling their cell names with the V2
  // ones.
  for (const auto livre : {regle_livreFdpV3(), regle_livreElecV3(), regle_livreAutreV3()})
    for (const regle_slotV3& s : livre)
      for (const regle_brancheV3& b : s.branches)
        for (const regle_celluleV3& c : b.cellules) ajouter(n.cellules, c.nom);
  for (const txt_motReseau& m : txt_motsReseau) {
    // Each network word gets two variants, one per suffix, giving the mutator texts with realistic
    // values.
    ajouter(n.textes, std::wstring(m.mot) + L" 3x150");
    ajouter(n.textes, std::wstring(m.mot) + L" 63");
  }
  ajouter(n.polices, policeUnFichier);
  ajouter(n.polices, policeTroisFichiers);
  for (const wchar_t* c : {L"IDFICH", L"IDLOC", L"IDFDP", L"IDVOIE", L"IDELE", L"IDAUT", L"CART2", L"A4X4", L"A4X45"})
    ajouter(n.proteges, c);
  for (const std::string& propre : l.propres)
    for (const auto& p : pointsDuPlan(propre)) n.points.push_back(p);
  // PTR pairing (0.001), an end touching a cell (0.1), protection levels (1.0), the trace checks'
  // distance (the tolerance block's [12], 2.0).
  vertolerances t{};
  tol_initialiser(t);
  n.tolerances = {0.001, 0.1, 1.0, t[12]};
}

}  // namespace

void preparerLivraison(Livraison& l) {
  const std::wstring racine = dossierTemporaire() + L"Livraison/";
  const std::wstring parametres = dossierTemporaire() + L"Parametres/";
  // The parameters must exist before dossier_charger, which reads them alongside the delivery
  // root.
  if (!plan_fixture::ecrireParametres(parametres)) echecPreparation("le dossier de paramètres n'a pu être écrit");
  if (!ecrireLivraison(racine, l.chemins)) echecPreparation("la livraison n'a pu être écrite");
  std::wstring message;
  if (dossier_charger(l.dossier, message, racine, parametres) != verifSucces)
    echecPreparation("le dossier ne s'ouvre pas : " + host::text::toUtf8(message));
  bool unique = false, voisin = false, trois = false;
  for (std::size_t i = 0; i < l.dossier.plans.size(); ++i) {
    const verplan& p = l.dossier.plans[i];
    // Type 2 is tested first, so the three-file plan is classed by type whatever its name.
    if (p.type == 2) l.planTrois = i, trois = true;
    else if (p.nom.starts_with(L"44010450")) l.planUnique = i, unique = true;
    else if (p.nom.starts_with(L"44010451")) l.planVoisin = i, voisin = true;
  }
  // Each flag must be set and the record must hold exactly three plans, so a duplicate prefix or
  // an extra plan fails.
  if (!unique || !voisin || !trois || l.dossier.plans.size() != 3)
    echecPreparation("le dossier ne liste pas les trois plans livrés");
  // The clean bytes must be read before nommer, which takes every file's points from them.
  for (int k = 0; k < kNombreFichiers; ++k) l.propres[k] = lireLivre(l.chemins[k]);
  host::views::open(1);
  const std::wstring& fp2 = l.chemins[fichierFP2];
  // Only the last three characters are replaced, e.g. "X.FP2" becomes "X.GZ2".
  l.gaz = fp2.substr(0, fp2.size() - 3) + L"GZ2";
  nommer(l);
}

}  // namespace fuzz
