#include "application/diff_dessin.h"

#include <algorithm>

#include "application/diff_copie.h"
#include "application/diff_fusion.h"
#include "application/verapplication.h"
#include "engine/verprojection.h"
#include "host/model_ref.h"
#include "standard/niv_reseaux.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_fichier.h"
#include "toolbox/stb_msg.h"
#include "toolbox/stb_niveau.h"
#include "toolbox/stb_proj.h"
#include "toolbox/stb_str.h"

namespace {

constexpr std::int32_t kEchec = 0x8000;

void signaler(int mode, const wchar_t* format, const std::wstring& chemin) {
  stbMsg_afficher(mode, L"", stbStr_toString(format, chemin));
}

// The work file is written back when it is closed: a failed close means the drawing on disk is
// not the one made.
bool fermer(host::ModelRef modele, const std::wstring& chemin) {
  if (stbDgn_fermerFichier(modele) == 0) return true;
  signaler(4, L"Impossible d'\u00e9crire le fichier %s.", chemin);
  return false;
}

}  // namespace

const std::array<const wchar_t*, 8>& diff_niveaux() {
  static const std::array<const wchar_t*, 8> niveaux{
      L"HTA_Ajout", L"HTA_Suppression", L"BT_Ajout",         L"BT_Suppression",
      L"BRCH_Ajout", L"BRCH_Suppression", L"Accessoire_Ajout", L"Accessoire_Suppression"};
  return niveaux;
}

versymbologie diff_niveauDifference(const verclassement& classement, std::uint32_t direction) {
  versymbologie symbologie;
  std::wstring prefixe;
  if (classement.contenu == cn_Lignes || classement.contenu == cn_Textes) {
    if (classement.reseau == nr_BT) prefixe = classement.branchement ? L"BRCH_" : L"BT_";
    else if (classement.reseau == nr_HTA) prefixe = L"HTA_";
  } else if (classement.contenu == cn_Accessoires) {
    prefixe = L"Accessoire_";
  }
  if (prefixe.empty() || (direction != 1 && direction != 2)) return symbologie;
  symbologie.nomNiveau = prefixe + (direction == 1 ? L"Ajout" : L"Suppression");
  const std::wstring& nom = symbologie.nomNiveau;
  if (nom == L"HTA_Ajout" || nom == L"HTA_Suppression") symbologie.couleur = 3;
  else if (nom == L"BT_Ajout" || nom == L"BT_Suppression") symbologie.couleur = 1;
  else if (nom == L"BRCH_Ajout" || nom == L"BRCH_Suppression") symbologie.couleur = 2;
  else symbologie.couleur = 0;
  symbologie.epaisseur = 0;
  symbologie.style = 0;
  return symbologie;
}

namespace {

// Replaces the file at `fichier` by the prepared prototype; the messages name `nom`, the file as
// the user knows it.
std::int32_t preparer(const std::wstring& fichier, const std::wstring& nom) {
  try {
    if (stbFichier_copier(appTolvek.cheminPrototype, fichier) != 0) {
      stbMsg_afficher(5, L"",
                      stbStr_toString(L"Impossible de copier le fichier %s en %s.", appTolvek.cheminPrototype, nom));
      return kEchec;
    }
    // A read-only prototype gives a read-only copy, which could not be opened for writing.
    stbFichier_attributsNormaux(fichier);
    host::ModelRef modele;
    if (stbDgn_ouvrirFichier(&modele, nullptr, nullptr, fichier, L"", false) != 0) {
      signaler(4, L"Impossible d'ouvrir le fichier %s.", nom);
      return kEchec;
    }
    verprojection projection;
    projection.cleSysteme = appTolvek.dossier.projection;
    // Not tested: the drawing then stays in the prototype's coordinate system.
    stbProj_affecterSysteme(projection, modele, L"");
    for (const wchar_t* niveau : diff_niveaux()) stbNiveau_creer(modele, niveau);
    return fermer(modele, nom) ? 0 : kEchec;
  } catch (...) {
    return kEchec;
  }
}

// Whether the summary counts more new or removed objects for the plan than the comparison
// records held for it: a plan read back from the summary without a comparison of its own.
bool differencesInconnues(const verplan& plan) {
  const auto enregistres = [&plan](std::uint32_t statut) {
    return std::count_if(plan.ecarts.begin(), plan.ecarts.end(),
                         [statut](const verecart& e) { return e.statut == statut; });
  };
  return plan.nbCreesBilan > enregistres(2) || plan.nbSupprimesBilan > enregistres(3);
}

// The drawing made whole in `fichier`: prepared, the differences of every plan whose differences
// are known copied, the cable pieces merged, and closed.
bool dessiner(const std::wstring& fichier, const std::wstring& nom, verdossier& dossier) {
  if (preparer(fichier, nom) != 0) return false;
  host::ModelRef modele;
  if (stbDgn_ouvrirFichier(&modele, nullptr, nullptr, fichier, L"", false) != 0) {
    signaler(4, L"Impossible d'ouvrir le fichier %s.", nom);
    return false;
  }
  for (const verplan& plan : dossier.plans)
    if (!differencesInconnues(plan)) diff_copierElementsPlan(modele, plan, dossier);
  diff_fusionnerTroncons(modele);
  return fermer(modele, nom);
}

}  // namespace

std::int32_t diff_preparerFichier(std::wstring chemin) { return preparer(chemin, chemin); }

void diff_ecrireDifferences(verdossier& dossier) {
  std::wstring provisoire;
  try {
    std::wstring chemin;
    stbFichier_composer(chemin, dossier.repRapport, dossier.nom + L"_Differences.dgn", L"", L"");
    // The drawing is a work file of its own: copied over the active file, its elements would go
    // into the active model's unsaved content, whatever name the active file was opened by.
    if (stbDgn_estFichierActif(chemin)) {
      signaler(4, L"Impossible de remplacer le fichier %s, qui est le fichier actif.", chemin);
      return;
    }
    // The plans whose differences the summary counts but no comparison list holds are named and
    // left out; the drawing of the others is made all the same, without the success message
    // that would present it as the whole folder's.
    bool inconnues = false;
    for (const verplan& plan : dossier.plans) {
      if (!differencesInconnues(plan)) continue;
      signaler(4, L"Les diff\u00e9rences du plan %s ne sont pas connues : comparez-le de nouveau.", plan.nom);
      inconnues = true;
    }
    // Made whole under a temporary name, then put in place: a run stopped halfway leaves the
    // previous drawing.
    provisoire = stbFichier_cheminProvisoire(chemin);
    if (provisoire.empty() || !dessiner(provisoire, chemin, dossier)) {
      stbFichier_supprimer(provisoire);
      return;
    }
    if (stbFichier_remplacer(provisoire, chemin) != 0) {
      signaler(4, L"Impossible d'\u00e9crire le fichier %s.", chemin);
      return;
    }
    if (inconnues) return;
    signaler(5, L"Les diff\u00e9rences ont \u00e9t\u00e9 report\u00e9es dans le fichier %s", chemin);
  } catch (...) {
    stbFichier_supprimer(provisoire);
  }
}
