#include "toolbox/stb_dgn_retenus.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "host/fixture/chemins.h"
#include "host/fixture/design_builder.h"
#include "host/model_ref.h"
#include "toolbox/stb_dgn.h"

namespace fs = boost::filesystem;
namespace fx = host::fixture;

namespace {

// A reading of a model is made once for a model, unchanged, and a key; again for another key,
// after any change to the model, for another model, and every time for a model that is not open.
// The oldest entry goes beyond the number kept.
TEST(StbDgnRetenus, ReadOncePerModelStateAndKey) {
  host::resetModels();
  const fs::path dir = fs::current_path() / "dgn_retenus";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fx::DesignBuilder b;
  b.add(fx::line({0, 0, 0}, {10, 0, 0}));
  const std::wstring plan = fx::large(dir / "Plan.dgn");
  ASSERT_TRUE(b.save(plan));
  host::ModelRef m, autre;
  ASSERT_EQ(stbDgn_ouvrirFichier(&m, nullptr, nullptr, plan, L"", false), 0);
  ASSERT_EQ(stbDgn_ouvrirFichier(&autre, nullptr, nullptr, plan, L"", true), 0);

  stbRetenus<int, std::size_t, 2> retenus;
  int lectures = 0;
  const auto lire = [&](host::ModelRef modele, int cle) {
    return retenus.lire(modele, cle, [&] {
      ++lectures;
      return host::model(modele) ? host::model(modele)->size() + static_cast<std::size_t>(cle) : 0;
    });
  };
  EXPECT_EQ(lire(m, 0), 1u);
  EXPECT_EQ(lire(m, 0), 1u);
  EXPECT_EQ(lectures, 1);
  EXPECT_EQ(lire(m, 10), 11u);  // another key
  EXPECT_EQ(lectures, 2);
  EXPECT_EQ(lire(m, 0), 1u);  // both kept
  EXPECT_EQ(lectures, 2);

  EXPECT_EQ(lire(autre, 0), 1u);  // the same file opened apart is another model
  EXPECT_EQ(lectures, 3);
  EXPECT_EQ(lire(m, 0), 1u);
  EXPECT_EQ(lectures, 3);
  EXPECT_EQ(lire(m, 10), 11u);  // the oldest, pushed out
  EXPECT_EQ(lectures, 4);

  ASSERT_NE(host::addElement(m, fx::line({0, 0, 0}, {5, 5, 0})), 0u);
  EXPECT_EQ(lire(m, 10), 12u);  // changed: read again
  EXPECT_EQ(lire(m, 10), 12u);
  EXPECT_EQ(lectures, 5);

  stbDgn_fermerFichier(m);
  EXPECT_EQ(lire(m, 0), 0u);  // closed: read every time
  EXPECT_EQ(lire(m, 0), 0u);
  EXPECT_EQ(lectures, 7);
  stbDgn_fermerFichier(autre);
  host::resetModels();
}

}  // namespace
