// The names of the files of a delivery folder, as the folder set-up lists Livre and finds the
// previous versions in Origine: the input is file names separated by NUL bytes (bytes as the
// file system keeps them, in no particular encoding); a name that begins with byte 1 goes, without
// it, into Origine, the others into Livre. The files are empty. Livre is then listed by both passes
// (the frame pass opens each plan file and refuses it), the clashing names set apart, and each
// plan listed looked for in Origine; each name is also read as a plan file's name. A name the file
// system refuses (a "/", ".", "..", too long) is passed over; a folder that can take no file
// stops the harness.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "engine/dossier.h"
#include "engine/plan_construire.h"
#include "engine/plan_fichier.h"
#include "fuzz/harness.h"
#include "host/messages.h"
#include "host/paths.h"
#include "host/text.h"

namespace {

const std::wstring& dossier(const wchar_t* nom) {
  static const std::wstring livre = fuzz::dossierTemporaire() + L"Livraison/Livre/";
  static const std::wstring origine = fuzz::dossierTemporaire() + L"Livraison/Origine/";
  return nom[0] == L'L' ? livre : origine;
}

// False for a name the file system refuses; a folder that can take no file (full, read-only)
// stops the process, naming the file: the names after it would go unread.
bool creer(const std::wstring& dans, const std::string& nom) {
  const std::string chemin = host::paths::toNative(dans).string() + "/" + nom;
  const int fd = ::open(chemin.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
  if (fd < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EROFS || errno == EIO))
    fuzz::echecPreparation("le fichier de l'entrée " + chemin + " n'a pu être créé : " + std::strerror(errno));
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const wchar_t* nom : {L"Livre", L"Origine"}) {
    boost::system::error_code ec;
    boost::filesystem::create_directories(host::paths::toNative(dossier(nom)), ec);
    if (ec) fuzz::echecPreparation("création du dossier " + host::text::toUtf8(dossier(nom)) + " : " + ec.message());
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring& livre = dossier(L"Livre");
  const std::wstring& origine = dossier(L"Origine");
  fuzz::vider(livre);
  fuzz::vider(origine);
  const std::string_view entree = fuzz::octets(data, size);
  int crees = 0, nommes = 0;
  for (std::size_t debut = 0; debut < entree.size();) {
    const std::size_t fin = std::min(entree.find('\0', debut), entree.size());
    std::string nom(entree.substr(debut, fin - debut));
    debut = fin + 1;
    const bool dansOrigine = !nom.empty() && nom[0] == '\1';
    if (dansOrigine) nom.erase(0, 1);
    if (nom.empty() || nom.find('/') != std::string::npos || nom == "." || nom == "..") continue;
    crees += creer(dansOrigine ? origine : livre, nom);
    std::wstring nomPlan;
    const std::wstring lu = host::paths::fromNative(nom);
    nommes += plan_nomDepuisFichier(nomPlan, lu) == 0;
    plan_themeFichier(lu);
  }
  std::vector<verplaninfo> plans;
  dossier_listerFichiers(plans, livre, nullptr);
  dossier_listerPlans(plans, livre);
  dossier_ecarterHomonymes(plans, livre);
  std::string issue = std::to_string(crees) + " fichiers, " + std::to_string(nommes) + " noms de plan, " +
                      std::to_string(host::messages::log().size()) + " messages ;";
  for (const verplaninfo& p : plans) {
    verplanfichiers precedent;
    plan_construire(precedent, p.nomPlan, static_cast<std::int32_t>(p.type), 1, L"", origine);
    int trouves = 0;
    for (const verfichier& f : precedent.fichiers) trouves += f.existe;
    issue += " " + host::text::toUtf8(p.nomPlan) + " (" + std::to_string(p.type) + ", " + std::to_string(trouves) +
             " dans Origine)";
  }
  fuzz::issue(issue);
  host::messages::clearLog();
  return 0;
}
