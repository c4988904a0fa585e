/*
 * Reads a design file from disk and parses it, keeping only the top elements a filter accepts, and
 * turns each refusal into a status code. A function-local counter tallies the readings that got as
 * far as the parse.
 */
#include "host/design_file_partial.h"

#include <new>

#include "host/model_ref.h"
#include "host/paths.h"

namespace host {

namespace {

std::uint64_t& partialReads() {
  static std::uint64_t count = 0;
  return count;
}

}  // namespace

std::optional<DesignFile> readDesignFileKeeping(const std::wstring& path, const ElementFilter& keep,
                                                int* status) {
  int ignored = 0;
  // With no status pointer the result goes to a local, so each branch can simply assign it.
  int& result = status ? *status : ignored;
  try {
    const auto resolved = paths::resolve(path);
    const auto stamp = paths::stampOf(resolved);
    if (!stamp) {
      result = kFileNotFound;
      return std::nullopt;
    }
    if (overDesignFileLimit(stamp->size)) {
      result = kNotDesignFile;
      return std::nullopt;
    }
    auto bytes = paths::readBytes(resolved, DesignFile::kReadPadding);
    if (!bytes) {
      result = kFileNotFound;
      return std::nullopt;
    }
    ++partialReads();
    std::string why;
    auto file = parseFileBytesKeeping(*bytes, resolved, keep, &why);
    // Only the parser's exact reason "out of memory" maps to kOutOfMemory; any other refusal gives
    // kNotDesignFile.
    result = file ? kSuccess : why == "out of memory" ? kOutOfMemory : kNotDesignFile;
    return file;
  } catch (const std::bad_alloc&) {
    result = kOutOfMemory;
    return std::nullopt;
  }
}

std::uint64_t designFilePartialReads() { return partialReads(); }

}  // namespace host
