/*
 * Finds a version by walking an ELF file from its identification bytes to the section headers,
 * then through each note section until a matching note turns up. The identification picks the
 * 32-bit or 64-bit header types for one shared template. A file that fails a check yields no
 * version instead of an error.
 */
#include "system/file_version.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace fumetra::system {
namespace {

constexpr std::string_view kOwner = "Fumetra";
constexpr uint32_t kNoteType = 1;
constexpr size_t kMaxNoteSection = 1 << 16;

class FileHandle {
 public:
  explicit FileHandle(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool Ok() const { return fd_ >= 0; }
  // A short read counts as failure, so callers never use a partly filled buffer. The explicit
  // offset leaves no file position to keep track of between reads.
  bool ReadAt(void* into, size_t size, uint64_t offset) const {
    return ::pread(fd_, into, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
  }

 private:
  int fd_;
};

// Rounds up to a multiple of 4, as note names and descriptions are padded: 5 gives 8, and 8 stays
// 8.
size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

// Looks through the notes of one SHT_NOTE section.
std::optional<VersaoArquivo> FindInNotes(const std::vector<unsigned char>& notes) {
  size_t pos = 0;
  while (pos + 12 <= notes.size()) {
    uint32_t header[3];
    std::memcpy(header, notes.data() + pos, sizeof header);
    const size_t nameAt = pos + 12;
    const size_t descAt = nameAt + Align4(header[0]);
    const size_t next = descAt + Align4(header[1]);
    // The sizes come from the file, so they are checked before the name or description is touched.
    // Each is also tested alone, because rounding up a huge value could wrap where size_t has 32
    // bits.
    if (header[0] > notes.size() || header[1] > notes.size() || next > notes.size()) return std::nullopt;
    const std::string_view name(reinterpret_cast<const char*>(notes.data() + nameAt), header[0]);
    // The stored name size normally counts the terminating zero, so the name is cut there before
    // comparing. The size of 16 is what lets the copy below fill all four numbers.
    if (header[2] == kNoteType && header[1] == 16 && name.substr(0, name.find('\0')) == kOwner) {
      VersaoArquivo versao{};
      std::memcpy(versao.data(), notes.data() + descAt, 16);
      return versao;
    }
    pos = next;
  }
  return std::nullopt;
}

template <typename Ehdr, typename Shdr>
std::optional<VersaoArquivo> FindVersion(const FileHandle& file) {
  Ehdr eh{};
  // The entry size must match because the table is read straight into an array of Shdr. The cap on
  // the count bounds the allocation.
  if (!file.ReadAt(&eh, sizeof eh, 0) || eh.e_shentsize != sizeof(Shdr) || eh.e_shnum == 0 || eh.e_shnum > 4096) {
    return std::nullopt;
  }
  std::vector<Shdr> sections(eh.e_shnum);
  if (!file.ReadAt(sections.data(), sizeof(Shdr) * sections.size(), eh.e_shoff)) return std::nullopt;
  for (const Shdr& sh : sections) {
    // An empty, oversized or unreadable note section is skipped, and the search goes on with the
    // next one.
    if (sh.sh_type != SHT_NOTE || sh.sh_size == 0 || sh.sh_size > kMaxNoteSection) continue;
    std::vector<unsigned char> notes(sh.sh_size);
    if (!file.ReadAt(notes.data(), notes.size(), sh.sh_offset)) continue;
    if (auto versao = FindInNotes(notes)) return versao;
  }
  return std::nullopt;
}

}  // namespace

std::optional<VersaoArquivo> LerVersaoArquivo(const std::string& caminho) {
  const FileHandle file(caminho);
  if (!file.Ok()) return std::nullopt;
  unsigned char ident[EI_NIDENT];
  if (!file.ReadAt(ident, sizeof ident, 0) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) return std::nullopt;
  // Only files of this machine's byte order carry notes we wrote.
  const bool littleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
  // Header and note numbers are copied without swapping bytes, so the other byte order would be
  // misread.
  if (ident[EI_DATA] != (littleEndian ? ELFDATA2LSB : ELFDATA2MSB)) return std::nullopt;
  if (ident[EI_CLASS] == ELFCLASS64) return FindVersion<Elf64_Ehdr, Elf64_Shdr>(file);
  if (ident[EI_CLASS] == ELFCLASS32) return FindVersion<Elf32_Ehdr, Elf32_Shdr>(file);
  return std::nullopt;
}

std::string TextoVersao(const VersaoArquivo& versao) {
  return std::to_string(versao[0]) + "." + std::to_string(versao[1]) + std::to_string(versao[2]);
}

std::string GetVersaoArquivo(const std::string& caminho) {
  const auto versao = LerVersaoArquivo(caminho);
  return versao ? TextoVersao(*versao) : std::string();
}

}  // namespace fumetra::system
