// The version record of a library, as the host reads it from the library's file (the
// verification library's among them) without loading it: the input is the file.
#include <string>

#include "fuzz/harness.h"
#include "host/text.h"
#include "host/version_record.h"

// The temporary folder is made before the first input: failing, it stops the process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::dossierTemporaire();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::wstring fichier = fuzz::dossierTemporaire() + L"libhalvorn.so";
  fuzz::ecrireEntree(fichier, fuzz::octets(data, size));
  const auto record = host::version::readFile(fichier);
  fuzz::issue(record ? "version " + host::text::toUtf8(host::version::text(*record)) : "refusé");
  return 0;
}
