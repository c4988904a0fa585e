#include "engine/dossier.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "engine/emprise_dessin.h"
#include "engine/emprise_polygone.h"
#include "engine/fixture/plan_fixture.h"
#include "host/design_file.h"
#include "host/design_file_partial.h"
#include "host/fixture/allocation/allocation_failure.h"
#include "host/fixture/chemins.h"
#include "host/model_ref.h"
#include "toolbox/stb_dgn.h"

namespace fs = std::filesystem;

namespace {

// A delivery folder with the fixture's parameter folder and an empty Livre.
struct DossierPlans {
  fs::path dossier, parametres, livre;
  explicit DossierPlans(const std::string& nom) {
    const fs::path racine = fs::absolute(fs::path("dossier_cadre_test") / nom);
    fs::remove_all(racine);
    dossier = racine / "LIVRAISON";
    parametres = racine / "Param";
    livre = dossier / "Livre";
    fs::create_directories(livre);
    EXPECT_TRUE(plan_fixture::ecrireParametres(host::fixture::large(parametres)));
  }
  std::int32_t charger(verdossier& d, std::wstring& message) const {
    return dossier_charger(d, message, host::fixture::large(dossier), host::fixture::large(parametres));
  }
};

TEST(DossierListerFichiers, CleanPlansCarryTheirFrameData) {
  const DossierPlans d("propres");
  ASSERT_FALSE(plan_fixture::enregistrer(plan_fixture::planUnique(), host::fixture::large(d.livre)).empty());
  ASSERT_FALSE(plan_fixture::enregistrer(plan_fixture::planTroisFichiers(), host::fixture::large(d.livre)).fp2.empty());
  std::vector<verplaninfo> plans;
  std::wstring livre = host::fixture::large(d.livre) + L"/";
  dossier_listerFichiers(plans, livre);
  ASSERT_EQ(plans.size(), 2u);
  const verplaninfo& unique = plans[0];
  EXPECT_EQ(unique.nomPlan, L"44010450.109");
  EXPECT_EQ(unique.nomFichier, L"44010450.109");
  EXPECT_EQ(unique.libelleEmprise, L"44010450.109");
  EXPECT_EQ(unique.type, 1u);
  EXPECT_EQ(unique.version, 1u);
  EXPECT_TRUE(unique.georeference);
  EXPECT_EQ(unique.projection.codeCourt, L"C47");
  EXPECT_EQ(unique.origineCadre, plan_fixture::uor(plan_fixture::planUnique().origineCadre));
  EXPECT_FALSE(unique.etendue.isNull());
  const verplaninfo& trois = plans[1];
  EXPECT_EQ(trois.nomPlan, L"QRL-47-00193-01246-03-D-24");
  EXPECT_EQ(trois.nomFichier, L"QRL-47-00193-01246-03-D-24.FP2");
  EXPECT_EQ(trois.type, 2u);
  EXPECT_EQ(trois.version, 1u);
  EXPECT_EQ(trois.projection.codeCourt, L"C47");
}

// The frame pass works out the footprint polygon of the plans the footprint pass is to draw, so
// that the file is loaded once: the polygon and the result are those of the file read alone.
TEST(DossierListerFichiers, FootprintPolygonsOfTheWantedPlansAsTheFileGivesThem) {
  const DossierPlans d("polygones");
  ASSERT_FALSE(plan_fixture::enregistrer(plan_fixture::planUnique(), host::fixture::large(d.livre)).empty());
  ASSERT_FALSE(plan_fixture::enregistrer(plan_fixture::planTroisFichiers(), host::fixture::large(d.livre)).fp2.empty());
  const std::wstring livre = host::fixture::large(d.livre) + L"/";
  std::vector<verplaninfo> plans;
  dossier_listerFichiers(plans, livre, [](const std::wstring& chemin) { return chemin.find(L"FP2") == std::wstring::npos; });
  ASSERT_EQ(plans.size(), 2u);
  ASSERT_TRUE(plans[0].polygoneEmprise.has_value());
  std::vector<host::Point3d> seul;
  EXPECT_EQ(plans[0].polygoneEmprise->first, emprise_calculerPolygone(seul, plans[0].chemin));
  EXPECT_EQ(plans[0].polygoneEmprise->second, seul);
  EXPECT_EQ(seul.size(), 5u);
  EXPECT_FALSE(plans[1].polygoneEmprise.has_value()) << "not wanted";
  plans.clear();
  dossier_listerFichiers(plans, livre);
  ASSERT_EQ(plans.size(), 2u);
  EXPECT_FALSE(plans[0].polygoneEmprise.has_value()) << "none wanted";
}

// The records the frame pass gives of the plans of `livre`, by path.
std::map<std::wstring, verplaninfo> parChemin(std::vector<verplaninfo> plans) {
  std::map<std::wstring, verplaninfo> p;
  for (verplaninfo& info : plans) p.emplace(info.chemin, std::move(info));
  return p;
}

// The same, each plan read from the whole model of its file: listed while its file is the host's
// active file, which the frame pass takes as the host holds it.
std::map<std::wstring, verplaninfo> listerEntiers(const DossierPlans& d, const std::wstring& livre) {
  std::map<std::wstring, verplaninfo> entiers;
  for (const auto& f : fs::directory_iterator(d.livre)) {
    if (host::openActiveFile(host::fixture::large(f.path())) != host::kSuccess) continue;
    std::vector<verplaninfo> plans;
    dossier_listerFichiers(plans, livre, [](const std::wstring&) { return true; });
    for (verplaninfo& p : plans)
      if (stbDgn_estFichierActif(p.chemin)) entiers.emplace(p.chemin, std::move(p));
    host::closeActiveFile();
  }
  return entiers;
}

void attendreMemeEnregistrement(const verplaninfo& p, const verplaninfo& e) {
  SCOPED_TRACE(std::string(e.nomFichier.begin(), e.nomFichier.end()));
  EXPECT_EQ(p.chemin, e.chemin);
  EXPECT_EQ(p.nomFichier, e.nomFichier);
  EXPECT_EQ(p.nomPlan, e.nomPlan);
  EXPECT_EQ(p.libelleEmprise, e.libelleEmprise);
  EXPECT_EQ(p.type, e.type);
  EXPECT_EQ(p.version, e.version);
  EXPECT_EQ(p.georeference, e.georeference);
  EXPECT_EQ(p.projection.codeCourt, e.projection.codeCourt);
  EXPECT_EQ(p.origineCadre, e.origineCadre);
  EXPECT_EQ(p.etendue, e.etendue);
  EXPECT_EQ(p.polygoneEmprise, e.polygoneEmprise) << "bit for bit";
}

// What the frame pass reads of a plan (the cells and texts of its default model, the content there
// that the footprint is fitted to, the range of its drawn elements, the file checked whole) gives
// the records and footprints of a whole load, and the footprint emprise_calculerPolygone gives
// from the file opened whole: content of each kind the sides are fitted to, measured nearest to a
// side; content not measured (other levels, construction class, a cell whose header lies off the
// levels, a second model); cells in cells and texts in cells with a second model holding a frame
// and a projection text of its own; a turned plan, a three-file plan, units other than the
// standard's; a file refused for an element after its frame is left to the completion pass either
// way.
TEST(DossierListerFichiers, APartialReadingGivesTheRecordsAndFootprintsOfAWholeLoad) {
  namespace fx = host::fixture;
  host::resetModels();
  const DossierPlans d("lecture_partielle");
  const std::wstring livre = host::fixture::large(d.livre) + L"/";
  const auto plan = plan_fixture::planUnique();
  const host::Point3d o = plan_fixture::uor(plan.origineCadre);
  const host::Point3d loin = o + host::Point3d{900000, 900000, 0};
  // metres from the frame's origin
  const auto m = [&](double x, double y) { return plan_fixture::uor(plan.origineCadre + host::Point3d{x, y, 0}); };
  int numero = 50;
  const auto sauver = [&](const plan_fixture::PlanUnique& p, const std::function<void(fx::DesignBuilder&)>& ajouter) {
    auto nomme = p;
    nomme.nomFichier = L"440104" + std::to_wstring(numero++) + L".109";
    auto construit = plan_fixture::construire(nomme);
    ajouter(construit.fichier);
    EXPECT_TRUE(plan_fixture::sauver(construit.fichier, livre + nomme.nomFichier));
    return livre + nomme.nomFichier;
  };

  const std::wstring propre = sauver(plan, [&](fx::DesignBuilder& b) {
    b.add(fx::cell(L"ENVELOPPE", loin,
                   {fx::cell(L"A4X45", o, {fx::text(L"PRJ=U20", o), fx::line(o, loin)}), fx::text(L"PRJ=U20", o)}));
    b.model(L"Feuille2");
    b.add(fx::cell(L"A4X45", o, {fx::line(o, loin)}));
    b.add(fx::text(L"PRJ=U20", o));
  });
  // Each nearer the right side (x 163.2) than the content (x 152): the side comes in to it.
  const std::pair<const char*, fx::Spec> mesures[] = {
      {"line", fx::line(m(158, -30), m(158, -20)).level(2)},
      {"pattern component", fx::line(m(158, -30), m(158, -20)).level(60).elementClass(1)},
      {"shared cell", fx::sharedCell(L"BORNE", m(157, -25), host::Range3d{m(156, -26), m(158, -24)}).level(6)},
      {"text node", fx::textNode({fx::text(L"ABC", m(157, -25))}).level(7)},
      {"text", fx::text(L"ABC", m(157, -25)).level(46)},
      {"complex chain", fx::chain({fx::line(m(156, -30), m(157, -20)), fx::line(m(157, -20), m(156, -10))}).level(8)},
      {"ellipse", fx::ellipse(m(157, -25), 1000, 500).level(9)},
      {"dimension", fx::dimension({m(157, -30), m(157, -20)}).level(10)},
      {"cell measured by its children", fx::cell(L"ARBRE", m(157, -25), {fx::line(m(158, -30), m(158, -20)).level(70)}).level(3)},
  };
  std::vector<std::pair<const char*, std::wstring>> ajustes;
  for (const auto& [quoi, element] : mesures)
    ajustes.emplace_back(quoi, sauver(plan, [&](fx::DesignBuilder& b) { b.add(element); }));
  auto sansContenu = plan;
  sansContenu.contenu = false;
  const std::wstring rienMesure = sauver(sansContenu, [&](fx::DesignBuilder& b) {
    b.add(fx::line(m(158, -30), m(158, -20)).level(5));
    b.add(fx::line(m(158, -30), m(158, -20)).level(2).elementClass(2));
    b.add(fx::cell(L"ARBRE", m(157, -25), {fx::line(m(158, -30), m(158, -20)).level(2)}).level(1));
    b.add(fx::data({1, 2, 3}));
    b.model(L"Feuille2");
    b.add(fx::line(m(158, -30), m(158, -20)).level(2));
  });
  auto tourne = plan;
  tourne.angle = 0.3;
  sauver(tourne, [](fx::DesignBuilder&) {});
  sauver(plan, [](fx::DesignBuilder& b) { b.header().subPerMaster = 100.0; });
  ASSERT_FALSE(plan_fixture::enregistrer(plan_fixture::planTroisFichiers(), livre).fp2.empty());
  const std::wstring abime = sauver(plan, [&](fx::DesignBuilder& b) {
    host::Element troisPoints;
    troisPoints.type = host::ElementType::Line;
    troisPoints.points = {o, loin, o};
    b.add(troisPoints);
  });

  const auto entiers = listerEntiers(d, livre);
  std::vector<verplaninfo> liste;
  const std::uint64_t lectures = host::designFilePartialReads();
  dossier_listerFichiers(liste, livre, [](const std::wstring&) { return true; });
  const auto partiels = parChemin(std::move(liste));
  ASSERT_EQ(partiels.size(), static_cast<std::size_t>(numero - 50)) << "every plan but the refused one";
  EXPECT_EQ(host::designFilePartialReads() - lectures, partiels.size() + 1) << "each file read in part";
  ASSERT_EQ(partiels.size(), entiers.size());
  for (const auto& [chemin, e] : entiers) {
    ASSERT_EQ(partiels.count(chemin), 1u);
    const verplaninfo& p = partiels.at(chemin);
    attendreMemeEnregistrement(p, e);
    ASSERT_TRUE(p.polygoneEmprise.has_value());
    std::vector<host::Point3d> seul;
    EXPECT_EQ(p.polygoneEmprise->first, emprise_calculerPolygone(seul, chemin));
    EXPECT_EQ(p.polygoneEmprise->second, seul);
  }
  EXPECT_EQ(partiels.count(abime), 0u);
  std::vector<host::Point3d> rien;
  EXPECT_EQ(emprise_calculerPolygone(rien, abime), 0x8000u);

  // The cases are told apart by the whole model: the measured content moves the right side, the
  // rest leaves the frame's outline.
  const auto& ajustePropre = partiels.at(propre).polygoneEmprise->second;
  for (const auto& [quoi, chemin] : ajustes) EXPECT_NE(partiels.at(chemin).polygoneEmprise->second, ajustePropre) << quoi;
  auto contour = plan;
  contour.contenu = false;
  contour.nomFichier = L"44010499.109";
  std::vector<host::Point3d> cadreSeul;
  ASSERT_EQ(emprise_calculerPolygone(cadreSeul, plan_fixture::enregistrer(contour, host::fixture::large(d.dossier))), 0u);
  EXPECT_EQ(partiels.at(rienMesure).polygoneEmprise->second, cadreSeul);

  // Without a footprint wanted, the same records without it.
  std::vector<verplaninfo> sansPolygone;
  dossier_listerFichiers(sansPolygone, livre);
  ASSERT_EQ(sansPolygone.size(), partiels.size());
  for (verplaninfo& p : sansPolygone) {
    EXPECT_FALSE(p.polygoneEmprise.has_value());
    p.polygoneEmprise = partiels.at(p.chemin).polygoneEmprise;
    attendreMemeEnregistrement(p, partiels.at(p.chemin));
  }
  EXPECT_GE(partiels.at(propre).etendue.high.x, loin.x) << "the range of the drawn elements, cells included";
  EXPECT_EQ(partiels.at(propre).projection.codeCourt, L"C47");
}

// Memory too short for the bytes of a plan file stops the frame pass with std::bad_alloc, as an
// open of the file does, and never leaves the plan out as if the file were refused.
TEST(DossierListerFichiers, MemoryTooShortForAPlanNeverLeavesItOut) {
  const DossierPlans d("manque_memoire");
  const std::wstring chemin = plan_fixture::enregistrer(plan_fixture::planUnique(), host::fixture::large(d.livre));
  ASSERT_FALSE(chemin.empty());
  const std::wstring livre = host::fixture::large(d.livre) + L"/";
  const auto taille = fs::file_size(d.livre / plan_fixture::planUnique().nomFichier);
  for (const bool polygone : {false, true}) {
    SCOPED_TRACE(polygone ? "footprint wanted" : "no footprint wanted");
    std::vector<verplaninfo> plans;
    const host::fixture::LargeAllocationsFail manque(taille);
    EXPECT_THROW(dossier_listerFichiers(plans, livre, [&](const std::wstring&) { return polygone; }), std::bad_alloc);
  }
}

// Which plans the footprint pass is to draw, by the drawing's date: all with no drawing, else
// those changed since it was written.
TEST(EmprisePolygonesUtiles, WantedByTheDrawingsDate) {
  const DossierPlans d("dates");
  const fs::path dessin = d.dossier / "Emprises.dgn", ancien = d.livre / "ANCIEN.109", recent = d.livre / "RECENT.109";
  for (const fs::path& f : {ancien, recent}) std::ofstream(f) << "{}";
  const auto utiles = [&] { return emprise_polygonesUtiles(host::fixture::large(dessin)); };
  EXPECT_TRUE(utiles()(host::fixture::large(ancien)));
  std::ofstream(dessin) << "{}";
  const auto maintenant = fs::last_write_time(dessin);
  fs::last_write_time(ancien, maintenant - std::chrono::hours(2));
  fs::last_write_time(recent, maintenant + std::chrono::hours(2));
  EXPECT_FALSE(utiles()(host::fixture::large(ancien)));
  EXPECT_TRUE(utiles()(host::fixture::large(recent)));
  EXPECT_TRUE(utiles()(host::fixture::large(d.livre / "ABSENT.109"))) << "a date that cannot be read";
}

TEST(DossierListerFichiers, AFrameOfTheOtherKindLeavesThePlanToTheCompletionPass) {
  const DossierPlans d("autre_cadre");
  // A one-file frame in an FP2 file, a three-file frame in a one-file plan's file, a 1:500 plan.
  auto unique = plan_fixture::construire(plan_fixture::planUnique());
  ASSERT_TRUE(plan_fixture::sauver(unique.fichier, host::fixture::large(d.livre / "QRL-47-00193-01246-03-D-24.FP2")));
  auto trois = plan_fixture::construire(plan_fixture::planTroisFichiers());
  ASSERT_TRUE(plan_fixture::sauver(trois.fp2, host::fixture::large(d.livre / "44010451.109")));
  auto p500 = plan_fixture::planUnique(2);
  p500.nomFichier = L"44010452.109";
  ASSERT_FALSE(plan_fixture::enregistrer(p500, host::fixture::large(d.livre)).empty());
  verdossier dossier;
  std::wstring message;
  ASSERT_EQ(d.charger(dossier, message), 0) << std::string(message.begin(), message.end());
  ASSERT_EQ(dossier.plans.size(), 3u);
  // The frame pass first (1:500 plan), then the completion pass in listing order.
  EXPECT_EQ(dossier.plans[0].nom, L"44010452.109");
  EXPECT_EQ(dossier.plans[0].version, 2);
  EXPECT_FALSE(dossier.plans[0].emprise.isNull());
  EXPECT_FALSE(dossier.plans[0].projection.empty());
  EXPECT_EQ(dossier.plans[1].nom, L"44010451.109");
  EXPECT_EQ(dossier.plans[1].type, 1);
  EXPECT_EQ(dossier.plans[1].version, 1);
  EXPECT_TRUE(dossier.plans[1].emprise.isNull());
  EXPECT_TRUE(dossier.plans[1].projection.empty());
  EXPECT_EQ(dossier.plans[2].nom, L"QRL-47-00193-01246-03-D-24");
  EXPECT_EQ(dossier.plans[2].type, 2);
  EXPECT_EQ(dossier.plans[2].version, 1);
  EXPECT_TRUE(dossier.plans[2].emprise.isNull());
}

TEST(DossierCharger, PlansInTwoProjectionFamiliesAreRefused) {
  const DossierPlans d("projections");
  ASSERT_FALSE(plan_fixture::enregistrer(plan_fixture::planUnique(), host::fixture::large(d.livre)).empty());
  auto autre = plan_fixture::planUnique();
  autre.nomFichier = L"44010451.109";
  autre.texteProjection = L"PRJ=U20";
  ASSERT_FALSE(plan_fixture::enregistrer(autre, host::fixture::large(d.livre)).empty());
  verdossier dossier;
  std::wstring message;
  EXPECT_EQ(d.charger(dossier, message), -2);
  EXPECT_EQ(message, L"Incoh\u00e9rences sur les projections des plans du dossier.");
  EXPECT_TRUE(dossier.plans.empty());
}

}  // namespace
