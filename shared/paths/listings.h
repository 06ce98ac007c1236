#pragma once
// Folder listings in the stored form: the folder as given (one trailing separator removed)
// followed by "\" and each entry's name, sorted by name without regard to case. The folder itself
// may be stored ("/opt/st\data\Normas") or native; it is resolved against the disk to be read.
#include <string>
#include <string_view>
#include <vector>

namespace fumetra::paths {

// The sub-folders of the folder ("." and ".." left out). Not recursive.
std::vector<std::string> ListaDiretorios(std::string_view pasta);
// The files of the folder (hidden ones too); with recursive, every sub-folder's files follow,
// sub-folder by sub-folder.
std::vector<std::string> ListaArquivos(std::string_view pasta, bool recursivo);

}  // namespace fumetra::paths
