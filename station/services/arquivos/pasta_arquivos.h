#pragma once
// The files an operator may pick or write through the station's own file window: the places it
// offers (the station's folder for the purpose and every removable medium mounted), the folders
// and matching files of one folder, moving up never beyond the place's root, and the name typed
// for a new file. No Qt.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fumetra::services::arquivos {

struct TLocal {
  std::string rotulo;  // what the place's button shows
  std::string raiz;    // native folder; nothing above it is offered
};

struct TEntradaPasta {
  std::string nome;
  bool pasta = false;
};

// The mount points of removable media in the text of /proc/mounts: those under /media or
// /run/media, with the kernel's octal escapes (\040 for a blank) decoded, in the file's order.
std::vector<std::string> MontagensRemoviveis(std::string_view procMounts);

// The places: the station's folder first, then one per mounted medium, labelled by its folder name.
std::vector<TLocal> LocaisArquivos(const TLocal& estacao, const std::vector<std::string>& montagens);

// The subfolders, then the files whose name ends with one of the extensions (".pdf"; any letter
// case), each group sorted by name without regard to letter case; names starting with a dot are
// left out. A folder that cannot be read lists nothing.
std::vector<TEntradaPasta> ListaPasta(const std::string& pasta, const std::vector<std::string>& extensoes);

// Whether the path is the root or lies inside it, once ".", ".." and symbolic links are resolved.
bool DentroDe(const std::string& raiz, const std::string& caminho);

// The folder above, never above the root (the root itself stays).
std::string PastaAcima(const std::string& raiz, const std::string& pasta);

// A name typed for a new file: blanks trimmed and the extension added when it is missing (in any
// letter case); nothing for an empty name, a name with a path separator or a control character,
// or "." and "..".
std::optional<std::string> NomeArquivoNovo(std::string_view digitado, std::string_view extensao);

}  // namespace fumetra::services::arquivos
