// tolvek_demo <dossier>: writes the demo delivery folder <dossier>/Livraison (Livre and Origine)
// and its parameter folder <dossier>/Parametres, and nothing else. An earlier demo's folders are
// replaced, each named on stderr; folders of those names that the demo did not write are never
// touched: the demo is refused. Prints the two paths, one a line; exit status 0, or 1 with a
// French message on stderr.
#include <cstdio>
#include <exception>
#include <string>

#include <boost/filesystem.hpp>

#include "engine/fixture/livraison_fixture.h"
#include "host/paths.h"
#include "host/text.h"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0') {
    std::fputs("usage : tolvek_demo <dossier>\n", stderr);
    return 1;
  }
  try {
    boost::system::error_code ec;
    boost::filesystem::create_directories(argv[1], ec);
    const boost::filesystem::path racine = boost::filesystem::canonical(argv[1], ec);  // no "." nor trailing "/"
    if (ec || !boost::filesystem::is_directory(racine)) {
      std::fprintf(stderr, "Impossible de cr\u00e9er le dossier %s.\n", argv[1]);
      return 1;
    }
    plan_fixture::CheminsDemo chemins;
    std::wstring message;
    if (!plan_fixture::ecrireDemo(host::paths::fromNative(racine), chemins, message)) {
      std::fprintf(stderr, "%s\n", host::text::toUtf8(message).c_str());
      return 1;
    }
    for (const std::wstring& dossier : chemins.remplaces)
      std::fprintf(stderr, "Dossier de la d\u00e9monstration pr\u00e9c\u00e9dente remplac\u00e9 : %s\n",
                   host::text::toUtf8(dossier).c_str());
    std::printf("%s\n%s\n", host::text::toUtf8(chemins.livraison).c_str(), host::text::toUtf8(chemins.parametres).c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Erreur inattendue : %s\n", e.what());
    return 1;
  }
}
