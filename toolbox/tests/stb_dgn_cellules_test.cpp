/*
 * Checks stbDgn_cellules: a model's cells are listed once and the same list is handed out until
 * the model changes or is closed, names are kept to 512 characters, and the list can give the
 * ranks of the cells with a name and class each distinct name once. Each test builds its design
 * files in a folder of its own and resets the host's models before and after.
 */
#include "toolbox/stb_dgn_cellules.h"

#include <gtest/gtest.h>

#include <functional>

#include <boost/filesystem.hpp>

#include "host/fixture/chemins.h"
#include "host/fixture/design_builder.h"
#include "host/model_ref.h"
#include "toolbox/stb_dgn.h"

namespace fs = boost::filesystem;
namespace fx = host::fixture;

namespace {

// The cell names in the list's order.
std::vector<std::wstring> noms(const stbCellules& cellules) {
  std::vector<std::wstring> n;
  for (const stbCellule& c : cellules) n.emplace_back(c.nom());
  return n;
}

// The cells of a model are read once and kept while it is open and unchanged, read-only or not;
// a cell added since is there.
TEST(StbDgnCellules, KeptWhileOpenAndUnchangedReadAgainOnceChanged) {
  host::resetModels();
  const fs::path dir = fs::current_path() / "dgn_cellules";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fx::DesignBuilder b;
  // Three cells, one with no name and one with a 600-character name, plus a line that is not a
  // cell.
  b.add(fx::cell(L"A4X4", {0, 0, 0}, {fx::line({0, 0, 0}, {10, 0, 0})}));
  b.add(fx::line({0, 0, 0}, {5, 5, 0}));
  b.add(fx::cell(L"", {1, 1, 0}, {fx::line({1, 1, 0}, {2, 2, 0})}));
  b.add(fx::cell(std::wstring(600, L'N'), {2, 2, 0}, {fx::line({2, 2, 0}, {3, 3, 0})}));
  const std::wstring plan = host::fixture::large(dir / "Plan.dgn");
  ASSERT_TRUE(b.save(plan));

  host::ModelRef lecture;
  ASSERT_EQ(stbDgn_ouvrirFichier(&lecture, nullptr, nullptr, plan, L"", true), 0);
  const auto cellules = stbDgn_cellules(lecture);
  // The line is absent, the unnamed cell is kept with an empty name, and the 600-character name
  // comes back as 512 characters.
  EXPECT_EQ(noms(*cellules), (std::vector<std::wstring>{L"A4X4", L"", std::wstring(512, L'N')}));
  // Equal handles show that the second call gave back the list already read.
  EXPECT_EQ(stbDgn_cellules(lecture), cellules);  // the same list, not read again

  host::ModelRef ecriture;
  ASSERT_EQ(stbDgn_ouvrirFichier(&ecriture, nullptr, nullptr, plan, L"", false), 0);
  const auto avant = stbDgn_cellules(ecriture);
  EXPECT_EQ(avant->size(), 3u);
  EXPECT_EQ(stbDgn_cellules(ecriture), avant);  // kept while unchanged, though writable
  // A nonzero id means the cell was added.
  ASSERT_NE(host::addElement(ecriture, fx::cell(L"CART2", {3, 3, 0}, {fx::line({3, 3, 0}, {4, 4, 0})})), 0u);
  // The new cell appears after the three read before, in scan order.
  EXPECT_EQ(noms(*stbDgn_cellules(ecriture)).back(), L"CART2");

  stbDgn_fermerFichier(lecture);
  stbDgn_fermerFichier(ecriture);
  // Asking for a closed model gives an empty list rather than the list read while it was open.
  EXPECT_TRUE(stbDgn_cellules(lecture)->empty());  // a closed handle has no cells
  host::resetModels();
}

// The cells of each name in scan order, whatever the names between them; a name is classed once
// however many cells carry it.
TEST(StbDgnCellules, CellsOfEachNameInScanOrderEachNameClassedOnce) {
  host::resetModels();
  const fs::path dir = fs::current_path() / "dgn_cellules_noms";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fx::DesignBuilder b;
  // Seven cells with ranks 0 to 6 in scan order; "JONBT" at 0, 3 and 6, the empty name at 1 and 5.
  for (const wchar_t* nom : {L"JONBT", L"", L"CART2", L"JONBT", L"jonbt", L"", L"JONBT"})
    b.add(fx::cell(nom, {0, 0, 0}, {fx::line({0, 0, 0}, {1, 0, 0})}));
  const std::wstring plan = fx::large(dir / "Plan.dgn");
  ASSERT_TRUE(b.save(plan));
  host::ModelRef m;
  ASSERT_EQ(stbDgn_ouvrirFichier(&m, nullptr, nullptr, plan, L"", true), 0);
  const auto cellules = stbDgn_cellules(m);
  auto rangs = [&](std::wstring_view nom) {
    const auto n = cellules->nommees(nom);
    return std::vector<std::uint32_t>(n.begin(), n.end());
  };
  EXPECT_EQ(rangs(L"JONBT"), (std::vector<std::uint32_t>{0, 3, 6}));
  EXPECT_EQ(rangs(L""), (std::vector<std::uint32_t>{1, 5}));
  // Names are compared with case, so "jonbt" finds rank 4 only and not the three "JONBT".
  EXPECT_EQ(rangs(L"jonbt"), (std::vector<std::uint32_t>{4}));  // names are matched exactly
  EXPECT_TRUE(rangs(L"JONB").empty());
  int appels = 0;
  const auto longueurs = cellules->classerNoms([&](std::wstring_view nom) {
    ++appels;
    return nom.size();
  });
  // Four distinct names, "JONBT", "", "CART2" and "jonbt", so four calls for seven cells.
  EXPECT_EQ(appels, 4);
  // The classification is indexed by each cell's nomRang, so each cell reads its own name's
  // result.
  for (const stbCellule& c : *cellules) EXPECT_EQ(longueurs[c.nomRang], c.nom().size());
  stbDgn_fermerFichier(m);
  host::resetModels();
}

// Each kind of change to a writable model: the list asked for afterwards is never the one read
// before it, and is kept again until the next change.
TEST(StbDgnCellules, NeverStaleAfterAChange) {
  host::resetModels();
  const fs::path dir = fs::current_path() / "dgn_cellules_changes";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fx::DesignBuilder b;
  const host::ElementId a = b.add(fx::cell(L"A", {0, 0, 0}, {fx::line({0, 0, 0}, {10, 0, 0})}));
  const host::ElementId trait = b.add(fx::line({0, 0, 0}, {5, 5, 0}));
  b.add(fx::cell(L"B", {1, 1, 0}, {fx::line({1, 1, 0}, {2, 2, 0})}));
  const std::wstring plan = fx::large(dir / "Plan.dgn");
  ASSERT_TRUE(b.save(plan));
  fx::DesignBuilder autre;
  autre.add(fx::cell(L"X", {0, 0, 0}, {fx::line({0, 0, 0}, {1, 0, 0})}));
  const std::wstring planAutre = fx::large(dir / "Autre.dgn");
  ASSERT_TRUE(autre.save(planAutre));

  // Giving the replacement the old id makes it take that element's place in the model.
  auto remplacer = [](host::ModelRef m, host::ElementId id, host::Element e) {
    e.id = id;
    return host::replaceElement(m, e) == host::kSuccess;
  };
  struct Cas {
    const char* nom;
    // Changes the model (or, closing it, gives another one) and returns the model to read.
    std::function<host::ModelRef(host::ModelRef)> changer;
    std::vector<std::wstring> attendus;
  };
  const std::vector<Cas> cas = {
      {"a cell added",
       [](host::ModelRef m) {
         EXPECT_NE(host::addElement(m, fx::cell(L"C", {3, 3, 0}, {fx::line({3, 3, 0}, {4, 4, 0})})), 0u);
         return m;
       },
       {L"A", L"B", L"C"}},
      {"a cell deleted",
       [&](host::ModelRef m) {
         EXPECT_EQ(host::deleteElement(m, a), host::kSuccess);
         return m;
       },
       {L"B"}},
      {"a cell replaced by a line",
       [&](host::ModelRef m) {
         EXPECT_TRUE(remplacer(m, a, fx::line({0, 0, 0}, {1, 1, 0})));
         return m;
       },
       {L"B"}},
      {"a line replaced by a cell",
       [&](host::ModelRef m) {
         // The cell takes the line's place in scan order, between A and B.
         EXPECT_TRUE(remplacer(m, trait, fx::cell(L"T", {5, 5, 0}, {fx::line({5, 5, 0}, {6, 6, 0})})));
         return m;
       },
       {L"A", L"T", L"B"}},
      {"a cell renamed",
       [&](host::ModelRef m) {
         host::Element e = *host::readElement(m, a);
         e.cell->name = L"Z";
         EXPECT_TRUE(remplacer(m, a, e));
         return m;
       },
       {L"Z", L"B"}},
      {"closed, another file opened",
       [&](host::ModelRef m) {
         // Closes the model and returns another one, so the list read afterwards must be that of
         // Autre.dgn.
         stbDgn_fermerFichier(m);
         host::ModelRef suivant;
         EXPECT_EQ(stbDgn_ouvrirFichier(&suivant, nullptr, nullptr, planAutre, L"", false), 0);
         return suivant;
       },
       {L"X"}},
  };
  int numero = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Each case works on its own copy of Plan.dgn, named Cas0.dgn, Cas1.dgn..., so no change
    // carries over to the next case.
    const fs::path copie = dir / ("Cas" + std::to_string(numero++) + ".dgn");
    fs::copy_file(dir / "Plan.dgn", copie);
    host::ModelRef m;
    ASSERT_EQ(stbDgn_ouvrirFichier(&m, nullptr, nullptr, fx::large(copie), L"", false), 0);
    const auto avant = stbDgn_cellules(m);
    EXPECT_EQ(noms(*avant), (std::vector<std::wstring>{L"A", L"B"}));
    // The case may return another model, which is the one read and closed afterwards.
    m = c.changer(m);
    const auto apres = stbDgn_cellules(m);
    EXPECT_EQ(noms(*apres), c.attendus);
    EXPECT_EQ(stbDgn_cellules(m), apres);  // kept again until the next change
    stbDgn_fermerFichier(m);
  }
  host::resetModels();
}

}  // namespace
