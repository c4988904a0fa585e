// Running out of memory while a design file loads refuses that file alone: the open reports a
// status, nothing is thrown, and the same file opens once memory is there again. Running out
// while a work file is saved is a failed save: the process goes on, the file on disk is the one
// before. Allocations are made to fail by a replacement of the global allocation functions, armed
// for large requests, or for every request once a number of them were granted (memory as it runs
// out); otherwise each form hands over to the one it replaces (the sanitizers' or the library's),
// so that every other test allocates as before.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <boost/filesystem.hpp>
#include <atomic>
#include <new>
#include <set>
#include <string>

#include "host/fixture/design_builder.h"
#include "host/model_ref.h"
#include "host/paths.h"
#include "host/views.h"

namespace {

// Requests of at least this many bytes fail; 0: none does.
std::atomic<std::size_t> failFrom{0};
// Requests still granted before every one fails; negative: no such count.
std::atomic<long long> grantsLeft{-1};

bool armedFor(std::size_t n) {
  const std::size_t limit = failFrom.load(std::memory_order_relaxed);
  if (limit != 0 && n >= limit) return true;
  const long long left = grantsLeft.load(std::memory_order_relaxed);
  if (left < 0) return false;
  if (left == 0) return true;
  grantsLeft.store(left - 1, std::memory_order_relaxed);
  return false;
}

// The form that this executable's replaces, by its symbol.
template <class F>
F replaced(const char* symbol) {
  void* f = dlsym(RTLD_NEXT, symbol);
  if (!f) std::abort();
  return reinterpret_cast<F>(f);
}

using New = void* (*)(std::size_t);
using NewNoThrow = void* (*)(std::size_t, const std::nothrow_t&);
using Delete = void (*)(void*);
using DeleteSized = void (*)(void*, std::size_t);
using DeleteNoThrow = void (*)(void*, const std::nothrow_t&);

}  // namespace

void* operator new(std::size_t n) {
  static const New next = replaced<New>("_Znwm");
  if (armedFor(n)) throw std::bad_alloc();
  return next(n);
}
void* operator new[](std::size_t n) {
  static const New next = replaced<New>("_Znam");
  if (armedFor(n)) throw std::bad_alloc();
  return next(n);
}
void* operator new(std::size_t n, const std::nothrow_t& t) noexcept {
  static const NewNoThrow next = replaced<NewNoThrow>("_ZnwmRKSt9nothrow_t");
  return armedFor(n) ? nullptr : next(n, t);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
  static const NewNoThrow next = replaced<NewNoThrow>("_ZnamRKSt9nothrow_t");
  return armedFor(n) ? nullptr : next(n, t);
}
void operator delete(void* p) noexcept {
  static const Delete next = replaced<Delete>("_ZdlPv");
  next(p);
}
void operator delete[](void* p) noexcept {
  static const Delete next = replaced<Delete>("_ZdaPv");
  next(p);
}
void operator delete(void* p, std::size_t n) noexcept {
  static const DeleteSized next = replaced<DeleteSized>("_ZdlPvm");
  next(p, n);
}
void operator delete[](void* p, std::size_t n) noexcept {
  static const DeleteSized next = replaced<DeleteSized>("_ZdaPvm");
  next(p, n);
}
void operator delete(void* p, const std::nothrow_t& t) noexcept {
  static const DeleteNoThrow next = replaced<DeleteNoThrow>("_ZdlPvRKSt9nothrow_t");
  next(p, t);
}
void operator delete[](void* p, const std::nothrow_t& t) noexcept {
  static const DeleteNoThrow next = replaced<DeleteNoThrow>("_ZdaPvRKSt9nothrow_t");
  next(p, t);
}

namespace {

namespace fs = boost::filesystem;
using namespace host;
namespace fx = host::fixture;

struct Armed {
  explicit Armed(std::size_t from) { failFrom = from; }
  ~Armed() { failFrom = 0; }
};

// Memory that runs out after `grants` more requests, for the life of the object.
struct RunsOut {
  explicit RunsOut(long long grants) { grantsLeft = grants; }
  ~RunsOut() { grantsLeft = -1; }
  long long granted(long long grants) const { return grants - grantsLeft.load(); }
};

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
      const Armed armed(c.failFrom);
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
      const RunsOut runsOut(grants);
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
    const long long plenty = 1LL << 40;
    const RunsOut runsOut(plenty);
    ASSERT_EQ(closeWorkFile(ref), kSuccess);
    needed = runsOut.granted(plenty);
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
      const Armed armed(before.size() / 10);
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
