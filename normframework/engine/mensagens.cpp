#include "engine/mensagens.h"

#include "ini/ini_file.h"
#include "text/case_fold.h"
#include "text/marca_quebra.h"

namespace fumetra::normframework {

namespace {

// The first value of a key in one section's lines (any letter case), or empty.
std::string ValorDaChave(const ini::IniDocument::Section& secao, std::string_view chave) {
  for (const auto& [nome, valor] : secao.keys) {
    if (text::EqualsIgnoreCase(nome, chave)) return valor;
  }
  return {};
}

}  // namespace

TMensagens TMensagens::Carrega(const std::string& msgsIniPath) {
  TMensagens mensagens;
  // One pass over the file: msgs.ini holds hundreds of sections.
  for (const ini::IniDocument::Section& secao : ini::IniFile(msgsIniPath).ReadDocument().Sections()) {
    const std::string chave = text::FoldCase(secao.name);
    // A repeated section adds nothing: the first one of a name is the one every lookup finds.
    if (!mensagens.vistas_.insert(chave).second) continue;
    TMensagem m{secao.name, ValorDaChave(secao, "DescricaoPT"), ValorDaChave(secao, "DescricaoEN"),
                ValorDaChave(secao, "DescricaoES")};
    if (m.DescricaoPT.empty() && m.DescricaoEN.empty() && m.DescricaoES.empty()) continue;
    mensagens.porChave_.emplace(chave, std::move(m));
  }
  return mensagens;
}

const TMensagem* TMensagens::Procura(std::string_view chave) const {
  const auto it = porChave_.find(text::FoldCase(chave));
  return it == porChave_.end() ? nullptr : &it->second;
}

std::string TMensagens::Texto(std::string_view chave, std::string_view siglaIdioma) const {
  const TMensagem* m = Procura(chave);
  if (!m) return {};
  const std::string* texto = nullptr;
  if (siglaIdioma == "PT") texto = &m->DescricaoPT;
  else if (siglaIdioma == "EN") texto = &m->DescricaoEN;
  else if (siglaIdioma == "ES") texto = &m->DescricaoES;
  if (!texto) return {};
  // Both line-break notations of the file reach the host as the carriage return it breaks lines
  // at: the plug-ins' own "<br>" and the '¤' of every stored text (the station's catalogue texts
  // copied into msgs.ini carry it).
  return text::QuebrasParaCR(text::ReplaceAllIgnoreCase(*texto, "<br>", "\r"));
}

}  // namespace fumetra::normframework
