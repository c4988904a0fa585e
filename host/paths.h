#pragma once
// Paths of the platform. The system names files with wide strings and upper-cases whole paths,
// as its original platform ignores case; ours does not. Every place that reaches an existing file
// or folder resolves its path with resolve(): a path that does not exist as written is matched
// component by component without regard to case (ASCII and Latin-1 letters), taking the first
// match in name order. Wide strings map to native bytes as UTF-8.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include <boost/filesystem/path.hpp>

namespace host::paths {

// Wide path to a native path (UTF-8 bytes); "\" separators become "/". A path holding a null
// character names nothing: the result is empty.
boost::filesystem::path toNative(const std::wstring& path);

// Native path (UTF-8 bytes, invalid sequences read as ISO 8859-1) to a wide string.
std::wstring fromNative(const boost::filesystem::path& path);

// The existing file or folder that `path` names without regard to case, or `path` itself
// (as a native path) when nothing matches. Never throws.
boost::filesystem::path resolve(const std::wstring& path);

// Where a file about to be written goes: its folder resolved as above, under the name given.
boost::filesystem::path resolveForWriting(const std::wstring& path);

// A fresh name beside `target` for a file written whole and then renamed over it:
// "." + name + "." + 8 hexadecimal digits + ".tmp", the name cut at a character boundary when
// needed so that the whole stays within the file system's 255 bytes of a name.
boost::filesystem::path temporaryBeside(const boost::filesystem::path& target);

// Writes `bytes` as the whole file `target`: into a temporary file beside it, renamed over it, so
// that the target is replaced only by a complete file. False, the target as it was and the
// temporary file removed, on any failure (running out of memory included), with the reason in
// `error` when there was memory to give it. Never throws.
bool writeReplacing(const boost::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);
// The same, the bytes given by `write` as it produces them, so that the file is never held whole
// in memory: a false from `write`, an exception it throws or a failed write leaves the target as
// it was (the exception is not passed on).
bool writeReplacing(const boost::filesystem::path& target, const std::function<bool(std::ostream&)>& write,
                    std::string* error = nullptr);

// Whether a file or folder has a write bit for anyone: read-only is the mode bits, as the machines
// run as root (access() cannot tell). False when it cannot be read.
bool hasWriteBit(const boost::filesystem::path& path);

// Whether a file name is one that temporaryBeside gives, or the form "<name>.tmp-" + 8
// hexadecimal digits that design files were once saved through: a writer's own leftover when a
// run was killed between writing and renaming.
bool isTemporaryName(const std::string& name);

// A regular file as it stands on disk: two stamps are equal while the file was neither replaced
// nor written (to the resolution of its times).
struct FileStamp {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modified = 0, changed = 0;  // nanoseconds
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of a regular file; none when there is no such file.
std::optional<FileStamp> stampOf(const boost::filesystem::path& path);

// The whole content of a regular file, read in one piece; nothing when it cannot be read, and
// std::bad_alloc when there is not the memory to hold it. With `padding`, that many more bytes
// are allocated after the content (readable, not part of it). Before a file of 16 MB or more is
// read, the memory the process has freed is given back to the system.
std::optional<std::string> readBytes(const boost::filesystem::path& path, std::size_t padding = 0);

// Reads the whole file again into `bytes`, which readBytes gave for it, in place: false, `bytes`
// then unspecified, when it can no longer be read or its size changed.
bool readBytesAgain(const boost::filesystem::path& path, std::string& bytes);

// The names of a folder's entries, in name order (empty when it cannot be listed). A folder is
// listed once and listed again only when it changed (reference valid until the next call).
const std::vector<boost::filesystem::path>& entries(const boost::filesystem::path& folder);

// Folders listed by entries() since the start.
std::uint64_t listings();

// Equal without regard to case, folding ASCII and Latin-1 letters.
bool equalNoCase(const std::wstring& a, const std::wstring& b);

// Upper case of one character, ASCII and Latin-1 letters only (ÿ and ß stay as they are).
wchar_t upper(wchar_t c);

// Lower case of one character, ASCII and Latin-1 letters only.
wchar_t lower(wchar_t c);

}  // namespace host::paths
