// Fuzz target of the option-screen descriptions: any bytes as a description file. Every screen
// node of the file (up to eight, and the fuel screen) is opened as the station opens it, then
// operated: every button chosen, every up/down pressed, every text typed, Next, then Cancel. The
// answers go to an answer file in a private temporary folder. Whatever the description says, the
// screen opens or reports its fault, and the answer file stays a file that reads back: the
// ready-for-test switch is always "0" or "1".
#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_file.h"
#include "options/tela_opcoes.h"
#include "fuzz_support.h"

namespace {

using fumetra::fuzzing::Check;

namespace fs = std::filesystem;
using namespace fumetra::services::opcoes;

constexpr int kMaxNodes = 8;

const char* const kCombustiveis =
    "[1]\r\nDescricaoPT=Gasolina\r\nTipoVei=0134\r\nCombinacoes=2\r\n"
    "[2]\r\nDescricaoPT=Álcool\r\nTipoVei=0134\r\nCombinacoes=1\r\n"
    "[4]\r\nDescricaoPT=Diesel\r\nTipoVei=2\r\n";

// The fuel file of the fuel screen, beside the description.
const fs::path& Pasta() {
  static const fs::path pasta = [] {
    const fs::path& privada = fumetra::fuzzing::PastaPrivada();
    fs::create_directories(privada / "Geral");
    std::ofstream(privada / "Geral" / "Combustiveis.ini") << kCombustiveis;
    return privada;
  }();
  return pasta;
}

std::vector<std::string> Nodes(std::string_view descricao) {
  std::vector<std::string> nodes;
  pugi::xml_document documento;
  if (!documento.load_buffer(descricao.data(), descricao.size())) return nodes;
  for (const pugi::xml_node no : documento.document_element().children()) {
    if (no.type() != pugi::node_element || std::string_view(no.name()) == "btn_comuns") continue;
    nodes.emplace_back(no.name());
    if (nodes.size() == kMaxNodes) break;
  }
  nodes.emplace_back(kNodeCombustiveis);
  return nodes;
}

void Opera(TTelaOpcoes& tela) {
  const TTelaDescrita& descrita = tela.Tela();
  for (int g = 0; g < static_cast<int>(descrita.Grupos.size()); ++g) {
    for (int o = 0; o < static_cast<int>(descrita.Grupos[g].Objs.size()); ++o) {
      const TRefObj ref{g, o};
      switch (tela.Obj(ref).Classe) {
        case TClasseObj::TBtn:
        case TClasseObj::TCombust: tela.BotaoClick(ref); break;
        case TClasseObj::TBtnUpDown: tela.UpDownClick(ref); break;
        case TClasseObj::TEdt_Str:
        case TClasseObj::TMemoStr: tela.TextoAlterado(ref, "ABC-1234\r\nlinha"); break;
        case TClasseObj::TEdt_Int: break;
      }
    }
  }
  tela.Proximo();
}

void AnswerFileReadsBack(const std::string& respostas) {
  const std::string pronto = fumetra::ini::IniFile(respostas).ReadString("Teste", "ProntoPraTeste", "");
  Check(pronto == "0" || pronto == "1");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view descricao(reinterpret_cast<const char*>(data), size);
  const fs::path arquivo = Pasta() / "descricao.xml";
  std::ofstream(arquivo, std::ios::binary | std::ios::trunc).write(descricao.data(), static_cast<std::streamsize>(size));
  const std::string respostas = (Pasta() / "respostas.ini").string();
  for (const std::string& node : Nodes(descricao)) {
    std::ofstream(respostas, std::ios::binary | std::ios::trunc) << "[Teste]\r\nProntoPraTeste=0\r\n[Veiculo]\r\nTipo=1\r\n";
    TOrigemTela origem;
    origem.ArquivoXml = arquivo.string();
    origem.Node = node;
    origem.Idioma = "PT";
    origem.PathNorma = Pasta().string();
    origem.IniComb = (Pasta() / "Geral" / "Combustiveis.ini").string();
    origem.IniResp = respostas;
    origem.DirImagens = Pasta().string();
    origem.AnoAtual = 2024;
    TTelaOpcoes tela;
    tela.Inicia(origem);
    AnswerFileReadsBack(respostas);
    Opera(tela);
    AnswerFileReadsBack(respostas);
    tela.Cancelar();
    AnswerFileReadsBack(respostas);
  }
  return 0;
}
