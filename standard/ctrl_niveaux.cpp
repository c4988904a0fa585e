/*
 * Checks that a plan file defines each level listed for its role. The file is opened and kept open
 * by a closing guard for the pass. Each name goes through element_idNiveau, which appends the
 * finding for a level it does not find. The result depends only on whether the error list grew.
 */
#include "standard/ctrl_niveaux.h"

#include "engine/erreur.h"
#include "standard/element_table.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_fichier.h"

namespace {

constexpr std::int32_t kErreurs = 0x8000;
constexpr std::uint32_t codeOuverture = 2012;

std::int32_t controler(std::vector<vererreur>& erreurs, const verfichier& fichier,
                       const std::vector<std::wstring>& noms) {
  // The size before the pass, so that errors already in the list do not make this file fail.
  const std::size_t avant = erreurs.size();
  // A missing file is not this check's finding.
  if (!stbFichier_existe(fichier.chemin)) return 0;
  host::ModelRef modele;
  if (stbDgn_ouvrirFichier(&modele, nullptr, nullptr, fichier.chemin, L"", true) != 0) {
    erreur_ajouter(erreurs, fichier.chemin, 0, 0, codeOuverture, nullptr, L"", fichier.chemin);
    return kErreurs;
  }
  // Closes the model on every way out below, including when a lookup throws.
  const stbDgn_fermeture fermeture(modele);
  for (const std::wstring& nom : noms) element_idNiveau(erreurs, fichier.chemin, modele, nom);
  return erreurs.size() == avant ? 0 : kErreurs;
}

}  // namespace

std::int32_t ctrl_niveauxV2(std::vector<vererreur>& erreurs, const verfichier& fichier) {
  return controler(erreurs, fichier, ctrl_listeNiveaux(rolePlanUnique));
}

std::int32_t ctrl_niveauxV3(std::vector<vererreur>& erreurs, const verfichier& fichier, std::uint32_t role) {
  // The one-file list is not a three-file role: nothing is tested then.
  return controler(erreurs, fichier, ctrl_listeNiveaux(role == rolePlanUnique ? 0 : role));
}
