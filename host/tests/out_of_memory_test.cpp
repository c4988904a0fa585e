// Running out of memory while a design file loads refuses that file alone: the open reports a
// status, nothing is thrown, and the same file opens once memory is there again. Running out
// while a work file is saved is a failed save: the process goes on, the file on disk is the one
// before.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <set>
#include <string>

#include "host/fixture/allocation/allocation_failure.h"
#include "host/fixture/design_builder.h"
#include "host/model_ref.h"
#include "host/paths.h"
#include "host/views.h"

namespace {

namespace fs = boost::filesystem;
using namespace host;
namespace fx = host::fixture;

// No model open, and an empty folder of that name in the working folder.
fs::path freshStart(const char* folder) {
  resetModels();
  views::reset();
  const fs::path dir = fs::current_path() / folder;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string bytesOf(const fs::path& path) {
  auto bytes = paths::readBytes(path);
  return bytes ? *bytes : std::string();
}

std::set<fs::path> entriesOf(const fs::path& dir) {
  std::set<fs::path> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename());
  return names;
}

TEST(HostOutOfMemory, ALoadThatRunsOutOfMemoryRefusesThatFileAlone) {
  const fs::path dir = freshStart("out_of_memory");
  // About 1.6 MB of file, 8,000 elements: the bytes, the element vector and a writable copy each
  // ask for more than a megabyte at once.
  fx::DesignBuilder b;
  for (int i = 0; i < 8000; ++i) b.add(fx::line({i * 10.0, 0, 0}, {i * 10.0 + 5, 5, 0}));
  const std::wstring plan = paths::fromNative(dir / "Plan.dgn");
  ASSERT_TRUE(b.save(plan));
  const auto size = static_cast<std::size_t>(fs::file_size(dir / "Plan.dgn"));
  ASSERT_GT(size, 1u << 20);

  const struct {
    std::size_t failFrom;
    bool readOnly;
    bool cached;  // the file was loaded by the case before
    const char* what;
  } cases[] = {
      {size / 2, true, false, "reading the bytes"},
      {size + 4096, true, false, "building the model"},
      {size + 4096, false, false, "building the model of a writable open"},
      {size + 4096, false, true, "copying the loaded model for a writable open"},
  };
  for (const auto& c : cases) {
    if (!c.cached) forgetLoadedDesignFiles();
    ModelRef ref;
    int status = kSuccess;
    {
      const fx::LargeAllocationsFail armed(c.failFrom);
      EXPECT_NO_THROW(status = openWorkFile(&ref, nullptr, nullptr, plan, L"", c.readOnly)) << c.what;
    }
    EXPECT_NE(status, kSuccess) << c.what;
    EXPECT_EQ(openWorkFileCount(), 0u) << c.what;
    // Memory is there again: the same file opens, whole.
    ASSERT_EQ(openWorkFile(&ref, nullptr, nullptr, plan, L"", c.readOnly), kSuccess) << c.what;
    ASSERT_TRUE(host::model(ref));
    EXPECT_EQ(host::model(ref)->size(), 8000u) << c.what;
    EXPECT_EQ(closeWorkFile(ref), kSuccess) << c.what;
  }
  resetModels();
}

// Memory that runs out at any point of closing a changed work file (which saves it) gives a failed
// close: nothing is thrown, the process goes on, the file on disk is the one before, and no
// temporary file is left beside it. The save streams the document: it never asks for a block the
// size of the file, and succeeds where only such blocks are refused.
TEST(HostOutOfMemory, ASaveThatRunsOutOfMemoryFailsAndLeavesTheFileAsItWas) {
  const fs::path dir = freshStart("out_of_memory_save");
  fx::DesignBuilder b;
  for (int i = 0; i < 1000; ++i) b.add(fx::line({i * 10.0, 0, 0}, {i * 10.0 + 5, 5, 0}));
  b.add(fx::cell(L"CART", {0, 0, 0}, {fx::text(L"Réseau", {1, 1, 0}), fx::arc({0, 0, 0}, 5, 0, 1)}));
  const std::wstring plan = paths::fromNative(dir / "Plan.dgn");
  ASSERT_TRUE(b.save(plan));
  const std::string before = bytesOf(dir / "Plan.dgn");
  const std::set<fs::path> entries = entriesOf(dir);

  // The work file opened and changed, its close (and save) run with memory that runs out after
  // `grants` requests; the status of the close.
  const auto closeChanged = [&](long long grants) {
    ModelRef ref;
    EXPECT_EQ(openWorkFile(&ref, nullptr, nullptr, plan, L"", false), kSuccess);
    EXPECT_NE(addElement(ref, fx::line({0, 0, 0}, {1, 1, 0})), 0u);
    int status = kSuccess;
    {
      const fx::MemoryRunsOut runsOut(grants);
      EXPECT_NO_THROW(status = closeWorkFile(ref));
    }
    EXPECT_EQ(openWorkFileCount(), 0u);
    return status;
  };
  // What a whole close asks for, counted on a copy so that the file stays as it was.
  const std::wstring copy = paths::fromNative(dir / "Copie.dgn");
  fs::copy_file(dir / "Plan.dgn", dir / "Copie.dgn");
  long long needed = 0;
  {
    ModelRef ref;
    ASSERT_EQ(openWorkFile(&ref, nullptr, nullptr, copy, L"", false), kSuccess);
    ASSERT_NE(addElement(ref, fx::line({0, 0, 0}, {1, 1, 0})), 0u);
    const fx::MemoryRunsOut runsOut(1LL << 40);
    ASSERT_EQ(closeWorkFile(ref), kSuccess);
    needed = runsOut.granted();
  }
  fs::remove(dir / "Copie.dgn");
  ASSERT_GT(needed, 0);

  for (long long grants = 0; grants < needed; ++grants) {
    const int status = closeChanged(grants);
    ASSERT_EQ(status, kWriteFailed) << grants << " of " << needed;
    ASSERT_EQ(bytesOf(dir / "Plan.dgn"), before) << grants;
    ASSERT_EQ(entriesOf(dir), entries) << grants << ": nothing left beside the file";
  }

  // Only blocks of a tenth of the file refused: the save streams, and goes through.
  {
    ModelRef ref;
    ASSERT_EQ(openWorkFile(&ref, nullptr, nullptr, plan, L"", false), kSuccess);
    ASSERT_NE(addElement(ref, fx::line({0, 0, 0}, {1, 1, 0})), 0u);
    int status = kWriteFailed;
    {
      const fx::LargeAllocationsFail armed(before.size() / 10);
      status = closeWorkFile(ref);
    }
    EXPECT_EQ(status, kSuccess);
  }
  const auto saved = DesignFile::load(dir / "Plan.dgn");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->models.at(0).size(), 1002u);
  EXPECT_EQ(entriesOf(dir), entries);
  resetModels();
}

}  // namespace
