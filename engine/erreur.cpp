#include "engine/erreur.h"

#include <vector>

#include "engine/erreur_table.h"
#include "engine/plan_fichier.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_fichier.h"
#include "toolbox/stb_memoire.h"
#include "toolbox/stb_str.h"

namespace {

// The pooled message of each row of the table, taken from the pool once per row.
const verchaine& messageDe(const erreur_ligneTable& ligne) {
  thread_local std::vector<verchaine> messages;
  const auto table = erreur_table();
  if (messages.empty()) messages.resize(table.size());
  verchaine& message = messages[static_cast<std::size_t>(&ligne - table.data())];
  if (message.empty()) message = ligne.message;
  return message;
}

// What a finding takes from its file's path, worked out once for the findings of one file: a
// check adds thousands of them, file after file.
struct fichierErreur {
  bool connu = false;
  std::wstring chemin;
  verchaine nom;              // the upper-cased file name
  std::int32_t disposition = 2;  // 1 for a one-file plan's file
};

const fichierErreur& fichierDe(const std::wstring& chemin) {
  thread_local fichierErreur dernier;
  if (dernier.connu && dernier.chemin == chemin) return dernier;
  dernier.connu = false;
  std::wstring nom;
  stbFichier_nom(nom, chemin);
  stbStr_majuscules(nom);
  dernier.nom = nom;
  dernier.disposition = plan_themeFichier(nom) == 1 ? 1 : 2;
  dernier.chemin = chemin;
  dernier.connu = true;
  return dernier;
}

// The pooled object name: checks give the same few names finding after finding.
verchaine objetDe(const std::wstring& objet) {
  thread_local std::wstring dernier;
  thread_local verchaine partage;
  if (objet.empty()) return {};
  if (partage.empty() || dernier != objet) {
    partage.clear();  // a copy that fails leaves nothing to be taken for the last name
    dernier = objet;
    partage = objet;
  }
  return partage;
}

}  // namespace

void erreur_definir(vererreur& erreur, std::int32_t disposition) {
  const erreur_ligneTable* ligne = erreur_chercherLigne(erreur.code);
  if (ligne == nullptr) {
    erreur.message.clear();
    erreur.niveau = niveauErreurFichier;
    return;
  }
  erreur.message = messageDe(*ligne);
  erreur.niveau = disposition == 1 ? ligne->niveauPlanUnique : ligne->niveauAutre;
}

void erreur_ajouter(std::vector<vererreur>& erreurs, const std::wstring& cheminFichier, std::uint64_t idElement,
                    std::uint32_t extra, std::uint32_t code, const host::Point3d* position,
                    const std::wstring& objet, const std::wstring& complement) {
  vererreur erreur;
  const fichierErreur& fichier = fichierDe(cheminFichier);
  erreur.fichier = fichier.nom;
  erreur.code = code;
  erreur.idElement = idElement;
  erreur.extra = extra;
  if (position != nullptr) {
    erreur.aPosition = true;
    erreur.position = *position;
  }
  erreur_definir(erreur, fichier.disposition);
  erreur.complement = complement;
  erreur.objet = objetDe(objet);
  erreurs.push_back(std::move(erreur));
}

void erreur_noterUnites(std::vector<vererreur>& erreurs, const std::wstring& cheminFichier, host::ModelRef modele) {
  try {
    if (!stbDgn_modeleValide(modele)) return;
    const double uorParMaitre = host::uorPerSub(modele) * host::subPerMaster(modele);
    if (!(uorParMaitre > 0.0)) return;
    std::wstring fichier;
    stbFichier_nom(fichier, cheminFichier);
    stbStr_majuscules(fichier);
    for (vererreur& erreur : erreurs) {
      if (erreur.aPosition && erreur.uorParMaitre <= 0.0 && erreur.fichier == fichier) erreur.uorParMaitre = uorParMaitre;
    }
  } catch (...) {
    stbMemoire_relancer();
    // Nothing noted: the report falls back on the standard's units.
  }
}
