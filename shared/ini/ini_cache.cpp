#include "ini/ini_cache.h"

#include <sys/stat.h>

#include <atomic>
#include <ctime>
#include <mutex>
#include <unordered_map>

#include "fs/file_io.h"
#include "text/encoding.h"

namespace fumetra::ini {
namespace {

// Files above this size (a log) are not kept: they are read whole at every use, as before.
constexpr off_t kMaiorArquivoGuardado = 1 << 20;

struct Carimbo {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};
};

bool operator==(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
bool operator<(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}
bool operator==(const Carimbo& a, const Carimbo& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size && a.mtime == b.mtime && a.ctime == b.ctime;
}

Carimbo CarimboDe(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }

// The clock the kernel stamps files with.
timespec AgoraGrosso() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &t);
  return t;
}

struct Guardado {
  Carimbo carimbo;
  IniSnapshot snapshot;
  timespec verificado{};  // when the stamps were last compared
  uint64_t escritas = 0;   // the process's writes at that moment
};

// Every write through IniFile in this process (each forgets its file).
std::atomic<uint64_t> escritas{0};

struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, Guardado> arquivos;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

std::atomic<uint64_t> parsed{0};

IniSnapshot Parse(const std::string& bytes) {
  ++parsed;
  IniSnapshot s;
  auto decoded = fumetra::text::DecodeFileText(bytes);
  s.exists = true;
  s.needsReencoding = !decoded.wasUtf8;
  s.hadBom = decoded.hadBom;
  s.document = std::make_shared<const IniDocument>(decoded.utf8);
  return s;
}

IniSnapshot Ausente() {
  IniSnapshot s;
  s.document = std::make_shared<const IniDocument>();
  return s;
}

}  // namespace

IniSnapshot ReadIniSnapshot(const std::string& path) {
  const timespec inicio = AgoraGrosso();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    ForgetIniSnapshot(path);
    return Ausente();
  }
  Cache& cache = TheCache();
  {
    const std::lock_guard<std::mutex> lock(cache.mutex);
    const auto it = cache.arquivos.find(path);
    if (it != cache.arquivos.end() && it->second.carimbo == CarimboDe(st)) {
      it->second.verificado = inicio;
      it->second.escritas = escritas.load();
      return it->second.snapshot;
    }
  }
  // The stamps are taken before the read, so what is read is at least as new as they are: a change
  // in between shows as other stamps at the next use.
  const auto bytes = fumetra::fs::ReadWholeFile(path);
  if (!bytes) return Ausente();
  IniSnapshot snapshot = Parse(*bytes);
  const Carimbo carimbo = CarimboDe(st);
  const std::lock_guard<std::mutex> lock(cache.mutex);
  if (st.st_size <= kMaiorArquivoGuardado && carimbo.mtime < inicio && carimbo.ctime < inicio) {
    cache.arquivos[path] = Guardado{carimbo, snapshot, inicio, escritas.load()};
  } else {
    cache.arquivos.erase(path);
  }
  return snapshot;
}

IniSnapshot ReadIniSnapshotRecent(const std::string& path) {
  const timespec agora = AgoraGrosso();
  Cache& cache = TheCache();
  {
    const std::lock_guard<std::mutex> lock(cache.mutex);
    const auto it = cache.arquivos.find(path);
    if (it != cache.arquivos.end() && it->second.verificado == agora && it->second.escritas == escritas.load()) {
      return it->second.snapshot;
    }
  }
  return ReadIniSnapshot(path);
}

void ForgetIniSnapshot(const std::string& path) {
  ++escritas;
  Cache& cache = TheCache();
  const std::lock_guard<std::mutex> lock(cache.mutex);
  cache.arquivos.erase(path);
}

uint64_t IniFilesParsedForTests() { return parsed.load(); }

}  // namespace fumetra::ini
