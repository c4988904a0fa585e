// A resource file (docs/resource-file.md) as the host reads it when an application opens it: the
// input is the file; what it defines is then looked up as applications do.
#include <string>

#include "fuzz/harness.h"
#include "host/resource_file.h"
#include "host/text.h"

// The temporary folder is made before the first input: failing, it stops the process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::dossierTemporaire();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::wstring fichier = fuzz::dossierTemporaire() + L"ressources.json";
  fuzz::ecrireEntree(fichier, fuzz::octets(data, size));
  std::wstring erreur;
  const auto ressources = host::resources::load(fichier, erreur);
  if (!ressources) {
    fuzz::issue("refusé : " + host::text::toUtf8(erreur));
    return 0;
  }
  int chaines = 0, definitions = 0;
  for (int liste = 0; liste < 4; ++liste)
    for (int chaine = 0; chaine < 4; ++chaine) chaines += ressources->string(liste, chaine).has_value();
  for (int numero = 0; numero < 4; ++numero) definitions += ressources->dataDefinition(numero) != nullptr;
  fuzz::issue("lu : " + std::to_string(chaines) + " chaînes, " + std::to_string(definitions) + " définitions");
  return 0;
}
