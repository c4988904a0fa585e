// A configuration file given to the shell with --cfg-file: the input is the file.
#include <string>

#include "fuzz/harness.h"
#include "host/config.h"
#include "host/paths.h"

// The temporary folder is made before the first input: failing, it stops the process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::dossierTemporaire();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::wstring fichier = fuzz::dossierTemporaire() + L"cadhost.cfg";
  fuzz::ecrireEntree(fichier, fuzz::octets(data, size));
  std::string erreur;
  const bool lu = host::config::loadFile(host::paths::toNative(fichier).string(), erreur);
  fuzz::issue(lu ? "lu" : "refusé : " + erreur);
  host::config::clear();
  return 0;
}
