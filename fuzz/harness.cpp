#include "fuzz/harness.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "host/messages.h"
#include "host/paths.h"
#include "host/text.h"

namespace fuzz {

namespace fs = boost::filesystem;

namespace {

// The system's temporary directory, as boost finds it; stops the process when it is no folder.
fs::path temporaire() {
  boost::system::error_code ec;
  fs::path chemin = fs::temp_directory_path(ec);
  if (ec) {
    const char* tmpdir = std::getenv("TMPDIR");
    echecPreparation(std::string("le dossier temporaire ") + (tmpdir && *tmpdir ? tmpdir : "/tmp") +
                     " n'est pas un dossier : " + ec.message());
  }
  return chemin;
}

// The process's folder once made: removed by echecPreparation too.
const fs::path* dossierFait = nullptr;

// Named after the process, so that parallel workers have one each; removed when the process ends.
struct Dossier {
  fs::path chemin = temporaire() / ("tolvek_fuzz_" + std::to_string(::getpid()));
  Dossier() {
    boost::system::error_code ec;
    fs::remove_all(chemin, ec);
    fs::create_directories(chemin, ec);
    if (ec || !fs::is_directory(chemin, ec))
      echecPreparation("le dossier temporaire " + chemin.string() + " n'a pu être créé : " + ec.message());
    dossierFait = &chemin;
  }
  ~Dossier() {
    boost::system::error_code ec;
    fs::remove_all(chemin, ec);
  }
};

std::string issueCourante;
bool issueDonnee = false;

}  // namespace

void issue(const std::string& texte) {
  // Paths in the process's folder are told from it: the folder's name changes from run to run.
  const std::string dossier = host::text::toUtf8(dossierTemporaire());
  issueCourante = texte;
  for (std::size_t n = issueCourante.find(dossier); n != std::string::npos; n = issueCourante.find(dossier, n))
    issueCourante.erase(n, dossier.size());
  issueDonnee = true;
}

void echecPreparation(const std::string& quoi) {
  std::cerr << "préparation du harnais impossible : " << quoi << std::endl;
  if (dossierFait != nullptr) {
    boost::system::error_code ec;
    fs::remove_all(*dossierFait, ec);
  }
  // Not exit(): libFuzzer would report an exit during an input as that input's fault and keep it.
  std::_Exit(1);
}

std::string prendreIssue() {
  // One line of the table, of a bounded length: control characters from the input are marked.
  std::string ligne = issueDonnee ? issueCourante.substr(0, 200) : "(aucune issue)";
  for (char& c : ligne)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  issueCourante.clear();
  issueDonnee = false;
  return ligne;
}

std::string dernierMessage() {
  const auto journal = host::messages::log();
  return journal.empty() ? std::string() : host::text::toUtf8(journal.back().brief);
}

const std::wstring& dossierTemporaire() {
  static const Dossier dossier;
  static const std::wstring chemin = host::paths::fromNative(dossier.chemin) + L"/";
  return chemin;
}

std::wstring texteUtf16(const std::uint8_t* data, std::size_t size) {
  std::u16string unites(size / 2, u'\0');
  for (std::size_t i = 0; i < unites.size(); ++i)
    unites[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  return host::text::fromUtf16(unites);
}

bool ecrire(const std::wstring& chemin, std::string_view contenu) {
  const fs::path cible = host::paths::toNative(chemin);
  boost::system::error_code ec;
  fs::create_directories(cible.parent_path(), ec);
  return host::paths::writeReplacing(cible, contenu);
}

void ecrireEntree(const std::wstring& chemin, std::string_view contenu) {
  if (!ecrire(chemin, contenu))
    echecPreparation("le fichier de l'entrée " + host::paths::toNative(chemin).string() + " n'a pu être écrit");
}

void supprimer(const std::wstring& chemin) {
  boost::system::error_code ec;
  fs::remove_all(host::paths::toNative(chemin), ec);
}

void vider(const std::wstring& dossier) {
  boost::system::error_code ec;
  std::vector<fs::path> contenu;
  for (fs::directory_iterator it(host::paths::toNative(dossier), ec), fin; !ec && it != fin; it.increment(ec))
    contenu.push_back(it->path());
  for (const fs::path& chemin : contenu) fs::remove_all(chemin, ec);
}

}  // namespace fuzz
