/*
 * Sets a delivery folder up for a run. The folder path is made absolute and split for its name,
 * and the parameter files are checked. The Rapport and Temp working directories are created, the
 * projection tables and text prefixes read, and the plan list built by listing Livre or from the
 * caller's verdossier. dossier_initialiser fills a vercontexte step by step and sets `initialise`
 * only at its end, so any early return leaves a partly filled context marked uninitialised.
 * dossier_charger runs it in listing mode and copies the result into the application's record.
 */
#include "engine/dossier.h"

#include <unistd.h>

#include <boost/filesystem/operations.hpp>

#include "engine/dossier_temp.h"
#include "engine/emprise_dessin.h"
#include "engine/plan_construire.h"
#include "engine/plan_fichier.h"
#include "engine/projection.h"
#include "host/paths.h"
#include "toolbox/stb_fichier.h"
#include "toolbox/stb_str.h"

namespace {

// Both slash kinds count, so paths in either convention split and end alike.
bool estSeparateur(wchar_t c) { return c == L'/' || c == L'\\'; }

// The path with a separator at its end.
std::wstring dossier_avecSeparateur(const std::wstring& chemin) {
  // An empty path becomes "/" alone.
  if (!chemin.empty() && estSeparateur(chemin.back())) return chemin;
  return chemin + L"/";
}

// A relative folder path (a user's command line) is taken from the working directory, so that
// "DOSSIER/" and "/abs/DOSSIER" name the same folder. An empty path stays empty.
std::wstring dossier_cheminAbsolu(const std::wstring& chemin) {
  if (chemin.empty() || estSeparateur(chemin.front())) return chemin;
  boost::system::error_code ec;
  const auto courant = boost::filesystem::current_path(ec);
  // If the working directory cannot be read, the path is kept relative rather than failing.
  if (ec) return chemin;
  return dossier_avecSeparateur(host::paths::fromNative(courant)) + chemin;
}

// parent + name + separator.
std::wstring dossier_joindre(const std::wstring& parent, const std::wstring& nom) {
  // Always appends "/", so the parent must already end in a separator; every caller passes a path
  // made by dossier_avecSeparateur or by this function.
  return stbStr_toString(L"%s%s%s", parent, nom, std::wstring(L"/"));
}

// A working directory of the folder, created when missing.
std::int32_t dossier_creerRepertoire(std::wstring& message, const std::wstring& repertoire) {
  // An existing directory is accepted as is. After creating one, its existence is checked again,
  // so a creation reported done but not visible is still an error.
  if (stbFichier_dossierExiste(repertoire)) return verifSucces;
  if (stbFichier_creerDossier(repertoire) == 0 && stbFichier_dossierExiste(repertoire)) return verifSucces;
  message = stbStr_toString(L"Impossible de cr\u00e9er le r\u00e9pertoire %s.", repertoire);
  return verifErreurDossier;
}

// A missing parameter file is a parameters error, not a folder error.
std::int32_t dossier_fichierIntrouvable(std::wstring& message, const std::wstring& chemin) {
  message = stbStr_toString(L"Fichier %s introuvable.", chemin);
  return verifErreurParametres;
}

}  // namespace

std::int32_t dossier_initialiser(vercontexte& ctx, std::wstring& message, verdossier& dossier, std::uint8_t scan) {
  // Cleared first so every early return below leaves the context marked uninitialised.
  ctx.initialise = false;
  const std::wstring repertoire = dossier_avecSeparateur(dossier_cheminAbsolu(dossier.repertoire));
  const std::wstring parametres = dossier_avecSeparateur(dossier.repParametres);

  // The folder's name is its path's last non-empty component (".../Livraison//" names
  // "Livraison"); the root alone names no folder.
  std::vector<std::wstring> parties(1);
  // For "/data/Livraison//" the parts are "data", "Livraison" and a trailing empty one, since a
  // separator opens a new part only after a non-empty one. `repertoire` always ends in a
  // separator, so the part before last is the name.
  for (wchar_t c : repertoire) {
    if (!estSeparateur(c))
      parties.back() += c;
    else if (!parties.back().empty())
      parties.emplace_back();
  }
  // The root "/" leaves one empty part and no name, and so does an empty path, made "/" above.
  if (parties.size() < 2) return verifErreurDossier;
  ctx.nom = parties[parties.size() - 2];
  ctx.repertoire = repertoire;
  ctx.repParametres = parametres;

  // The parameters are checked before any directory is created, so a wrong parameter folder
  // creates nothing.
  if (!stbFichier_dossierExiste(parametres)) {
    message = stbStr_toString(L"R\u00e9pertoire %s introuvable.", parametres);
    return verifErreurParametres;
  }
  ctx.fichierPrototype = parametres + L"Prototype.dgn";
  if (!stbFichier_existe(ctx.fichierPrototype)) return dossier_fichierIntrouvable(message, ctx.fichierPrototype);

  ctx.repRapport = dossier_joindre(repertoire, L"Rapport");
  if (const auto rc = dossier_creerRepertoire(message, ctx.repRapport)) return rc;
  // A folder named Livraison gives Rapport/Livraison_Bilan.csv.
  ctx.fichierBilan = ctx.repRapport + stbStr_toString(L"%s_%s", ctx.nom, std::wstring(L"Bilan.csv"));
  // Erreur and Comparaison sit inside Rapport, which must therefore be created first.
  ctx.repErreur = dossier_joindre(ctx.repRapport, L"Erreur");
  if (const auto rc = dossier_creerRepertoire(message, ctx.repErreur)) return rc;
  ctx.repComparaison = dossier_joindre(ctx.repRapport, L"Comparaison");
  if (const auto rc = dossier_creerRepertoire(message, ctx.repComparaison)) return rc;
  ctx.repTemp = dossier_joindre(repertoire, L"Temp");
  if (const auto rc = dossier_creerRepertoire(message, ctx.repTemp)) return rc;
  // Work files are written into Temp and removed again: never through a link, which could lead
  // them onto delivered files.
  if (!dossier_repertoireReel(ctx.repTemp)) {
    message = stbStr_toString(L"Impossible d'utiliser le r\u00e9pertoire %s.", ctx.repTemp);
    return verifErreurDossier;
  }
  ctx.fichierEmprises = ctx.repTemp + L"Emprises.dgn";
  // Temporary files of a run killed between writing and renaming.
  if (scan == dossierLister)
    for (const std::wstring* rep : {&ctx.repRapport, &ctx.repErreur, &ctx.repComparaison, &ctx.repTemp})
      stbFichier_supprimerProvisoires(*rep);

  ctx.fichierProjections = parametres + L"Emprise_Projection.ini";
  ctx.fichierDeptProj = parametres + L"Emprise_Dept_Proj.ini";
  ctx.fichierPrefixes = parametres + L"Prefixe_Texte_Valide.ini";
  if (!stbFichier_existe(ctx.fichierProjections)) return dossier_fichierIntrouvable(message, ctx.fichierProjections);
  if (!stbFichier_existe(ctx.fichierDeptProj)) return dossier_fichierIntrouvable(message, ctx.fichierDeptProj);
  // Cleared before reading so a reused context keeps no earlier tables; a table still empty
  // afterwards is taken as a faulty definition file.
  ctx.projections.clear();
  ctx.deptProjections.clear();
  dossier_lireProjections(ctx);
  if (ctx.projections.empty()) {
    message = L"Erreur dans la d\u00e9finition des projections.";
    return verifErreurParametres;
  }
  if (ctx.deptProjections.empty()) {
    message = L"Erreur dans la d\u00e9finition des relations entre d\u00e9partements et projections.";
    return verifErreurParametres;
  }
  // The prefix file is required, but unlike the projection files its content is not checked for
  // being empty.
  if (!stbFichier_existe(ctx.fichierPrefixes)) return dossier_fichierIntrouvable(message, ctx.fichierPrefixes);
  stbFichier_lireLignes(ctx.prefixesTexte, ctx.fichierPrefixes);

  ctx.repLivre = dossier_joindre(repertoire, L"Livre");
  // Livre is required and never created, unlike Rapport and Temp.
  if (!stbFichier_dossierExiste(ctx.repLivre)) {
    message = L"Le r\u00e9pertoire des donn\u00e9es livr\u00e9es n'existe pas.";
    return verifErreurDossier;
  }

  ctx.planInfos.clear();
  ctx.plansEcartes.clear();
  // Order matters: the frame pass lists first, the completion pass adds plans not yet listed, and
  // only then are clashing names set aside from the whole list.
  if (scan == dossierLister) {
    dossier_listerFichiers(ctx.planInfos, ctx.repLivre, emprise_polygonesUtiles(ctx.fichierEmprises));
    dossier_listerPlans(ctx.planInfos, ctx.repLivre);
    dossier_ecarterHomonymes(ctx.planInfos, ctx.repLivre, &ctx.plansEcartes);
  } else {
    // The folder's projection as its opening found it: the footprint drawing is to carry its system.
    ctx.projectionDossier = projection_rechercher(L"", dossier.projection);
    // In this mode the list follows dossier.plans, one record each, in its order.
    for (const verplan& plan : dossier.plans) {
      verplanfichiers fichiers;
      plan_construire(fichiers, plan.nom, plan.type, plan.version, plan.projection, ctx.repLivre);
      verplaninfo info;
      plan_copierIdentite(info, fichiers, 0);
      ctx.planInfos.push_back(std::move(info));
    }
  }
  // Each record's projection is replaced by the entry found from its short code alone.
  for (verplaninfo& info : ctx.plansEcartes) info.projection = projection_rechercher(info.projection.codeCourt, L"");
  for (verplaninfo& info : ctx.planInfos) {
    info.projection = projection_rechercher(info.projection.codeCourt, L"");
    // A plan is read-only when its main file is; for a three-file plan the EL2 theme file and the
    // AR2 sibling count too.
    if (stbFichier_lectureSeule(info.chemin)) info.lectureSeule = true;
    if (info.type == 2) {
      std::wstring el2;
      std::wstring ar2;
      stbFichier_composer(ar2, L"", L"", L"AR2", info.chemin);
      if (stbFichier_lectureSeule(plan_fichierTheme(el2, themeEL2, info)) || stbFichier_lectureSeule(ar2))
        info.lectureSeule = true;
    }
  }
  // Only listing mode requires plans; a rebuild from an empty dossier.plans succeeds.
  if (scan == dossierLister && ctx.planInfos.empty()) {
    message = L"Le r\u00e9pertoire des donn\u00e9es livr\u00e9es ne contient aucun plan.";
    return verifErreurDossier;
  }

  // Origine is neither required nor created here.
  ctx.repOrigine = dossier_joindre(repertoire, L"Origine");
  ctx.fichierSignature = ctx.repOrigine + L"Signature/Signature.json";

  // Projection checks and the footprint drawing run last, on the complete plan list; a rebuild
  // skips both.
  if (scan == dossierLister) {
    if (dossier_controlerProjections(ctx, message) != 0) return verifErreurDossier;
    if (dossier_creerEmprises(ctx, message) != 0) return verifErreurDossier;
  }
  ctx.initialise = true;
  return verifSucces;
}

std::int32_t dossier_charger(verdossier& dossier, std::wstring& message, const std::wstring& repertoire,
                             const std::wstring& repParametres) {
  dossier.repertoire = repertoire;
  dossier.repParametres = repParametres;
  vercontexte ctx;
  if (const auto rc = dossier_initialiser(ctx, message, dossier, dossierLister)) return rc;

  // The paths come from the context, not the arguments: repertoire is now absolute and ends in a
  // separator.
  dossier.nom = ctx.nom;
  dossier.initialise = ctx.initialise;
  dossier.repertoire = ctx.repertoire;
  dossier.repLivre = ctx.repLivre;
  dossier.repOrigine = ctx.repOrigine;
  dossier.repRapport = ctx.repRapport;
  dossier.repErreur = ctx.repErreur;
  dossier.repComparaison = ctx.repComparaison;
  dossier.repParametres = ctx.repParametres;
  dossier.fichierBilan = ctx.fichierBilan;
  dossier.fichierEmprises = ctx.fichierEmprises;
  dossier.projection = ctx.projectionDossier.cleSysteme;
  for (const verplaninfo& info : ctx.planInfos) {
    verplan plan;
    plan.nom = info.nomPlan;
    // Types and versions other than 1 or 2 are stored as 0; a record of type 3 gives plan.type 0.
    plan.type = (info.type == 1 || info.type == 2) ? static_cast<std::int32_t>(info.type) : 0;
    plan.version = (info.version == 1 || info.version == 2) ? static_cast<std::int32_t>(info.version) : 0;
    // No check has run yet, so every status starts at -1.
    plan.statuts.fill(-1);
    plan.projection = info.projection.cleSysteme;
    plan.emprise = info.etendue;
    plan.lectureSeule = info.lectureSeule;
    // Plan P12 gives repErreur + "P12_Erreurs.csv", and "P12_Compare.csv" under repComparaison.
    plan.fichierErreurs = stbStr_toString(L"%s%s_%s.%s", dossier.repErreur, info.nomPlan, std::wstring(L"Erreurs"),
                                          std::wstring(L"csv"));
    plan.fichierCompare = stbStr_toString(L"%s%s_%s.%s", dossier.repComparaison, info.nomPlan,
                                          std::wstring(L"Compare"), std::wstring(L"csv"));
    // dossier.plans is appended to, not cleared, so plans already in the record stay ahead of the
    // listed ones.
    dossier.plans.push_back(std::move(plan));
  }
  return verifSucces;
}
