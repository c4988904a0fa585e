// The LevelAudit log as the engine reads it: the input is the log file, read back into lines by
// the toolbox's line reader, then searched for the finding.
#include <vector>

#include "engine/ctrl_levelAudit.h"
#include "fuzz/harness.h"
#include "toolbox/stb_fichier.h"

// The temporary folder is made before the first input: failing, it stops the process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::dossierTemporaire();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::wstring journal = fuzz::dossierTemporaire() + L"LevelAudit_Log.txt";
  fuzz::ecrireEntree(journal, fuzz::octets(data, size));
  std::vector<std::wstring> lignes;
  const std::int32_t constat = ctrl_levelAuditJournal(stbFichier_lireLignes(lignes, journal));
  fuzz::issue(std::to_string(lignes.size()) + " lignes, constat " + std::to_string(constat));
  return 0;
}
