#pragma once
// The operator texts of a plug-in: every section of the installation's data/conf/msgs.ini, read
// once per loaded plug-in, looked up by key (any letter case) in the configured language.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace fumetra::normframework {

struct TMensagem {
  std::string Chave;
  std::string DescricaoPT;
  std::string DescricaoEN;
  std::string DescricaoES;
};

class TMensagens {
 public:
  // Reads every section of the file; a section whose three texts are all empty is left out, and
  // a missing file gives an empty table.
  static TMensagens Carrega(const std::string& msgsIniPath);

  // The text of the key for the language code ("PT", "EN", "ES"); empty for an unknown key or
  // another code. Every "<br>" (any letter case) and every '¤' becomes a carriage return.
  std::string Texto(std::string_view chave, std::string_view siglaIdioma) const;

  const TMensagem* Procura(std::string_view chave) const;
  size_t Count() const { return porChave_.size(); }

 private:
  std::unordered_map<std::string, TMensagem> porChave_;  // by folded key
  std::unordered_set<std::string> vistas_;               // folded names of the sections read
};

}  // namespace fumetra::normframework
