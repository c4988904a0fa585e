#pragma once
// Reading part of a design file: a piece of work that needs a few of a file's elements reads the
// file once, checked as an open checks it, and keeps only those, the rest of the elements read
// and let go one by one instead of built into a model.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/design_file.h"

namespace host {

// What a reading keeps of the models' top elements: those it answers true for, given the model's
// index, the element as read and its range.
using ElementFilter = std::function<bool(std::size_t model, const Element& element, const Range3d& range)>;

// DesignFile::parseFileBytes keeping only the top elements `keep` answers true for: the document is
// checked whole as there (the same documents are refused, for the same reasons), and the header,
// tables, models, references and next element id are those of the whole reading. `releaseFrom` as
// there.
std::optional<DesignFile> parseFileBytesKeeping(std::string& bytes, const boost::filesystem::path& path,
                                                const ElementFilter& keep, std::string* error = nullptr,
                                                std::size_t releaseFrom = DesignFile::kReleaseFrom);

// The design file at `path` read from disk (never from the files the host keeps loaded, which it
// leaves as they are), keeping of its models' top elements those `keep` answers true for.
// Nothing, with the status an open of the file would give (kFileNotFound, kNotDesignFile, the
// size limit of CADHOST_DESIGN_FILE_MAX_MB included, kOutOfMemory), when it refuses the file.
std::optional<DesignFile> readDesignFileKeeping(const std::wstring& path, const ElementFilter& keep,
                                                int* status = nullptr);

// Partial readings of design files since the start (benchmarks: each is a reading of the whole
// file's bytes).
std::uint64_t designFilePartialReads();

}  // namespace host
