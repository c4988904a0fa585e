// The parameter folder as the folder set-up reads it: the input's first byte chooses which of its
// files the rest of the input stands for ("Prototype.dgn", "Emprise_Projection.ini",
// "Emprise_Dept_Proj.ini", "Prefixe_Texte_Valide.ini", by its value modulo 4), the others clean.
// One file an input lets the fuzzer learn each file's form apart, at a quarter of the cost. The
// set-up then reads the folder again for the fixture's clean one-file plan (listed once per
// process) and checks the plans' projections against what it read. The set-up only checks that the
// prototype is there: with the input as the prototype, the footprint drawing is made from it anew
// for a context set up once per process from the clean files, its plan listed from Livre as the
// opening of a folder lists it (georeferenced by its frame), so that its footprint is drawn into
// the copy of the prototype.
#include <string>

#include "engine/dossier.h"
#include "engine/emprise_dessin.h"
#include "engine/fixture/parametres_fixture.h"
#include "engine/fixture/plan_fixture.h"
#include "engine/projection.h"
#include "fuzz/harness.h"
#include "host/completion_bar.h"
#include "host/messages.h"
#include "host/paths.h"
#include "host/text.h"

namespace {

const wchar_t* const kFichiers[] = {L"Prototype.dgn", L"Emprise_Projection.ini", L"Emprise_Dept_Proj.ini",
                                    L"Prefixe_Texte_Valide.ini"};

struct Dossiers {
  verdossier dossier;  // as the set-up listed it
  vercontexte contexte;  // the clean files set up, plans listed from Livre, projections checked
  std::string propres[4];  // each file's clean bytes
};
Dossiers* dossiers = nullptr;

void preparer(Dossiers& d) {
  const std::wstring livraison = fuzz::dossierTemporaire() + L"Livraison/";
  const std::wstring parametres = fuzz::dossierTemporaire() + L"Parametres/";
  if (!plan_fixture::ecrireParametres(parametres)) fuzz::echecPreparation("le dossier de paramètres n'a pu être écrit");
  if (plan_fixture::enregistrer(plan_fixture::planUnique(), livraison + L"Livre").empty())
    fuzz::echecPreparation("le plan livré n'a pu être écrit");
  std::wstring message;
  if (dossier_charger(d.dossier, message, livraison, parametres) != verifSucces)
    fuzz::echecPreparation("le dossier ne s'ouvre pas : " + host::text::toUtf8(message));
  for (int k = 0; k < 4; ++k) {
    const auto octets = host::paths::readBytes(host::paths::toNative(parametres + kFichiers[k]));
    if (!octets) fuzz::echecPreparation("un fichier de paramètres ne se relit pas");
    d.propres[k] = *octets;
  }
  if (dossier_initialiser(d.contexte, message, d.dossier, dossierLister) != verifSucces)
    fuzz::echecPreparation("le dossier ne se liste pas : " + host::text::toUtf8(message));
  if (d.contexte.planInfos.size() != 1 || !d.contexte.planInfos[0].georeference)
    fuzz::echecPreparation("le plan livré n'est pas listé géoréférencé");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static Dossiers d;
  if (dossiers == nullptr) {
    preparer(d);
    dossiers = &d;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Dossiers& d = *dossiers;
  if (size == 0) {
    fuzz::issue("vide");
    return 0;
  }
  const int k = data[0] % 4;
  const std::wstring fichier = d.dossier.repParametres + kFichiers[k];
  if (!fuzz::ecrire(fichier, fuzz::octets(data + 1, size - 1))) fuzz::echecPreparation("un fichier de paramètres n'a pu être remplacé");
  std::wstring message;
  std::string issue;
  if (k == 0) {
    vercontexte ctx = d.contexte;
    fuzz::supprimer(ctx.fichierEmprises);
    const std::int32_t r = dossier_creerEmprises(ctx, message);
    issue = "emprises : " + std::to_string(r) + (ctx.planInfos[0].emprise.idForme != 0 ? ", emprise dessinée" : ", sans emprise");
  } else {
    vercontexte ctx;
    std::int32_t r = dossier_initialiser(ctx, message, d.dossier, dossierReconstruire);
    issue = "initialisation : " + std::to_string(r);
    if (r == verifSucces) {
      r = dossier_controlerProjections(ctx, message);
      issue += ", projections : " + std::to_string(r);
    }
  }
  if (!message.empty()) {
    // The process's own folder named the same way in every run.
    const std::wstring tmp = fuzz::dossierTemporaire();
    for (std::size_t p = message.find(tmp); p != std::wstring::npos; p = message.find(tmp)) message.replace(p, tmp.size(), L"<tmp>/");
    issue += ", " + host::text::toUtf8(message);
  }
  fuzz::issue(issue);
  if (!fuzz::ecrire(fichier, d.propres[k])) fuzz::echecPreparation("un fichier de paramètres n'a pu être remis");
  host::completion_bar::clearLog();
  host::messages::clearLog();
  return 0;
}
