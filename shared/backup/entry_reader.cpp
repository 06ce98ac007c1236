#include "backup/entry_reader.h"

#include <memory>
#include <stdexcept>

namespace fumetra::backup {
namespace {

constexpr size_t kPiece = 64 * 1024;
constexpr uint16_t kStored = 0, kDeflated = 8;

using ZipFile = std::unique_ptr<zip_file_t, int (*)(zip_file_t*)>;

[[noreturn]] void Damaged(const std::string& why) { throw std::runtime_error(why); }

}  // namespace

EntryReader::EntryReader(zip_t* zip) : zip_(zip), input_(kPiece), output_(kPiece) {
  if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) throw std::runtime_error("zlib");
}

EntryReader::~EntryReader() { inflateEnd(&stream_); }

EntryReader::Facts EntryReader::Stat(zip_uint64_t index) {
  zip_stat_t st;
  if (zip_stat_index(zip_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_CRC)) return {};
  return {true, st.size, st.crc};
}

bool EntryReader::Read(zip_uint64_t index, const std::function<bool(std::string_view)>& write, time_t* mtime) {
  zip_stat_t st;
  if (zip_stat_index(zip_, index, 0, &st) != 0) Damaged(zip_strerror(zip_));
  *mtime = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
  const bool known = (st.valid & ZIP_STAT_COMP_METHOD) && (st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_CRC) &&
                     (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE) &&
                     (st.comp_method == kStored || st.comp_method == kDeflated);
  const ZipFile in(zip_fopen_index(zip_, index, known ? ZIP_FL_COMPRESSED : 0), zip_fclose);
  if (!in) Damaged(zip_strerror(zip_));
  const bool inflating = known && st.comp_method == kDeflated;
  if (inflating) inflateReset(&stream_);
  uLong crc = crc32(0, nullptr, 0);
  zip_uint64_t total = 0;
  bool ended = !inflating;
  const auto pass = [&](const char* bytes, size_t n) {
    total += n;
    if (known) crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(n));
    return write({bytes, n});
  };
  while (true) {
    const zip_int64_t n = zip_fread(in.get(), input_.data(), input_.size());
    if (n < 0) Damaged(zip_file_strerror(in.get()));
    if (n == 0) break;
    if (!inflating) {
      if (!pass(input_.data(), static_cast<size_t>(n))) return false;
      continue;
    }
    stream_.next_in = reinterpret_cast<Bytef*>(input_.data());
    stream_.avail_in = static_cast<uInt>(n);
    do {
      stream_.next_out = reinterpret_cast<Bytef*>(output_.data());
      stream_.avail_out = static_cast<uInt>(output_.size());
      const int result = inflate(&stream_, Z_NO_FLUSH);
      if (result == Z_BUF_ERROR) break;  // nothing to do before more input comes
      if (result != Z_OK && result != Z_STREAM_END) Damaged("dados comprimidos inválidos");
      ended = result == Z_STREAM_END;
      if (!pass(output_.data(), output_.size() - stream_.avail_out)) return false;
    } while (!ended && (stream_.avail_in > 0 || stream_.avail_out == 0));
  }
  if (!ended) Damaged("dados comprimidos incompletos");
  if ((st.valid & ZIP_STAT_SIZE) && total != st.size) Damaged("tamanho incorreto");
  if (known && crc != st.crc) Damaged("CRC incorreto");
  return true;
}

}  // namespace fumetra::backup
