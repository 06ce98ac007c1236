// The sample installation's option screens and checklists, read by the station's own readers:
// every screen opens whole in every language and writes its answers somewhere.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "checklist/checklist.h"
#include "fs/file_io.h"
#include "options/leitura_descricao.h"
#include "paths/path_resolver.h"
#include "support/temp_tree.h"

namespace {

using namespace fumetra::services;
using fumetra::paths::ResolveIn;
using fumetra::testing::StageDir;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

// Returns the element names under the root, which the caller opens as screens. A file that cannot
// be opened is reported without stopping and gives an empty list.
std::vector<std::string> Nodes(const std::string& arquivo) {
  pugi::xml_document documento;
  EXPECT_TRUE(documento.load_file(arquivo.c_str())) << arquivo;
  std::vector<std::string> nodes;
  for (pugi::xml_node no : documento.document_element().children()) {
    // Comments and text nodes are no screens, and btn_comuns is left out so that it is not opened
    // as one.
    if (no.type() == pugi::node_element && std::string(no.name()) != "btn_comuns") nodes.emplace_back(no.name());
  }
  return nodes;
}

TEST(SampleInstallation, EveryOptionScreenOpensWholeInEveryLanguage) {
  TempDir dir;
  // The answers file lives in the temporary directory, apart from the staged installation.
  WriteText(dir / "SelVeic.ini", "[Veiculo]\r\nTipo=0\r\n");
  const std::string stage = StageDir();
  const std::string norma = ResolveIn(stage, "data\\Normas\\Cendoro");
  const std::vector<std::string> arquivos = {
      ResolveIn(norma, "Geral\\SelecionadorK7.xml"), ResolveIn(norma, "Geral\\SelecionadorOpa.xml"),
      ResolveIn(norma, "Geral\\library_norma.xml"), ResolveIn(stage, "data\\conf\\library.xml")};
  for (const std::string& arquivo : arquivos) {
    const std::vector<std::string> nodes = Nodes(arquivo);
    EXPECT_FALSE(nodes.empty()) << arquivo;
    for (const std::string& node : nodes) {
      for (const char* idioma : {"PT", "EN", "ES"}) {
        SCOPED_TRACE(arquivo + " " + node + " " + idioma);
        opcoes::TOrigemTela origem;
        origem.ArquivoXml = arquivo;
        origem.Node = node;
        origem.Idioma = idioma;
        origem.PathNorma = norma;
        origem.IniComb = ResolveIn(norma, "Geral\\combustiveis.ini");
        origem.IniResp = dir / "SelVeic.ini";
        origem.DirImagens = ResolveIn(stage, "imgs");
        origem.AnoAtual = 2026;
        const opcoes::TTelaDescrita tela = opcoes::CriaObjetos(origem);
        // Stops the whole test, since the checks below need a complete screen. The message is
        // evaluated only on failure, when Falha holds a value, so the dereference is valid.
        ASSERT_FALSE(tela.Falha) << *tela.Falha;
        EXPECT_TRUE(tela.Avisos.empty());
        EXPECT_FALSE(tela.Titulo.empty());
        // value_or makes a missing caption fail in the same way as an empty one.
        EXPECT_FALSE(tela.CaptionProximo.value_or("").empty());
        ASSERT_FALSE(tela.Grupos.empty());
        for (const opcoes::TGrupos& grupo : tela.Grupos) {
          EXPECT_FALSE(grupo.Sessao.empty());
          // A group may lack Identif only on a screen with Combustiveis set.
          EXPECT_TRUE(tela.Combustiveis || !grupo.Identif.empty());
          EXPECT_FALSE(grupo.Objs.empty()) << grupo.Titulo;
          for (const opcoes::TObj& obj : grupo.Objs) {
            // Objects of other classes may go without a caption.
            if (obj.Classe == opcoes::TClasseObj::TBtn) {
              EXPECT_FALSE(obj.Caption.empty()) << obj.Nome;
            }
          }
        }
      }
    }
  }
}

TEST(SampleInstallation, EveryChecklistHasItemsInEveryLanguage) {
  const std::string norma = ResolveIn(StageDir(), "data\\Normas\\Cendoro");
  // Counts the files found, because missing ones are skipped; without the final check, a wrong
  // folder would let the test pass having read nothing.
  int listas = 0;
  for (const std::string& categoria : fumetra::paths::ListFolders(norma)) {
    for (const char* nome : {"pre_insp.xml", "insp.xml"}) {
      const std::string arquivo = ResolveIn(categoria, nome);
      // A category folder may hold both lists, one or neither.
      if (!fumetra::fs::FileExists(arquivo)) continue;
      ++listas;
      for (const char* sigla : {"PT", "EN", "ES"}) {
        SCOPED_TRACE(arquivo + " " + sigla);
        const checklist::TChecklist lista = checklist::CarregaChecklist(arquivo, sigla);
        EXPECT_FALSE(lista.Secao.empty());
        EXPECT_FALSE(lista.Titulo.empty());
        // An empty list would make the loop below pass without checking a single description.
        ASSERT_FALSE(lista.Itens.empty());
        for (const auto& item : lista.Itens) EXPECT_FALSE(item.Descricao.empty());
      }
    }
  }
  EXPECT_GT(listas, 0);
}

}  // namespace
