/*
 * Tests the stbFichier path and file functions against real files in a per-test folder under the
 * working directory. The StbFichier fixture empties the message log, recreates that folder, and
 * offers helpers that build wide paths under it (chemin), turn them back into native ones (natif),
 * and write, read or list files directly, so each result is checked against what is actually on
 * disk. Most tests are case tables run in a loop and reported through their reason string.
 * Failures are expected as 0x8000, and an empty message log shows that a failure stayed quiet.
 */
#include "toolbox/stb_fichier.h"

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include "host/fixture/file_size_limit.h"
#include "host/messages.h"
#include "host/paths.h"
#include "host/text.h"

namespace {

namespace fs = boost::filesystem;
namespace msg = host::messages;
using Liste = std::vector<std::wstring>;

// A fresh folder per test, under the tests' working directory. CI runs as root, so failures are
// provoked with the wrong kind of file, never with permission bits.
class StbFichier : public ::testing::Test {
 protected:
  // Clearing the log first lets each test require msg::log() to be empty or hold exactly its own
  // message. Removing the folder before creating it drops whatever an earlier run of the same test
  // left behind.
  void SetUp() override {
    msg::clearLog();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    racine_ = fs::absolute(fs::path("stb_fichier") / info->name());
    fs::remove_all(racine_);
    fs::create_directories(racine_);
  }

  // Wide path under the test folder, always joined with "/"; the relative part is passed as
  // written, so upper-cased names and backslashes reach the function under test unchanged.
  std::wstring chemin(const std::wstring& relatif) const {
    return host::paths::fromNative(racine_) + L"/" + relatif;
  }

  fs::path natif(const std::wstring& relatif) const { return host::paths::toNative(chemin(relatif)); }

  // Creates missing parent folders first, so a single call can lay out a nested tree such as
  // "plein/f"; the bytes are written in binary mode, unchanged.
  void ecrire(const std::wstring& relatif, const std::string& octets) const {
    fs::create_directories(natif(relatif).parent_path());
    std::ofstream(natif(relatif).string(), std::ios::binary) << octets;
  }

  // Whole file as raw bytes; a path that cannot be opened yields an empty string, because the
  // stream buffer reports end of file at once.
  std::string lire(const std::wstring& relatif) const {
    std::ifstream f(natif(relatif).string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  void dossier(const std::wstring& relatif) const { fs::create_directories(natif(relatif)); }

  // Names in a folder, to see that no temporary file was left behind.
  std::vector<std::string> contenu(const std::wstring& relatif = L"") const {
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(relatif.empty() ? racine_ : natif(relatif)))
      noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
  }

  fs::path racine_;
};

TEST_F(StbFichier, ExistenceTestsTellFilesFromFoldersAndIgnoreCase) {
  ecrire(L"Dossier/fichier.txt", "x");
  struct Case { std::wstring relatif; bool fichier, repertoire; const char* why; };
  // Each case states both expectations, so the same path is seen as a file by one function and as
  // a folder by the other, never as both.
  const Case cases[] = {
      {L"Dossier/fichier.txt", true, false, "a file"},
      {L"Dossier", false, true, "a folder"},
      {L"DOSSIER/FICHIER.TXT", true, false, "upper-cased path"},
      {L"DOSSIER", false, true, "upper-cased folder"},
      {L"Dossier\\fichier.txt", true, false, "backslash separator"},
      {L"Dossier/absent.txt", false, false, "missing"},
      {L"Dossier/fichier.txt/x", false, false, "through a regular file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stbFichier_existe(chemin(c.relatif)), c.fichier) << c.why;
    EXPECT_EQ(stbFichier_dossierExiste(chemin(c.relatif)), c.repertoire) << c.why;
  }
  // An empty path is neither a file nor a folder.
  EXPECT_FALSE(stbFichier_existe(L""));
  EXPECT_FALSE(stbFichier_dossierExiste(L""));
  EXPECT_TRUE(msg::log().empty());  // quiet failures
}

TEST_F(StbFichier, CreerDossier) {
  ecrire(L"f.txt", "x");
  dossier(L"Existant");
  struct Case { std::wstring relatif; int res; std::wstring cree; const char* why; };
  // Creating a folder that is already there succeeds. A regular file anywhere on the path makes
  // the call fail, and the file is left as it was (checked after the loop).
  const Case cases[] = {
      {L"Existant", 0, L"Existant", "already there"},
      {L"a/b/c", 0, L"a/b/c", "three missing levels"},
      {L"EXISTANT/neuf", 0, L"Existant/neuf", "into the folder found without case"},
      {L"f.txt", 0x8000, L"", "a regular file is in the way"},
      {L"f.txt/a/b", 0x8000, L"", "a path through a regular file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stbFichier_creerDossier(chemin(c.relatif)), c.res) << c.why;
    // Cases that fail have an empty cree, so they only check the result code.
    if (!c.cree.empty()) { EXPECT_TRUE(fs::is_directory(natif(c.cree))) << c.why; }
  }
  EXPECT_EQ(stbFichier_creerDossier(L""), 0x8000);
  EXPECT_TRUE(fs::is_regular_file(natif(L"f.txt")));
  EXPECT_TRUE(msg::log().empty());
}

TEST_F(StbFichier, PiecesOfAPath) {
  struct Case { std::wstring chemin, nom, dossier, tige, extension; };
  // The folder part drops the final separator unless it is the root ("/P1.dgn" gives "/"). A
  // leading point with nothing before it is all extension (".profil" gives an empty stem). A
  // trailing point gives an empty extension. A doubled separator collapses ("a//b" gives folder
  // "a").
  const Case cases[] = {
      {L"a/b/P1.V2.dgn", L"P1.V2.dgn", L"a/b", L"P1.V2", L"dgn"},  // extension from the last point
      {L"C:\\x\\y.csv", L"y.csv", L"C:\\x", L"y", L"csv"},
      {L"a\\b/c.txt", L"c.txt", L"a\\b", L"c", L"txt"},
      {L"sans", L"sans", L"", L"sans", L""},
      {L"/P1.dgn", L"P1.dgn", L"/", L"P1", L"dgn"},
      {L"dir/", L"", L"dir", L"", L""},
      {L"d/.profil", L".profil", L"d", L"", L"profil"},
      {L"d/x.", L"x.", L"d", L"x", L""},
      {L"a//b", L"b", L"a", L"b", L""},
      {L"", L"", L"", L"", L""},
  };
  for (const Case& c : cases) {
    // Outputs start as "stale" so that cases expecting an empty piece prove the output is
    // overwritten, not left as it was.
    std::wstring nom = L"stale", d = L"stale", t = L"stale", e = L"stale";
    EXPECT_EQ(stbFichier_nom(nom, c.chemin), c.nom) << c.chemin.size();
    stbFichier_decomposer(d, t, e, c.chemin);
    EXPECT_EQ(d, c.dossier) << c.nom;
    EXPECT_EQ(t, c.tige) << c.nom;
    EXPECT_EQ(e, c.extension) << c.nom;
    EXPECT_EQ(stbFichier_nomSansExtension(nom, c.chemin), c.tige);
    EXPECT_EQ(stbFichier_extension(nom, c.chemin), c.extension);
  }
}

TEST_F(StbFichier, Composer) {
  struct Case { std::wstring dossier, nom, extension, modele, resultat; const char* why; };
  // The extension is taken from the extension argument if given, else from the name, else from the
  // model. The stem comes from the name, else from the model. The folder's trailing separator, "/"
  // or "\", is replaced by a single "/".
  const Case cases[] = {
      {L"X/", L"", L"csv", L"/autre/P1.dgn", L"X/P1.csv", "no doubled separator, model stem, point added"},
      {L"X\\", L"", L"csv", L"/autre/P1.dgn", L"X/P1.csv", "a backslash ending too"},
      {L"", L"Trace.txt", L"", L"", L"Trace.txt", "no folder, the name's own extension"},
      {L"R", L"Trace.txt", L"", L"", L"R/Trace.txt", "separator inserted"},
      {L"R", L"B", L".csv", L"", L"R/B.csv", "extension with its point"},
      {L"R", L"Bilan.txt", L"csv", L"", L"R/Bilan.csv", "the extension argument wins"},
      {L"", L"", L"", L"/d/P1.dgn", L"/d/P1.dgn", "everything from the model"},
      {L"R", L"Bilan", L"", L"/d/P1.dgn", L"R/Bilan.dgn", "model extension"},
      {L"/", L"f", L"txt", L"", L"/f.txt", "the root keeps its separator"},
      {L"", L"", L"", L"", L"", "nothing"},
  };
  for (const Case& c : cases) {
    std::wstring sortie = L"stale";
    EXPECT_EQ(stbFichier_composer(sortie, c.dossier, c.nom, c.extension, c.modele), c.resultat) << c.why;
  }
}

TEST_F(StbFichier, CheminTemporaire) {
  // TMPDIR is pointed at the test folder and restored at the end, so the function's result can be
  // predicted exactly.
  const char* ancien = std::getenv("TMPDIR");
  const std::string garde = ancien ? ancien : "";
  ::setenv("TMPDIR", racine_.string().c_str(), 1);
  std::wstring sortie;
  // With an empty name the result is the temporary folder itself, with no trailing separator.
  EXPECT_EQ(stbFichier_cheminTemporaire(sortie, L""), 0);
  EXPECT_EQ(sortie, host::paths::fromNative(racine_));
  EXPECT_EQ(stbFichier_cheminTemporaire(sortie, L"x.tmp"), 0);
  EXPECT_EQ(sortie, host::paths::fromNative(racine_) + L"/x.tmp");
  EXPECT_TRUE(msg::log().empty());

  ecrire(L"fichier", "x");  // not a directory: the temporary directory is unusable
  ::setenv("TMPDIR", natif(L"fichier").string().c_str(), 1);
  // When the folder cannot be used, the output is emptied and one MessageList entry is logged,
  // unlike the quiet failures elsewhere in this file.
  EXPECT_EQ(stbFichier_cheminTemporaire(sortie, L"x.tmp"), 0x8000);
  EXPECT_EQ(sortie, L"");
  const auto log = msg::log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].kind, msg::Kind::MessageList);
  EXPECT_EQ(log[0].brief, L"Impossible de cr\u00e9er un fichier dans le r\u00e9pertoire temporaire.");
  if (ancien) ::setenv("TMPDIR", garde.c_str(), 1); else ::unsetenv("TMPDIR");
}

TEST_F(StbFichier, CopierReplacesTheTargetOnlyWithACompleteCopy) {
  struct Case { std::wstring source, cible; int res; std::string cibleApres; const char* why; };
  // A failing case keeps the old target: absent source, source and target the same file (even
  // through another case), a folder as source. A non-empty folder, a missing folder or a regular
  // file in the way as target also fails.
  const Case cases[] = {
      {L"src.txt", L"neuf.txt", 0, "source", "new target"},
      {L"src.txt", L"cible.txt", 0, "source", "existing target replaced"},
      {L"SRC.TXT", L"cible.txt", 0, "source", "source found without case"},
      {L"absent.txt", L"cible.txt", 0x8000, "ancienne", "missing source keeps the target"},
      {L"cible.txt", L"cible.txt", 0x8000, "ancienne", "onto itself"},
      {L"CIBLE.TXT", L"cible.txt", 0x8000, "ancienne", "onto itself through another case"},
      {L"rep", L"cible.txt", 0x8000, "ancienne", "a folder as source"},
      {L"src.txt", L"plein", 0x8000, "", "a non-empty folder as target"},
      {L"src.txt", L"manque/x.txt", 0x8000, "", "target folder missing"},
      {L"src.txt", L"src.txt/x.txt", 0x8000, "", "target through a regular file"},
  };
  for (const Case& c : cases) {
    // The tree is rebuilt for every case, because a successful case replaces cible.txt.
    fs::remove_all(racine_);
    ecrire(L"src.txt", "source");
    ecrire(L"cible.txt", "ancienne");
    ecrire(L"plein/f", "f");
    dossier(L"rep");
    const auto avant = contenu();
    EXPECT_EQ(stbFichier_copier(chemin(c.source), chemin(c.cible)), c.res) << c.why;
    if (!c.cibleApres.empty()) { EXPECT_EQ(lire(c.cible), c.cibleApres) << c.why; }
    // On failure the folder listing must match the one taken before the call, so no temporary copy
    // may remain beside the target.
    if (c.res != 0) { EXPECT_EQ(contenu(), avant) << c.why << ": nothing left behind"; }
    EXPECT_EQ(lire(L"src.txt"), "source") << c.why;
  }
  EXPECT_TRUE(fs::is_regular_file(natif(L"plein/f")));
  EXPECT_TRUE(msg::log().empty());  // mode -1 by default
}

// A file written whole beside its target and put in its place, as the drawings are; a target
// that cannot be replaced is left as it was, without the temporary file.
TEST_F(StbFichier, ProvisoireRemplaceLaCibleOuDisparait) {
  ecrire(L"Rep/cible.dgn", "ancienne");
  ecrire(L"plein/f", "f");
  // The temporary path is built beside the target as found on disk ("Rep"), not beside the
  // upper-cased spelling given.
  const std::wstring provisoire = stbFichier_cheminProvisoire(chemin(L"REP/cible.dgn"));
  const fs::path natifProvisoire = host::paths::toNative(provisoire);
  EXPECT_EQ(natifProvisoire.parent_path(), natif(L"Rep")) << "beside the file found without case";
  EXPECT_TRUE(host::paths::isTemporaryName(natifProvisoire.filename().string()));
  std::ofstream(natifProvisoire.string(), std::ios::binary) << "nouvelle";
  // Until remplacer runs, the target still holds its old bytes.
  EXPECT_EQ(lire(L"Rep/cible.dgn"), "ancienne");
  EXPECT_EQ(stbFichier_remplacer(provisoire, chemin(L"REP/cible.dgn")), 0);
  EXPECT_EQ(lire(L"Rep/cible.dgn"), "nouvelle");
  EXPECT_EQ(contenu(L"Rep"), std::vector<std::string>{"cible.dgn"});

  const std::wstring refuse = stbFichier_cheminProvisoire(chemin(L"plein"));
  std::ofstream(host::paths::toNative(refuse).string(), std::ios::binary) << "nouvelle";
  // A non-empty folder cannot be replaced. The call fails, and the temporary file written at 228
  // is gone from the listing, while the folder keeps its content.
  EXPECT_EQ(stbFichier_remplacer(refuse, chemin(L"plein")), 0x8000);
  EXPECT_EQ(contenu(), (std::vector<std::string>{"Rep", "plein"}));
  EXPECT_EQ(lire(L"plein/f"), "f");
  EXPECT_EQ(stbFichier_cheminProvisoire(L""), L"");
  EXPECT_EQ(stbFichier_remplacer(L"", chemin(L"Rep/cible.dgn")), 0x8000);
  EXPECT_TRUE(msg::log().empty());
}

// Two paths are compared as the files they reach, not as text.
TEST_F(StbFichier, MemeFichierComparesTheFilesReached) {
  ecrire(L"Rep/a.dgn", "a");
  ecrire(L"Rep/b.dgn", "a");
  fs::create_symlink(natif(L"Rep/a.dgn"), natif(L"lien.dgn"));
  // Relative to the working directory, so the same file is reached by a path that differs as text.
  // The assertion after it makes sure the path really is relative.
  const std::wstring relatif =
      host::paths::fromNative(fs::relative(natif(L"Rep/a.dgn"), fs::current_path()));
  ASSERT_NE(relatif.front(), L'/');
  struct Cas {
    std::wstring a, b;
    bool meme;
    const char* pourquoi;
  };
  const Cas cas[] = {
      {chemin(L"Rep/a.dgn"), chemin(L"Rep/a.dgn"), true, "the same text"},
      {relatif, chemin(L"Rep/a.dgn"), true, "relative and absolute"},
      {chemin(L"rep/A.DGN"), chemin(L"Rep/a.dgn"), true, "another case"},
      {chemin(L"Rep/../Rep/./a.dgn"), chemin(L"Rep/a.dgn"), true, "not normalised"},
      {chemin(L"lien.dgn"), chemin(L"Rep/a.dgn"), true, "through a link"},
      {chemin(L"Rep/b.dgn"), chemin(L"Rep/a.dgn"), false, "another file of the same bytes"},
      {chemin(L"Rep/c.dgn"), chemin(L"Rep/c.dgn"), false, "a file that does not exist"},
      {L"", L"", false, "empty paths"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(stbFichier_memeFichier(c.a, c.b), c.meme) << c.pourquoi;
    // Each pair is also tried in reverse, so the comparison must not depend on argument order.
    EXPECT_EQ(stbFichier_memeFichier(c.b, c.a), c.meme) << c.pourquoi;
  }
}

// A target on another file system (the tmpfs of /dev/shm beside the tests' folder): the kernel's
// copy may refuse across file systems, the plain copy does it, still through a renamed temporary.
TEST_F(StbFichier, CopierReachesAnotherFileSystem) {
  boost::system::error_code ec;
  // Each % in the pattern becomes a random character, so parallel or repeated runs get separate
  // folders.
  const fs::path autre = fs::path("/dev/shm") / fs::unique_path("stb_fichier_%%%%%%%%");
  if (!fs::create_directory(autre, ec) || ec) GTEST_SKIP() << "no tmpfs at /dev/shm to copy to";
  // Removes the /dev/shm folder when the test ends, including after an ASSERT return or a skip,
  // because it lies outside the test folder that SetUp cleans.
  struct Nettoyage {
    fs::path p;
    ~Nettoyage() {
      boost::system::error_code ignore;
      fs::remove_all(p, ignore);
    }
  } nettoyage{autre};
  struct stat a {}, b {};
  // Skips unless the two folders have different device numbers, as the test only means something
  // across file systems.
  if (::stat(racine_.c_str(), &a) != 0 || ::stat(autre.c_str(), &b) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "/dev/shm is on the tests' file system";
  ecrire(L"source.dgn", std::string(100000, 'p'));
  const std::wstring cible = host::paths::fromNative(autre / "Emprises.dgn");
  ASSERT_EQ(stbFichier_copier(chemin(L"source.dgn"), cible), 0);
  std::ifstream f((autre / "Emprises.dgn").string(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), std::string(100000, 'p'));
  std::vector<std::string> noms;
  // Only the target may remain in the other file system's folder, so the temporary used there was
  // renamed, not left behind.
  for (const auto& e : fs::directory_iterator(autre)) noms.push_back(e.path().filename().string());
  EXPECT_EQ(noms, std::vector<std::string>{"Emprises.dgn"});
  // and back from it
  ASSERT_EQ(stbFichier_copier(cible, chemin(L"retour.dgn")), 0);
  EXPECT_EQ(lire(L"retour.dgn"), std::string(100000, 'p'));
}

// Names of legal length can be written: the temporary name stays within the name limit.
TEST_F(StbFichier, NamesOfLegalLengthCanBeWritten) {
  // Name length in bytes. For 255 the plain name has 251 'n' plus ".csv". The accented name has
  // 123 characters of two UTF-8 bytes each, plus ".csv", giving 250 bytes. The copy's name, "c"
  // replacing the first character, has the same byte length as the name it comes from.
  for (const std::size_t longueur : {200u, 241u, 250u, 255u}) {
    const std::wstring nom = std::wstring(longueur - 4, L'n') + L".csv";
    const std::wstring accentue = std::wstring(longueur / 2 - 4, L'\u00e9') + L".csv";  // two bytes each
    for (const std::wstring& n : {nom, accentue}) {
      EXPECT_EQ(stbFichier_ecrireLignes(chemin(n), {L"a"}), 0) << longueur;
      EXPECT_EQ(stbFichier_copier(chemin(n), chemin(L"c" + n.substr(1))), 0) << longueur;
      EXPECT_EQ(lire(L"c" + n.substr(1)), "a\n") << longueur;
    }
  }
  // After every write and copy, no file in the folder may carry a temporary name.
  for (const std::string& nom : contenu()) EXPECT_FALSE(host::paths::isTemporaryName(nom)) << nom;
}

// A file without any write bit is not replaced by a write.
TEST_F(StbFichier, EcrireLignesLeavesAReadOnlyFileAsItWas) {
  ecrire(L"lu.csv", "garde\n");
  // No write bit for anyone. The check after the write also requires these permission bits to be
  // unchanged.
  fs::permissions(natif(L"lu.csv"), fs::owner_read | fs::group_read | fs::others_read);
  EXPECT_EQ(stbFichier_ecrireLignes(chemin(L"lu.csv"), {L"nouveau"}), 0x8000);
  EXPECT_EQ(lire(L"lu.csv"), "garde\n");
  EXPECT_EQ(fs::status(natif(L"lu.csv")).permissions() & fs::all_all, fs::owner_read | fs::group_read | fs::others_read);
  EXPECT_EQ(contenu(), std::vector<std::string>{"lu.csv"});
  // Gives the owner full rights again once the checks are done.
  fs::permissions(natif(L"lu.csv"), fs::owner_all);
}

TEST_F(StbFichier, CopierShowsItsMessageInTheModeAsked) {
  // The trailing 5 is the display mode. With it, the failure shows up as a MessageBox entry, while
  // the default mode logs nothing (see 209).
  EXPECT_EQ(stbFichier_copier(chemin(L"absent"), chemin(L"b"), 5), 0x8000);
  const auto log = msg::log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].kind, msg::Kind::MessageBox);
  EXPECT_EQ(log[0].brief, L"Impossible de copier le fichier " + chemin(L"absent") + L" en " + chemin(L"b") + L".");
}

// A read-only copy of a previous version is made writable again: the owner's write bit only.
TEST_F(StbFichier, AttributsNormauxGivesTheOwnerTheWriteBit) {
  ecrire(L"Lu.dgn", "x");
  // The group's read bit is kept, so the check at 335 shows that only the owner's write bit is
  // added.
  fs::permissions(natif(L"Lu.dgn"), fs::owner_read | fs::group_read);
  ASSERT_TRUE(stbFichier_lectureSeule(chemin(L"Lu.dgn")));
  EXPECT_EQ(stbFichier_attributsNormaux(chemin(L"LU.DGN")), 0);  // found without case
  EXPECT_FALSE(stbFichier_lectureSeule(chemin(L"Lu.dgn")));
  EXPECT_EQ(fs::status(natif(L"Lu.dgn")).permissions() & fs::all_all, fs::owner_read | fs::owner_write | fs::group_read);
  // Calling it again on a file that is already writable still succeeds.
  EXPECT_EQ(stbFichier_attributsNormaux(chemin(L"Lu.dgn")), 0);  // already writable
  dossier(L"Dossier");
  EXPECT_EQ(stbFichier_attributsNormaux(chemin(L"Dossier")), 0x8000);
  EXPECT_EQ(stbFichier_attributsNormaux(chemin(L"absent")), 0x8000);
  EXPECT_EQ(stbFichier_attributsNormaux(L""), 0x8000);
}

TEST_F(StbFichier, Supprimer) {
  ecrire(L"a.txt", "a");
  ecrire(L"Plein/f", "f");
  dossier(L"vide");
  EXPECT_EQ(stbFichier_supprimer(chemin(L"a.txt")), 0);
  EXPECT_FALSE(fs::exists(natif(L"a.txt")));
  // Deleting a file that is already gone returns 0.
  EXPECT_EQ(stbFichier_supprimer(chemin(L"a.txt")), 0);  // missing is no failure
  EXPECT_EQ(stbFichier_supprimer(chemin(L"PLEIN/F")), 0);
  EXPECT_FALSE(fs::exists(natif(L"Plein/f")));
  ecrire(L"Plein/g", "g");
  // A non-empty folder is refused, while an empty one is deleted (355).
  EXPECT_EQ(stbFichier_supprimer(chemin(L"Plein")), 0x8000);  // a non-empty folder stays
  EXPECT_TRUE(fs::exists(natif(L"Plein/g")));
  EXPECT_EQ(stbFichier_supprimer(chemin(L"vide")), 0);
  EXPECT_TRUE(msg::log().empty());
}

TEST_F(StbFichier, ListerKeepsWholeNameMatchesOfRegularFilesInNameOrder) {
  // Lower- and upper-case initials, plus a ".bak" name that the mask would match if it were only a
  // prefix.
  for (const wchar_t* f : {L"P1_Erreurs.csv", L"p2_Erreurs.csv", L"P1_Erreurs.csv.bak", L"B.dgn", L"a.txt"})
    ecrire(std::wstring(L"Livre/") + f, "x");
  dossier(L"Livre/Sous_Erreurs.csv");  // a folder is never listed
  ecrire(L"Livre/Sous_Erreurs.csv/P3_Erreurs.csv", "x");
  ecrire(L"fichier", "x");
  // Expected paths use the folder's spelling on disk, "Livre", even where the call asks for
  // "LIVRE".
  const std::wstring d = chemin(L"Livre") + L"/";
  struct Case { std::wstring dossier, masque; Liste attendu; const char* why; };
  const Case cases[] = {
      {chemin(L"Livre"), L"*_Erreurs.csv", {d + L"P1_Erreurs.csv", d + L"p2_Erreurs.csv"}, "mask, whole name"},
      {chemin(L"Livre"), L"",
       {d + L"a.txt", d + L"B.dgn", d + L"P1_Erreurs.csv", d + L"P1_Erreurs.csv.bak", d + L"p2_Erreurs.csv"},
       "every file, ordered on upper-cased names"},
      {chemin(L"LIVRE"), L"?.dgn", {d + L"B.dgn"}, "folder found without case"},
      {chemin(L"Livre"), L"*.DGN", {}, "the mask keeps case"},
      {chemin(L"Livre"), L"a{", {}, "a mask that is no valid pattern"},
      {chemin(L"absent"), L"*", {}, "missing folder"},
      {chemin(L"fichier"), L"*", {}, "a file as folder"},
  };
  for (const Case& c : cases) {
    Liste sortie{L"stale"};
    EXPECT_EQ(stbFichier_lister(sortie, c.dossier, c.masque), c.attendu) << c.why;
  }
}

// A delivered name never makes a listed path name a file outside the folder: overlong UTF-8
// forms of "/" or of a null character are no characters, and a "\" in a Linux name is no
// separator. Every listed path names the entry listed.
TEST_F(StbFichier, ListerNeverNamesAFileOutsideTheFolder) {
  ecrire(L"x.dgn", "dehors");
  const std::string livre = natif(L"A/Livre").string();
  fs::create_directories(livre);
  // Raw byte names written straight to the native folder, bypassing the wide-path helpers, so the
  // function meets them exactly as stored.
  const std::string noms[] = {"..\xE0\x80\xAF..\xE0\x80\xAFx.dgn", "..\\..\\x.dgn", "a\xE0\x80\x80" "b.dgn",
                              "\xC0\xAFy.dgn", "ok.dgn"};
  for (const std::string& n : noms) std::ofstream(livre + "/" + n, std::ios::binary) << "dedans";
  Liste liste;
  stbFichier_lister(liste, chemin(L"A/Livre"), L"*.dgn");
  // Four of the five names are listed; the name with "\" is the one left out.
  EXPECT_EQ(liste.size(), 4u) << "the name with \"\\\" cannot be listed as itself";
  for (const std::wstring& p : liste) {
    // Past the folder prefix no "/" may appear, and no backslash or null character anywhere, so
    // each listed path stays a single entry inside Livre.
    EXPECT_EQ(p.find(L'/', chemin(L"A/Livre/").size()), std::wstring::npos);
    EXPECT_EQ(p.find(L'\\'), std::wstring::npos);
    EXPECT_EQ(p.find(L'\0'), std::wstring::npos);
    // Opening each listed path must give "dedans", the content of the files inside, never "dehors"
    // from x.dgn outside.
    std::ifstream f(host::paths::resolve(p).string(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "dedans") << host::paths::resolve(p).string();
  }
  // Overlong sequences decode as one character per byte rather than as a single character, while
  // well-formed shortest sequences still decode normally (406).
  EXPECT_EQ(host::text::fromUtf8("\xE0\x80\xAF"), L"\u00E0\u0080\u00AF");
  EXPECT_EQ(host::text::fromUtf8("\xF0\x80\x80\xAF"), L"\u00F0\u0080\u0080\u00AF");
  EXPECT_EQ(host::text::fromUtf8("\xE2\x82\xAC\xF0\x9F\x98\x80"), L"\u20AC\U0001F600") << "shortest forms stay";
}

TEST_F(StbFichier, LireLignesDecodesLatin1AndAcceptsBothLineEnds) {
  struct Case { std::string octets; Liste lignes; const char* why; };
  // A final line end adds no empty entry, an empty file has no lines, and each byte becomes the
  // character of the same value.
  const Case cases[] = {
      {"a\nb\n", {L"a", L"b"}, "no empty entry after the final line end"},
      {"a\r\nb", {L"a", L"b"}, "CR LF, last line without line end"},
      {"", {}, "empty file"},
      {"\n", {L""}, "one empty line"},
      {"x\xe9\xff\n", {L"x\u00e9\u00ff"}, "ISO 8859-1"},
      {std::string("\0\x01\x80\r\r\n", 6), {std::wstring(L"\0\x01\x80\r", 4)}, "binary bytes, one CR dropped"},
  };
  for (const Case& c : cases) {
    ecrire(L"f.txt", c.octets);
    Liste sortie{L"stale"};
    // The file is written as "f.txt" and read as "F.TXT", so every case also checks that the name
    // is found without regard to case.
    EXPECT_EQ(stbFichier_lireLignes(sortie, chemin(L"F.TXT")), c.lignes) << c.why;
  }
  dossier(L"rep");
  Liste sortie{L"stale"};
  // A missing file or a folder gives an empty list; the "stale" entry is cleared.
  EXPECT_TRUE(stbFichier_lireLignes(sortie, chemin(L"absent")).empty());
  EXPECT_TRUE(stbFichier_lireLignes(sortie, chemin(L"rep")).empty());
}

TEST_F(StbFichier, EcrireLignesWritesLatin1ThroughARename) {
  dossier(L"Rapport");
  // U+0152 has no ISO 8859-1 byte and is written as "_". The empty last line still gets its own
  // line end.
  const Liste lignes{L"\u0152uvre", L"\u00e9t\u00e9;1", L""};
  EXPECT_EQ(stbFichier_ecrireLignes(chemin(L"RAPPORT/out.csv"), lignes), 0);  // into the folder found
  EXPECT_EQ(lire(L"Rapport/out.csv"), "_uvre\n\xe9t\xe9;1\n\n");
  Liste relues;
  EXPECT_EQ(stbFichier_lireLignes(relues, chemin(L"Rapport/out.csv")), (Liste{L"_uvre", L"\u00e9t\u00e9;1", L""}));
  // A second write to the same file under another case replaces the content and leaves no
  // temporary file beside it.
  EXPECT_EQ(stbFichier_ecrireLignes(chemin(L"RAPPORT/OUT.CSV"), {L"court"}), 0);  // the same file
  EXPECT_EQ(lire(L"Rapport/out.csv"), "court\n");  // replaced, not appended
  EXPECT_EQ(contenu(L"Rapport"), std::vector<std::string>{"out.csv"});

  ecrire(L"plein/f", "f");
  ecrire(L"fichier", "x");
  // Each target fails without touching what is there: a non-empty folder, a missing parent folder,
  // a path through a regular file.
  for (const wchar_t* cible : {L"plein", L"manque/out.csv", L"fichier/out.csv"})
    EXPECT_EQ(stbFichier_ecrireLignes(chemin(cible), lignes), 0x8000) << cible;
  EXPECT_EQ(contenu(L"plein"), std::vector<std::string>{"f"});
  EXPECT_EQ(lire(L"fichier"), "x");
}

// The lines given one at a time are written as they come; a write cut short, by its producer
// failing or by the file-size limit, leaves the previous file whole and no temporary file.
TEST_F(StbFichier, EcrireLignesProduitesCutShortLeavesThePreviousFileWhole) {
  const std::wstring longue(100, L'x');
  int n = 0;
  const auto produire = [&](int lignes) {
    n = 0;
    return [&, lignes](std::wstring& ligne) {
      if (n == lignes) return false;
      ligne = ++n == 3 ? L"\u00e9" : longue;
      return true;
    };
  };
  // Five lines are written: x, x, the accented line, x, x, each followed by a line end, as the
  // expected string spells out.
  EXPECT_EQ(stbFichier_ecrireLignesProduites(chemin(L"out.csv"), produire(5)), 0);
  const std::string x(100, 'x');
  EXPECT_EQ(lire(L"out.csv"), x + "\n" + x + "\n\xe9\n" + x + "\n" + x + "\n");

  ecrire(L"out.csv", "ancien\n");
  // Never stops on its own; after 1000 lines it throws. The call below must turn this into the
  // 0x8000 result, not let the exception escape.
  const std::function<bool(std::wstring&)> leve = [&](std::wstring& ligne) {
    if (++n > 1000) throw std::runtime_error("plus de ligne");
    ligne = longue;
    return true;
  };
  n = 0;
  EXPECT_EQ(stbFichier_ecrireLignesProduites(chemin(L"out.csv"), leve), 0x8000);
  {
    // Writes past 4 KB fail.
    const host::fixture::FileSizeLimit limite(4096);
    // 1000 lines of 101 bytes each, about 101 KB, go far beyond the 4096-byte limit, so the write
    // is cut short. The limit object's lifetime ends with the block, before the file is read
    // again.
    ASSERT_TRUE(limite.set());
    EXPECT_EQ(stbFichier_ecrireLignesProduites(chemin(L"out.csv"), produire(1000)), 0x8000);
  }
  // Both cut-short writes leave the earlier "ancien" content whole, and no temporary file is left
  // in the folder.
  EXPECT_EQ(lire(L"out.csv"), "ancien\n");
  EXPECT_EQ(contenu(), std::vector<std::string>{"out.csv"});
}

TEST_F(StbFichier, AjouterLigneCreatesOrAppends) {
  // The first call creates the file. The second call, under another case, appends to the same
  // file, and U+0152 is written as "_".
  EXPECT_EQ(stbFichier_ajouterLigne(chemin(L"Trace.txt"), L"D\u00e9but. 10:00:00"), 0);
  EXPECT_EQ(stbFichier_ajouterLigne(chemin(L"TRACE.TXT"), L"\u0152"), 0);
  EXPECT_EQ(lire(L"Trace.txt"), "D\xe9" "but. 10:00:00\n_\n");  // upper-cased name reaches the same file
  ecrire(L"fichier", "x");
  dossier(L"rep");
  // A folder as target, a path through a regular file and a missing parent folder all fail.
  EXPECT_EQ(stbFichier_ajouterLigne(chemin(L"rep"), L"x"), 0x8000);
  EXPECT_EQ(stbFichier_ajouterLigne(chemin(L"fichier/x"), L"x"), 0x8000);
  EXPECT_EQ(stbFichier_ajouterLigne(chemin(L"manque/x"), L"x"), 0x8000);
}

TEST_F(StbFichier, DateModificationInLocalTime) {
  ecrire(L"f.dgn", "x");
  std::tm local{};
  // tm_year counts years from 1900 and tm_mon months from zero; with tm_mday these fields make the
  // day/month/year string expected below. tm_isdst of -1 lets mktime decide on summer time, so the
  // local time read back is the one set.
  local.tm_year = 121;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 10;
  local.tm_min = 20;
  local.tm_sec = 30;
  local.tm_isdst = -1;
  fs::last_write_time(natif(L"f.dgn"), std::mktime(&local));
  std::wstring date = L"stale", heure = L"stale";
  EXPECT_EQ(stbFichier_dateModification(&date, &heure, 0, chemin(L"F.DGN")), 0);
  EXPECT_EQ(date, L"05/03/2021");
  EXPECT_EQ(heure, L"10:20:30");
  // Either output may be null; the call still succeeds.
  EXPECT_EQ(stbFichier_dateModification(nullptr, &heure, 0, chemin(L"f.dgn")), 0);
  EXPECT_EQ(stbFichier_dateModification(nullptr, nullptr, 0, chemin(L"f.dgn")), 0);
  dossier(L"rep");
  for (const wchar_t* p : {L"absent", L"rep"}) {
    date = heure = L"stale";
    // On failure (a missing file or a folder), both outputs are emptied, not left "stale".
    EXPECT_EQ(stbFichier_dateModification(&date, &heure, 0, chemin(p)), 0x8000) << p;
    EXPECT_EQ(date, L"");
    EXPECT_EQ(heure, L"");
  }
}

TEST_F(StbFichier, EmptyPathsAndPathsWithANullCharacterNameNothing) {
  ecrire(L"f.txt", "garde");
  dossier(L"rep");
  // A path cut short at its null character would reach f.txt or rep, so every call must refuse the
  // whole wide string instead of truncating it.
  const std::wstring tronque = chemin(L"f.txt") + std::wstring(1, L'\0') + L"x";  // would reach f.txt
  const std::wstring dossierTronque = chemin(L"rep") + std::wstring(1, L'\0');
  for (const std::wstring& p : {std::wstring(), tronque, dossierTronque}) {
    Liste sortie{L"stale"};
    std::wstring date = L"stale";
    EXPECT_FALSE(stbFichier_existe(p));
    EXPECT_FALSE(stbFichier_dossierExiste(p));
    EXPECT_EQ(stbFichier_creerDossier(p), 0x8000);
    EXPECT_EQ(stbFichier_ecrireLignes(p, {L"x"}), 0x8000);
    EXPECT_EQ(stbFichier_ajouterLigne(p, L"x"), 0x8000);
    EXPECT_EQ(stbFichier_copier(chemin(L"f.txt"), p), 0x8000);
    EXPECT_EQ(stbFichier_copier(p, chemin(L"neuf")), 0x8000);
    EXPECT_TRUE(stbFichier_lireLignes(sortie, p).empty());
    EXPECT_TRUE(stbFichier_lister(sortie, p, L"").empty());
    EXPECT_EQ(stbFichier_dateModification(&date, nullptr, 0, p), 0x8000);
    EXPECT_EQ(date, L"");
  }
  // An empty path counts as nothing to delete and returns 0, while the truncated paths fail.
  EXPECT_EQ(stbFichier_supprimer(L""), 0);
  EXPECT_EQ(stbFichier_supprimer(tronque), 0x8000);
  EXPECT_EQ(stbFichier_supprimer(dossierTronque), 0x8000);
  EXPECT_EQ(lire(L"f.txt"), "garde");
  EXPECT_TRUE(fs::is_directory(natif(L"rep")));
  // Nothing was created, changed or deleted by any of the calls above.
  EXPECT_EQ(contenu(), (std::vector<std::string>{"f.txt", "rep"}));
}

}  // namespace
