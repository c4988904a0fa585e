/*
 * Turns argv into an Arguments value in one pass, an option that takes a value consuming the
 * argument after it. --cfg and --cfg-file are applied at once through host::config, while the
 * other options only fill `out` for the shell to act on.
 */
#include "host/shell_arguments.h"

#include "host/config.h"

namespace host::shell {

const char* const usage =
    "usage : cadhost [--cfg NOM=VALEUR]... [--cfg-file FICHIER]... [--design FICHIER] [--load APPLICATION]...\n"
    "                [-c COMMANDE]... [SCRIPT]\n"
    "Sans -c ni SCRIPT, les commandes sont lues sur l'entrée standard (« help » les liste).\n";

bool parseArguments(int argc, const char* const* argv, Arguments& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Advances i past the value so that the loop does not read it again as an argument; null when
    // the option is the last argument, as in "cadhost --load".
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    // Returns at once, so the arguments after --help are not read or checked.
    if (a == "--help" || a == "-h") {
      out.help = true;
      return true;
    } else if (a == "--cfg") {
      const char* v = value();
      if (!v || !config::define(v)) {
        error = "--cfg attend NOM=VALEUR";
        return false;
      }
    } else if (a == "--cfg-file") {
      const char* v = value();
      // A missing file name is passed on as an empty name, leaving the refusal and its message to
      // config::loadFile.
      if (!config::loadFile(v ? v : "", error)) return false;
    } else if (a == "--design") {
      const char* v = value();
      if (!v) {
        error = "--design attend un fichier de dessin";
        return false;
      }
      out.design = v;
    } else if (a == "--load") {
      const char* v = value();
      if (!v) {
        error = "--load attend le chemin d'une application";
        return false;
      }
      out.loads.push_back(v);
    } else if (a == "-c") {
      const char* v = value();
      if (!v) {
        error = "-c attend une commande";
        return false;
      }
      out.commands.push_back(v);
    } else if (!a.empty() && a[0] == '-') {
      error = "option inconnue : " + a + "\n" + usage;
      return false;
    } else if (out.script.empty()) {
      out.script = a;
    } else {
      error = "un seul script à la fois\n" + std::string(usage);
      return false;
    }
  }
  return true;
}

}  // namespace host::shell
