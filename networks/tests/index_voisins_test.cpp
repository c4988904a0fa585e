// The request's index of neighbours: a list of plans verified with it gives every row it gives
// without it (clean neighbours, a neighbour gone or changed between two plans, neighbours in other
// systems, read in their declared system with nothing written, three-file plans on their grid
// cells), a neighbour bordering several plans of the list is read once, and not at all when it
// was verified before them, what the index keeps of a neighbour is a small extract of its file,
// and the index closes what it opened.
#include "networks/index_voisins.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/fixture/plan_fixture_generes.h"
#include "engine/fixture/plan_fixture_niveaux.h"
#include "host/config.h"
#include "host/model_ref.h"

#include "host/fixture/file_size_limit.h"
#include "engine/fixture/livraison_fixture.h"
#include "networks/tests/harnais_dossier_reseau.h"
#include "toolbox/stb_dgn.h"

namespace {

namespace pf = plan_fixture;
namespace fs = std::filesystem;

const std::wstring kPlan = L"44010450.109";
const std::wstring kVoisin = L"44020450.109";

// Every field of a finding the reports write.
std::string ligne(const vererreur& e) {
  std::wostringstream s;
  s << std::wstring(e.fichier) << L';' << e.code << L';' << std::wstring(e.message) << L';' << e.complement << L';'
    << e.niveau << L';' << e.idElement << L';' << e.extra << L';' << e.aPosition << L';' << e.position.x << L','
    << e.position.y << L',' << e.position.z << L';' << std::wstring(e.objet) << L';' << e.uorParMaitre;
  const std::wstring w = s.str();
  return {w.begin(), w.end()};
}

class IndexVoisins : public harnais::DossierReseau {
 protected:
  // Called before the plan of rank i of the list is verified.
  using Avant = std::function<void(std::size_t)>;

  struct Resultat {
    std::vector<std::vector<std::string>> lignes;  // per plan of the list
    std::vector<std::int32_t> statuts;
    std::uint64_t lectures = 0;
  };

  // The plans verified in turn through the per-plan driver with one folder record, with or
  // without the index, the cache of loaded files emptied before each plan (as a large folder
  // overflows it). With `tours`, the index is told the list and the end of each plan's turn, as
  // the list verification tells it, and the cache is left to its budget. Afterwards no work file
  // is open and Temp is as it was.
  Resultat verifierListe(const std::vector<std::wstring>& noms, bool index, const Avant& avant = {},
                         bool tours = false) {
    if (!contexte_.initialise) initialiser();
    const std::set<std::string> tempAvant = nomsTemp();
    contexte_.voisins = index ? voisin_nouvelIndex(tours ? noms : std::vector<std::wstring>{}) : nullptr;
    Resultat r;
    for (std::size_t i = 0; i < noms.size(); ++i) {
      if (avant) avant(i);
      verplan plan;
      for (const verplan& p : dossier_.plans)
        if (p.nom == noms[i]) plan = p;
      EXPECT_EQ(plan.nom, noms[i]) << "plan not listed";
      if (!tours) host::forgetLoadedDesignFiles();
      const std::uint64_t lues = host::designFileLoads().reads;
      plan_verifier(plan, 1, contexte_, 0);
      if (tours && contexte_.voisins) contexte_.voisins->tourTermine(plan.nom);
      r.lectures += host::designFileLoads().reads - lues;
      r.statuts.push_back(plan.statuts[0]);
      r.lignes.emplace_back();
      for (const vererreur& e : plan.erreurs) r.lignes.back().push_back(ligne(e));
    }
    if (contexte_.voisins) {
      EXPECT_TRUE(contexte_.voisins->gardes.empty()) << "a file kept past its turn";
    }
    contexte_.voisins.reset();
    EXPECT_EQ(host::openWorkFileCount(), 0u) << "a work file was left open";
    EXPECT_EQ(nomsTemp(), tempAvant) << "Temp holds other files than before";
    return r;
  }

  // The list verified without and then with the index: the same rows and results.
  Resultat deuxFois(const std::vector<std::wstring>& noms, const Avant& avant = {}, bool tours = false) {
    const Resultat sans = verifierListe(noms, false, avant, tours);
    const Resultat avec = verifierListe(noms, true, avant, tours);
    EXPECT_EQ(avec.lignes, sans.lignes);
    EXPECT_EQ(avec.statuts, sans.statuts);
    return sans;
  }

  void deposerVoisin(const pf::VoisinUnique& voisin) { deposer(voisin.construit.fichier, livre(), kVoisin); }

  // The plan and its Lambert CC47 neighbour written in Livre; the neighbour as written, and the
  // same with its first cable's continuation abandoned (a change on disk).
  std::pair<pf::VoisinUnique, pf::VoisinUnique> deposerPlanEtVoisin() {
    deposer(pf::construire(description_).fichier, livre(), kPlan);
    const pf::VoisinUnique voisin = pf::voisinEstUnique(description_, L"C47", L"RGF93.CC47");
    pf::VoisinUnique change = voisin;
    pf::abandonnerContinuation(change, 0);
    deposerVoisin(voisin);
    return {voisin, change};
  }

  const pf::PlanUnique description_ = pf::planReseau();
};

TEST_F(IndexVoisins, OneFilePlansGiveTheSameRowsWithTheIndex) {
  const struct {
    const char* pourquoi;
    const wchar_t* projection;
    const wchar_t* systeme;
  } cas[] = {
      {"the plan's projection", L"C47", L"RGF93.CC47"},
      {"declared C47, carrying Lambert 93: read in C47", L"C47", L"IGN-RGF93"},
      {"Lambert 93 carrying its system", L"L93", L"IGN-RGF93"},
      {"Lambert 93 carrying none: read in Lambert 93", L"L93", L""},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.pourquoi);
    SetUp();
    deposer(pf::construire(description_).fichier, livre(), kPlan);
    deposerVoisin(pf::voisinEstUnique(description_, k.projection, k.systeme));
    const Resultat r = deuxFois({kPlan, kVoisin, kPlan});
    EXPECT_EQ(r.lignes[0], r.lignes[2]) << "the plan verified again";
    TearDown();
  }
}

// The neighbour removed, or changed on disk, after the plan's first verification: the second
// one sees what is on disk then.
TEST_F(IndexVoisins, ANeighbourGoneOrChangedBetweenTwoPlans) {
  for (const bool supprime : {true, false}) {
    SCOPED_TRACE(supprime ? "neighbour gone" : "neighbour changed");
    SetUp();
    const auto [voisin, change] = deposerPlanEtVoisin();
    const Resultat r = deuxFois({kPlan, kPlan}, [&](std::size_t i) {
      if (i == 0) deposerVoisin(voisin);
      else if (supprime) fs::remove(livre() / kVoisin);
      else deposerVoisin(change);
    });
    EXPECT_NE(r.lignes[0], r.lignes[1]) << "the second verification met another neighbour";
    TearDown();
  }
}

// A neighbour read in its declared system is given it in memory: under a file-size limit that
// stops writes each plan is verified (clean), with the index as without it.
TEST_F(IndexVoisins, ANeighbourReadInItsDeclaredSystemNeedsNoWrite) {
  deposer(pf::construire(description_).fichier, livre(), kPlan);
  deposerVoisin(pf::voisinEstUnique(description_, L"L93", L""));
  initialiser();
  const host::fixture::FileSizeLimit limite(fs::file_size(livre() / kVoisin) / 2);
  EXPECT_EQ(deuxFois({kPlan, kPlan}).statuts, (std::vector<std::int32_t>{0, 0}));
}

// What the index keeps of a neighbour drawn over with elements of every kind on every level of
// its standard: far fewer elements than its file holds, with the same rows.
TEST_F(IndexVoisins, TheIndexKeepsASmallExtractOfANeighbour) {
  deposer(pf::construire(description_).fichier, livre(), kPlan);
  pf::VoisinUnique voisin = pf::voisinEstUnique(description_, L"C47", L"RGF93.CC47");
  const host::Range3d contenu = pf::etendueContenu(voisin.plan);
  pf::ajouterElementsGeneres(voisin.construit.fichier, pf::niveauxPlanUnique(), {L"POTKRV", L"ARBRE", L"JONBT", L"DRAP3"},
                             {L"ST_BT_CLA_V2", L"ST_HTA_CLA"}, 4000, pf::uor(contenu.low + host::Point3d{1, 1, 0}),
                             30'000.0, 7);
  const std::size_t dansLeFichier = voisin.construit.fichier.file().models[0].size();
  deposerVoisin(voisin);
  std::size_t gardes = 0;
  deuxFois({kPlan, kVoisin}, [&](std::size_t i) {
    if (i != 1 || !contexte_.voisins) return;
    for (const entreeVoisin& e : contexte_.voisins->entrees)
      if (fs::path(e.chemin).filename() == fs::path(kVoisin)) gardes = host::model(e.fichier)->size();
  });
  EXPECT_GT(gardes, 0u);
  EXPECT_LT(gardes, dansLeFichier / 5) << "of " << dansLeFichier;
}

// A plan of the list leaves what the bordering plans still to come need of its network file: the
// neighbour verified after it does not read the plan's file again, as it does without the index.
TEST_F(IndexVoisins, APlanOfTheListServesTheBorderingPlansStillToCome) {
  deposer(pf::construire(description_).fichier, livre(), kPlan);
  deposerVoisin(pf::voisinEstUnique(description_, L"C47", L"RGF93.CC47"));
  for (const bool index : {false, true}) {
    SCOPED_TRACE(index ? "with the index" : "without");
    std::size_t rang = 0, luesParLeVoisin = 0;
    host::watchDesignFileLoads([&](const std::string& chemin, bool) {
      if (rang == 1 && fs::path(chemin).filename() == fs::path(kPlan)) ++luesParLeVoisin;
    });
    verifierListe({kPlan, kVoisin}, index, [&](std::size_t i) { rang = i; });
    host::watchDesignFileLoads({});
    EXPECT_EQ(luesParLeVoisin > 0, !index);
  }
}

// A plan's own file saved again on disk while the plan is verified: what the plan leaves for the
// bordering plans still to come is not the content it read, so the next plan meets the file as it
// stands then, as without the index.
TEST_F(IndexVoisins, APlanSavedDuringItsVerificationLeavesNothingStale) {
  const auto [voisin, change] = deposerPlanEtVoisin();
  initialiser();
  std::size_t rang = SIZE_MAX;
  bool reecrit = false;
  host::watchDesignFileLoads([&](const std::string& chemin, bool) {
    // When the cable topology reads the footprints to find the plan's neighbours, the plan's own
    // file long read.
    if (rang == 0 && !reecrit && fs::path(chemin).filename() == fs::path("Emprises.dgn")) {
      reecrit = true;
      deposerVoisin(change);
    }
  });
  const Resultat r = deuxFois({kVoisin, kPlan}, [&](std::size_t i) {
    rang = i;
    if (i != 0) return;
    deposerVoisin(voisin);
    reecrit = false;
  });
  host::watchDesignFileLoads({});
  EXPECT_TRUE(reecrit);
}

// A neighbour read before its own turn in the list keeps its file loaded for that turn, which
// then does not parse it again, over a cache too small for it: always when its turn is the next
// plan's, further ahead only while the files kept come within the cache's budget. A file changed
// on disk in between is read again. The rows are those without the index.
TEST_F(IndexVoisins, ANeighbourReadBeforeItsTurnIsNotParsedAgainThen) {
  const auto [voisin, change] = deposerPlanEtVoisin();
  // 0.6 MB a file (blanks after the document) against a cache of 1 MB; trusted by their times.
  for (const fs::path& f : {livre() / kPlan, livre() / kVoisin}) {
    std::ofstream(f, std::ios::binary | std::ios::app) << std::string(600'000, ' ');
    fs::last_write_time(f, fs::file_time_type::clock::now() - std::chrono::minutes(1));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  initialiser();
  host::config::set(L"CADHOST_DESIGN_CACHE_MB", L"1");
  const struct {
    const char* pourquoi;
    std::vector<std::wstring> liste;
    bool changeAvantSonTour;
    int analysesASonTour;
  } cas[] = {
      {"its turn next", {kPlan, kVoisin}, false, 0},
      {"its turn after another plan's: two files over the budget", {kPlan, kPlan, kVoisin}, false, 1},
      {"its turn next, the file changed before it", {kPlan, kVoisin}, true, 1},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.pourquoi);
    const std::size_t sonTour = k.liste.size() - 1;
    std::size_t rang = 0;
    int analyses = 0;
    host::watchDesignFileLoads([&](const std::string& chemin, bool analyse) {
      if (rang == sonTour && analyse && fs::path(chemin).filename() == fs::path(kVoisin)) ++analyses;
    });
    deuxFois(k.liste, [&](std::size_t i) {
      rang = i;
      analyses = 0;
      if (k.changeAvantSonTour && i == 0) deposerVoisin(voisin);
      if (k.changeAvantSonTour && i == sonTour) deposerVoisin(change);
    }, true);
    host::watchDesignFileLoads({});
    EXPECT_EQ(analyses, k.analysesASonTour) << "with the index";
  }
  host::config::unset(L"CADHOST_DESIGN_CACHE_MB");
}

// Three network plans on three grid cells in a row: the middle one borders the two others.
class IndexVoisinsCases : public IndexVoisins {
 protected:
  void SetUp() override {
    IndexVoisins::SetUp();
    for (const std::wstring& nom : noms_) {
      pf::PlanTroisFichiers p = pf::planTroisFichiersSurCase(nom);
      ASSERT_EQ(p.nom, nom);
      p.reseau = true;
      p.idEle = pf::planTroisFichiersReseau().idEle;
      ASSERT_FALSE(pf::enregistrer(p, chemin(livre())).fp2.empty());
    }
  }
  const std::vector<std::wstring> noms_ = {L"QRL-47-00193-01246-03-D-23", L"QRL-47-00193-01246-03-D-24",
                                           L"QRL-47-00193-01246-03-D-25"};
};

TEST_F(IndexVoisinsCases, ANeighbourOfSeveralPlansIsReadOnce) {
  const Resultat sans = verifierListe(noms_, false);
  const Resultat avec = verifierListe(noms_, true);
  EXPECT_EQ(avec.lignes, sans.lignes);
  EXPECT_EQ(avec.statuts, sans.statuts);
  // Without the index the middle plan's network file is opened by each of its two neighbours, and
  // the first plan's by the middle one: with it, the middle plan's once, and the first plan's
  // never, the plan having left its extract. What one opening reads (the file checked, then
  // opened).
  host::forgetLoadedDesignFiles();
  const std::uint64_t avant = host::designFileLoads().reads;
  host::ModelRef el2;
  ASSERT_EQ(stbDgn_ouvrirFichier(&el2, nullptr, nullptr, chemin(livre() / (noms_[1] + L".EL2")), L"", true), 0);
  const std::uint64_t uneOuverture = host::designFileLoads().reads - avant;
  stbDgn_fermerFichier(el2);
  EXPECT_GE(uneOuverture, 1u);
  EXPECT_EQ(sans.lectures - avec.lectures, 2 * uneOuverture);
}

}  // namespace
