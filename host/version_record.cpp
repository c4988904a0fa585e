#include "host/version_record.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/paths.h"

namespace host::version {
namespace {

template <typename T>
bool at(const std::string& bytes, std::uint64_t offset, T& out) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(&out, bytes.data() + offset, sizeof(T));
  return true;
}

// `base + add` as a position in the file, false when it lies beyond the file's end: both are
// bounded by the size before they are added, so that the sum cannot wrap.
bool within(const std::string& bytes, std::uint64_t base, std::uint64_t add, std::uint64_t& sum) {
  if (base > bytes.size() || add > bytes.size() - base) return false;
  sum = base + add;
  return true;
}

// Finds the record through the dynamic symbol table: the symbol's section gives the file offset.
// Every offset, size and index read from the file is checked against the file before it is used.
std::optional<Record> fromElf(const std::string& bytes) {
  Elf64_Ehdr eh;
  if (!at(bytes, 0, eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64)
    return std::nullopt;
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    std::uint64_t header = 0;
    if (!within(bytes, eh.e_shoff, i * sizeof(Elf64_Shdr), header) || !at(bytes, header, sections[i]))
      return std::nullopt;
  }
  const std::size_t length = std::strlen(recordSymbol);
  for (const Elf64_Shdr& table : sections) {
    if (table.sh_type != SHT_DYNSYM && table.sh_type != SHT_SYMTAB) continue;
    if (table.sh_link >= sections.size() || table.sh_entsize != sizeof(Elf64_Sym)) continue;
    const Elf64_Shdr& names = sections[table.sh_link];
    for (std::uint64_t k = 0; k < table.sh_size / sizeof(Elf64_Sym); ++k) {
      Elf64_Sym sym;
      std::uint64_t entry = 0;
      if (!within(bytes, table.sh_offset, k * sizeof(Elf64_Sym), entry) || !at(bytes, entry, sym)) break;
      std::uint64_t nameAt = 0;
      if (sym.st_name >= names.sh_size || !within(bytes, names.sh_offset, sym.st_name, nameAt) ||
          bytes.size() - nameAt < length + 1)
        continue;
      if (std::memcmp(bytes.data() + nameAt, recordSymbol, length + 1) != 0) continue;
      if (sym.st_shndx == SHN_UNDEF || sym.st_shndx >= sections.size() || sym.st_size < sizeof(Record)) continue;
      const Elf64_Shdr& holder = sections[sym.st_shndx];
      if (holder.sh_type == SHT_NOBITS || sym.st_value < holder.sh_addr) continue;
      Record r;
      std::uint64_t recordAt = 0;
      if (!within(bytes, holder.sh_offset, sym.st_value - holder.sh_addr, recordAt) || !at(bytes, recordAt, r))
        continue;
      if (r.signature == recordSignature) return r;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Record> readFile(const std::wstring& path) {
  try {
    const auto file = paths::readBytes(paths::resolve(path));
    if (!file || file->empty()) return std::nullopt;
    return fromElf(*file);
  } catch (...) {
    return std::nullopt;
  }
}

std::wstring text(const Record& r) {
  return std::to_wstring(r.major) + L"." + std::to_wstring(r.minor) + L"." + std::to_wstring(r.build) + L"." +
         std::to_wstring(r.revision);
}

}  // namespace host::version
