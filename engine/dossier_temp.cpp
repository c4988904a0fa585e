/*
 * Copies a file into a Temp directory without following links or replacing an existing entry, and
 * keeps a list of what it made so that exactly that can be removed later. typeSansLien classifies
 * a path with symlink_status, so a link is reported as a link and not as its target.
 * dossier_repertoireReel and dossier_fichierTravailReel both build on that classification.
 * dossier_copierDansTemp appends each entry it creates to `crees`, which dossier_supprimerDeTemp
 * later removes and empties.
 */
#include "engine/dossier_temp.h"

#include <boost/filesystem/operations.hpp>

#include "host/paths.h"
#include "toolbox/stb_fichier.h"
#include "toolbox/stb_msg.h"
#include "toolbox/stb_str.h"

namespace fs = boost::filesystem;

namespace {

constexpr std::int32_t kEchec = 0x8000;
constexpr int kNomsEssayes = 100;

// The entry the path names, not followed when it is a link.
fs::file_type typeSansLien(const std::wstring& chemin) {
  // Trailing separators are dropped because a path ending in one resolves through a link, which
  // would hide the link; the size check keeps a lone "/" intact.
  std::wstring sansSeparateur = chemin;
  while (sansSeparateur.size() > 1 && (sansSeparateur.back() == L'/' || sansSeparateur.back() == L'\\'))
    sansSeparateur.pop_back();
  if (sansSeparateur.empty()) return fs::status_error;
  boost::system::error_code ec;
  const fs::file_status s = fs::symlink_status(host::paths::resolve(sansSeparateur), ec);
  // A missing entry comes back as file_not_found, not as an error, so callers can tell "nothing
  // there" apart from an unreadable status.
  if (ec && s.type() != fs::file_not_found) return fs::status_error;
  return s.type();
}

}  // namespace

bool dossier_repertoireReel(const std::wstring& repertoire) {
  return typeSansLien(repertoire) == fs::directory_file;
}

bool dossier_fichierTravailReel(const std::wstring& chemin) {
  const fs::file_type type = typeSansLien(chemin);
  return type != fs::symlink_file && type != fs::status_error;
}

std::int32_t dossier_copierDansTemp(std::vector<std::wstring>& crees, std::wstring& copie, const std::wstring& source,
                                    const std::wstring& repTemp) {
  std::wstring nom;
  stbFichier_nom(nom, source);
  stbFichier_composer(copie, repTemp, nom, L"", L"");
  if (repTemp.empty() || nom.empty() || !dossier_repertoireReel(repTemp)) return kEchec;
  std::wstring dossier;
  // With source "A.FP2" already present in Temp, the loop tries the folders Temp/A.FP2_1 up to
  // Temp/A.FP2_100 and copies into the first one it can create.
  if (typeSansLien(copie) != fs::file_not_found) {
    // A folder of its own, made here: one that exists already is never taken.
    for (int n = 1;; ++n) {
      if (n > kNomsEssayes) return kEchec;
      stbFichier_composer(dossier, repTemp, stbStr_toString(L"%s_%d", nom, n), L"", L"");
      boost::system::error_code ec;
      // create_directory returns false for a folder that already exists, so a folder appearing
      // between the check and the creation is never taken over.
      if (typeSansLien(dossier) == fs::file_not_found && fs::create_directory(host::paths::resolveForWriting(dossier), ec) && !ec)
        break;
    }
    stbFichier_composer(copie, dossier, nom, L"", L"");
  }
  if (stbFichier_copier(source, copie) != 0) {
    // Only the folder made here is removed; the copy was never recorded in `crees`.
    if (!dossier.empty()) stbFichier_supprimer(dossier);
    return kEchec;
  }
  // The copy is recorded before its folder so that dossier_supprimerDeTemp empties the folder
  // before removing it.
  crees.push_back(copie);
  if (!dossier.empty()) crees.push_back(dossier);
  return 0;
}

void dossier_supprimerDeTemp(std::vector<std::wstring>& crees) {
  for (const std::wstring& chemin : crees) stbFichier_supprimer(chemin);
  crees.clear();
}

void dossier_signalerEcritureImpossible(const std::wstring& chemin) {
  stbMsg_afficher(4, L"", stbStr_toString(L"Impossible d'\u00e9crire le fichier %s.", chemin));
}
