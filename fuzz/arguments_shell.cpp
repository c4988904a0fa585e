// The shell's command line: the input is its arguments after the program's name, separated by NUL
// bytes, read as `cadhost` reads them. An input naming a path outside the process's temporary
// folder (a path separator or "..") is passed over, so that --cfg-file reads only there; the
// folder holds one configuration file, "reglages.cfg". The settings made are cleared after each
// input.
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/harness.h"
#include "host/config.h"
#include "host/paths.h"
#include "host/shell_arguments.h"
#include "host/text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (::chdir(host::paths::toNative(fuzz::dossierTemporaire()).c_str()) != 0)
    fuzz::echecPreparation("dossier temporaire inaccessible : " + host::text::toUtf8(fuzz::dossierTemporaire()));
  if (!fuzz::ecrire(fuzz::dossierTemporaire() + L"reglages.cfg", "# essai\nTOLVEK_ESSAI=1\n"))
    fuzz::echecPreparation("écriture de reglages.cfg");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view entree = fuzz::octets(data, size);
  if (entree.find('/') != std::string_view::npos || entree.find("..") != std::string_view::npos) {
    fuzz::issue("passé");
    return 0;
  }
  std::vector<std::string> arguments{"cadhost"};
  for (std::size_t debut = 0; debut <= entree.size();) {
    const std::size_t fin = std::min(entree.find('\0', debut), entree.size());
    arguments.emplace_back(entree.substr(debut, fin - debut));
    debut = fin + 1;
  }
  if (size == 0) arguments.pop_back();
  std::vector<const char*> argv;
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  host::shell::Arguments lus;
  std::string erreur;
  if (!host::shell::parseArguments(static_cast<int>(argv.size()), argv.data(), lus, erreur))
    fuzz::issue("refusé : " + erreur.substr(0, erreur.find('\n')));
  else if (lus.help)
    fuzz::issue("aide");
  else
    fuzz::issue("dessin « " + lus.design + " », " + std::to_string(lus.loads.size()) + " applications, " +
                std::to_string(lus.commands.size()) + " commandes, script « " + lus.script + " », TOLVEK_ESSAI " +
                (host::config::get(L"TOLVEK_ESSAI") ? "défini" : "non défini"));
  host::config::clear();
  return 0;
}
