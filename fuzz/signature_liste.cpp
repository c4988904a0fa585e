// The signature list "Origine/Signature/Signature.json" as the signature step reads it: the input
// is the list, checked for one previous version of a fixed content.
#include "engine/plan_signature.h"
#include "fuzz/harness.h"

namespace {

const std::wstring& plan() {
  static const std::wstring chemin = fuzz::dossierTemporaire() + L"Origine/PLAN01.dgn";
  return chemin;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!fuzz::ecrire(plan(), "{}\n")) fuzz::echecPreparation("écriture du plan Origine/PLAN01.dgn");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::wstring liste = fuzz::dossierTemporaire() + L"Origine/Signature/Signature.json";
  fuzz::ecrireEntree(liste, fuzz::octets(data, size));
  fuzz::issue("statut " + std::to_string(verif_verifierChecksumJson(plan(), liste)));
  return 0;
}
