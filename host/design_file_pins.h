#pragma once
// Design files kept loaded while a piece of work reads them again and again (see the cache of
// loaded files in model_ref.h).
#include <functional>
#include <string>
#include <string_view>

namespace host {

// Keeps every design file loaded while it lives (read from disk, or found in the cache) until it
// ends, whatever their sizes: a piece of work whose steps open the same files again and again
// reads and parses each once, and lets go of them together. They then stay only as the cache's
// budget allows. Holds nest; a file stays until the hold that first met it ends.
class DesignFileHold {
 public:
  DesignFileHold();
  ~DesignFileHold();
  DesignFileHold(const DesignFileHold&) = delete;
  DesignFileHold& operator=(const DesignFileHold&) = delete;
};

// Keeps one design file loaded while it lives, whenever it is loaded (before it or during its
// life), whatever its size and the other files that come and go: a piece of work that opens that
// file step after step among others parses it once. The file stays served only while it stands on
// disk as it was read: a save is seen at the next open. Once the last pin or hold of the file ends,
// it stays only as the cache's budget allows. Pins nest with holds and with one another.
class DesignFilePin {
 public:
  explicit DesignFilePin(const std::wstring& path);
  ~DesignFilePin();
  DesignFilePin(const DesignFilePin&) = delete;
  DesignFilePin& operator=(const DesignFilePin&) = delete;

 private:
  std::string name_;  // the file's path, resolved
};

// Whether the loaded files that holds and pins keep now come, together, within the bytes of file
// the cache's budget allows (CADHOST_DESIGN_CACHE_MB): a further file may then be kept without
// raising what the cache holds above what it holds anyway.
bool heldWithinDesignCacheBudget();

// Loads a design file into the cache as a read-only open does, and shows its bytes as they were
// read to `sight` before they are parsed, so that what a caller needs of the bytes (a digest)
// comes from the read that loads the file. The bytes are parsed and kept only when `sight`
// answers true; a file found loaded and unchanged is read again for `sight`, not parsed. False
// when `sight` saw nothing: no such file, a file that could not be read or is over the size limit.
bool readDesignFile(const std::wstring& path, const std::function<bool(std::string_view)>& sight);

}  // namespace host
