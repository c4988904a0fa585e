// Bringing the footprint drawing up to date.
#include "engine/emprise_dessin.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "engine/dossier_temp.h"
#include "engine/emprise_lecture.h"
#include "engine/emprise_polygone.h"
#include "engine/projection.h"
#include "host/commands.h"
#include "host/completion_bar.h"
#include "toolbox/stb_date.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_fichier.h"
#include "toolbox/stb_msg.h"
#include "toolbox/stb_proj.h"
#include "toolbox/stb_str.h"

namespace {

constexpr std::int32_t echec = 0x8000;
constexpr int modeListeMessages = 4;
constexpr std::int32_t indexEcarte = -2;  // the plan index of a footprint of a plan set aside

// The drawing opened for writing once for the whole update, closed (and so saved) at its end.
class dessinOuvert {
 public:
  explicit dessinOuvert(const std::wstring& chemin) : chemin_(chemin), exceptions_(std::uncaught_exceptions()) {}
  dessinOuvert(const dessinOuvert&) = delete;
  dessinOuvert& operator=(const dessinOuvert&) = delete;
  ~dessinOuvert() {
    // Left midway by an exception, the drawing may miss footprints it had to draw.
    if (std::uncaught_exceptions() > exceptions_) marquerIncomplet();
    fermer();
  }
  // False when the drawing was changed and could not be saved. The active model stays open.
  bool fermer() {
    const host::ModelRef modele = modele_;
    modele_ = host::ModelRef{};
    return !modele || stbDgn_fermerFichier(modele) == 0;
  }
  // The drawing's model, opened on the first call; null when it does not open for writing.
  host::ModelRef modele() {
    if (!essaye_) {
      essaye_ = true;
      if (stbDgn_ouvrirFichier(&modele_, nullptr, nullptr, chemin_, L"", false) != 0) modele_ = host::ModelRef{};
    }
    return modele_;
  }
  // The drawing misses a footprint it had to draw: it is saved without its coordinate system,
  // which a verification takes for footprints not all there (their plans' neighbours unknown)
  // and the next opening for a drawing to draw anew.
  void marquerIncomplet() {
    if (modele_) host::setCoordinateSystemKey(modele_, L"");
  }

 private:
  std::wstring chemin_;
  int exceptions_;
  bool essaye_ = false;
  host::ModelRef modele_;
};

void effacer(const veremprise& emprise, host::ModelRef modele) {
  if (host::readElement(modele, emprise.idForme) != nullptr) host::deleteElement(modele, emprise.idForme);
  if (host::readElement(modele, emprise.idLibelle) != nullptr) host::deleteElement(modele, emprise.idLibelle);
}

void avertir(const verplaninfo& plan) {
  stbMsg_afficher(modeListeMessages, L"",
                  stbStr_toString(L"AVERTISSEMENT. Impossible de créer l'emprise associée au plan %s.", plan.chemin));
}

// The plan's footprint is outdated when its file's last write cannot be read or is later than
// the drawing's.
bool perimee(const std::wstring& cheminPlan, const std::wstring& dateDessin, const std::wstring& heureDessin) {
  std::wstring date, heure;
  if (stbFichier_dateModification(&date, &heure, 0, cheminPlan) != 0) return true;
  return stbDate_comparer(dateDessin, date, heureDessin, heure) == -1;
}

}  // namespace

std::function<bool(const std::wstring&)> emprise_polygonesUtiles(const std::wstring& cheminDessin) {
  std::wstring date, heure;
  if (!stbFichier_existe(cheminDessin) || stbFichier_dateModification(&date, &heure, 0, cheminDessin) != 0)
    return [](const std::wstring&) { return true; };
  return [date, heure](const std::wstring& chemin) { return perimee(chemin, date, heure); };
}

std::int32_t emprise_mettreAJour(std::vector<veremprise>& emprises, const std::wstring& chemin,
                                 const versymbologie& symbologieForme, const versymbologie& symbologieLibelle,
                                 const verprojection& projectionDossier, std::vector<verplaninfo>& plans,
                                 verprogressionemprises& progression) {
  try {
    for (veremprise& e : emprises) e.cree = 0;
    std::wstring dateDessin, heureDessin;
    if (stbFichier_dateModification(&dateDessin, &heureDessin, 0, chemin) != 0) return echec;
    if (plans.empty()) return 0;
    std::int32_t resultat = 0;
    dessinOuvert dessin(chemin);
    const int n = static_cast<int>(plans.size());
    bool incomplet = false;
    for (int k = 1; k <= n; ++k) {
      verplaninfo& plan = plans[static_cast<std::size_t>(k - 1)];
      const std::int32_t existante = emprise_chercher(plan.libelleEmprise, emprises);
      if (existante >= 0 && !perimee(plan.chemin, dateDessin, heureDessin)) continue;
      if (existante < 0 && !plan.georeference) continue;
      const host::ModelRef modele = dessin.modele();
      if (!modele) {
        stbMsg_afficher(modeListeMessages, L"", stbStr_toString(L"Impossible d'ouvrir le fichier %s.", chemin));
        return emprise_dessinNonEcrit;
      }
      if (progression.barre != 0) {
        progression.courant = progression.debut + (progression.fin - progression.debut) * k / n;
        host::completion_bar::update(progression.barre, stbStr_toString(L"%s (%d/%d).", progression.texte, k, n),
                                     progression.courant);
        host::commands::pumpMessages();
      }
      versymbologie forme = symbologieForme;
      versymbologie libelle = symbologieLibelle;
      if (existante >= 0) {
        // Redrawn with the symbology of the footprint it replaces.
        const veremprise ancienne = emprises[static_cast<std::size_t>(existante)];
        effacer(ancienne, modele);
        forme = ancienne.symbologieForme;
        libelle = ancienne.symbologieLibelle;
        emprises.erase(emprises.begin() + existante);
      }
      // A plan no longer georeferenced keeps no outdated footprint: the plans around it would
      // find a neighbour that a folder opened afresh does not give them.
      if (!plan.georeference) continue;
      std::vector<host::Point3d> polygone;
      std::uint32_t calcul = 0;
      if (plan.polygoneEmprise) {
        // Worked out for this drawing by the frame pass: used once.
        calcul = plan.polygoneEmprise->first;
        polygone = std::move(plan.polygoneEmprise->second);
        plan.polygoneEmprise.reset();
      } else {
        calcul = emprise_calculerPolygone(polygone, plan.chemin);
      }
      if (calcul != 0) {
        avertir(plan);
        continue;
      }
      // A polygon left in the plan's coordinates would lie elsewhere: it is never drawn.
      if (!plan.projection.cleSysteme.empty() && !projectionDossier.cleSysteme.empty() &&
          stbProj_reprojeter(polygone, plan.projection, projectionDossier, modele) != 0) {
        projection_signalerConversionImpossible(plan.nomPlan);
        incomplet = true;
        resultat = echec;
        continue;
      }
      if (emprise_creer(emprises, forme, libelle, polygone, plan, modele) != 0) {
        avertir(plan);
        resultat = echec;
      }
    }
    if (incomplet) dessin.marquerIncomplet();
    if (!dessin.fermer()) {
      dossier_signalerEcritureImpossible(chemin);
      return emprise_dessinNonEcrit;
    }
    return resultat;
  } catch (...) {
    return echec;
  }
}

std::int32_t dossier_creerEmprises(vercontexte& ctx, std::wstring& message) {
  try {
    // Written in place: never through a link, which could lead onto a delivered file.
    if (!dossier_fichierTravailReel(ctx.fichierEmprises)) {
      message = stbStr_toString(L"Impossible d'\u00e9crire le fichier %s.", ctx.fichierEmprises);
      return echec;
    }
    // A drawing without the folder's system misses footprints, or holds some in other coordinates
    // (a footprint that could not be brought into the folder's system, a folder whose projection
    // changed): it is drawn anew.
    const std::wstring& systeme = ctx.projectionDossier.cleSysteme;
    std::wstring porte;
    if (!stbFichier_existe(ctx.fichierEmprises) ||
        (!systeme.empty() && stbProj_cleSysteme(porte, host::ModelRef{}, ctx.fichierEmprises) != systeme)) {
      if (stbFichier_copier(ctx.fichierPrototype, ctx.fichierEmprises) != 0) {
        message = stbStr_toString(L"Impossible de copier le fichier %s en %s.", ctx.fichierPrototype, ctx.fichierEmprises);
        return echec;
      }
      // Without the system (the coordinate database unavailable, say) the drawing stays one to
      // draw anew, and the verifications take its footprints as not all there.
      stbProj_affecterSysteme(ctx.projectionDossier, host::ModelRef{}, ctx.fichierEmprises);
    }
    std::vector<veremprise> emprises;
    emprise_chargerFichier(emprises, ctx.fichierEmprises, {}, {});

    // The plans set aside at listing get their footprints too, after the others, so that the plans
    // bordering them know they have a neighbour (which is not verified).
    const std::size_t listes = ctx.planInfos.size();
    ctx.planInfos.insert(ctx.planInfos.end(), ctx.plansEcartes.begin(), ctx.plansEcartes.end());
    verprogressionemprises progression;
    progression.texte = L"Cr\u00e9ation des emprises";
    progression.total = static_cast<int>(ctx.planInfos.size());
    progression.barre = host::completion_bar::open(L"V\u00e9rification des plans");
    host::completion_bar::update(progression.barre, progression.texte, 0);
    host::commands::pumpMessages();
    const std::int32_t dessine = emprise_mettreAJour(emprises, ctx.fichierEmprises, versymbologie{}, versymbologie{},
                                                     ctx.projectionDossier, ctx.planInfos, progression);
    host::completion_bar::close(progression.barre);
    ctx.planInfos.resize(listes);
    // Without its footprints the drawing would hide the plans' neighbours from their checks.
    if (dessine == emprise_dessinNonEcrit) {
      message = stbStr_toString(L"Impossible d'\u00e9crire le fichier %s.", ctx.fichierEmprises);
      return echec;
    }

    for (std::size_t i = 0; i < ctx.planInfos.size(); ++i) {
      verplaninfo& plan = ctx.planInfos[i];
      const std::int32_t trouvee = emprise_chercher(plan.libelleEmprise, emprises);
      if (trouvee >= 0) {
        veremprise& e = emprises[static_cast<std::size_t>(trouvee)];
        e.indexPlan = static_cast<std::int32_t>(i);
        plan.emprise = e;
      }
      plan.masqueTheme = 62;
      plan.masqueReseau = 62;
    }

    // Footprints of plans no longer in the folder are deleted; those of the plans set aside stay.
    for (const verplaninfo& p : ctx.plansEcartes)
      if (const std::int32_t i = emprise_chercher(p.libelleEmprise, emprises); i >= 0)
        emprises[static_cast<std::size_t>(i)].indexPlan = indexEcarte;
    if (std::any_of(emprises.begin(), emprises.end(), [](const veremprise& e) { return e.indexPlan == -1; })) {
      host::ModelRef modele;
      if (stbDgn_ouvrirFichier(&modele, nullptr, nullptr, ctx.fichierEmprises, L"", false) == 0) {
        for (const veremprise& e : emprises)
          if (e.indexPlan == -1) effacer(e, modele);
        // A footprint left over names no plan of the folder: it is told, and passed over.
        if (stbDgn_fermerFichier(modele) != 0) dossier_signalerEcritureImpossible(ctx.fichierEmprises);
      }
    }
    return 0;
  } catch (...) {
    return echec;
  }
}
