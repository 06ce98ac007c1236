/*
 * Lists folders through the native resolver and hands the entries back in stored form, so that a
 * result can be passed in again as a folder.
 */
#include "paths/listings.h"

#include "paths/path_resolver.h"

namespace fumetra::paths {
namespace {

std::string WithoutTrailingSeparator(std::string_view pasta) {
  // A lone "/" is kept, being the root.
  if (pasta.size() > 1 && (pasta.back() == '\\' || pasta.back() == '/')) pasta.remove_suffix(1);
  return std::string(pasta);
}

std::vector<std::string> Stored(const std::string& pasta, const std::vector<std::string>& nativeEntries) {
  std::vector<std::string> result;
  result.reserve(nativeEntries.size());
  for (const std::string& entry : nativeEntries) result.push_back(pasta + "\\" + FileName(entry));
  return result;
}

}  // namespace

std::vector<std::string> ListaDiretorios(std::string_view pasta) {
  const std::string folder = WithoutTrailingSeparator(pasta);
  // A folder that cannot be read gives an empty list.
  return Stored(folder, ListFolders(Resolve(folder)));
}

std::vector<std::string> ListaArquivos(std::string_view pasta, bool recursivo) {
  const std::string folder = WithoutTrailingSeparator(pasta);
  const std::string native = Resolve(folder);
  std::vector<std::string> result = Stored(folder, ListFiles(native, false));
  if (recursivo) {
    for (const std::string& sub : Stored(folder, ListFolders(native))) {
      // The sub-folder goes down in stored form, so the results keep the caller's prefix at all
      // depths.
      std::vector<std::string> inner = ListaArquivos(sub, true);
      result.insert(result.end(), inner.begin(), inner.end());
    }
  }
  return result;
}

}  // namespace fumetra::paths
