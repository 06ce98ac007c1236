// The option screens of the sample installation: every node of every vehicle selector, of the
// regulations' own forms and of the station's screens, each description once however many
// regulations carry the same file.
#include <algorithm>
#include <filesystem>
#include <set>

#include "cena.h"
#include "config/conf_geral.h"
#include "fs/file_io.h"
#include "options/abre_opcoes.h"
#include "options/frm_opcoes.h"
#include "text/case_fold.h"
#include "xml/documento_xml.h"

namespace fumetra::telas {
namespace {

using domain::TEquipamento;
namespace stdfs = std::filesystem;

// The screen nodes of a description: every child of its document element but the shared captions.
std::vector<std::string> Nodes(const std::string& arquivo) {
  pugi::xml_document documento;
  std::string erro;
  std::vector<std::string> nodes;
  if (!services::xml::CarregaArquivo(arquivo, documento, erro)) return nodes;
  for (pugi::xml_node no : documento.document_element().children()) {
    if (no.type() == pugi::node_element && std::string(no.name()) != "btn_comuns") nodes.emplace_back(no.name());
  }
  return nodes;
}

// The regulation folders holding the file, each distinct content once, by folder name. A content
// that the installation's current regulation shares with others goes by that regulation's name,
// which is what its operator reads in the title strip.
std::vector<std::string> NormasComArquivo(const std::string& instalacao, const std::string& relativo) {
  std::vector<std::string> pastas;
  for (const auto& entrada : stdfs::directory_iterator(instalacao + "/data/Normas")) {
    if (stdfs::exists(entrada.path() / relativo)) pastas.push_back(entrada.path().filename().string());
  }
  std::sort(pastas.begin(), pastas.end());
  const std::string& atual = config::TConfGeral::GI().Regional().NormaAtual.DiretorioRelativo;
  const std::string nomeAtual = atual.substr(atual.find_last_of('\\') + 1);
  std::stable_partition(pastas.begin(), pastas.end(),
                        [&](const std::string& pasta) { return text::EqualsIgnoreCase(pasta, nomeAtual); });
  std::set<std::string> vistos;
  std::vector<std::string> distintas;
  for (const std::string& pasta : pastas) {
    const auto conteudo = fs::ReadWholeFile(instalacao + "/data/Normas/" + pasta + "/" + relativo);
    if (conteudo && vistos.insert(*conteudo).second) distintas.push_back(pasta);
  }
  return distintas;
}

void Configura(const TContextoCena& c, TEquipamento equipamento) {
  config::TConfGeral& conf = config::TConfGeral::GI();
  // The fuel screen offers the fuels of the vehicle type answered before it (a car).
  config::TConfGeral::Arquivo(conf.IniSelVeic()).WriteString("Veiculo", "Tipo", "1");
  c.Instrumento(equipamento);
}

void Selecionadores(TContextoCena& c, TEquipamento equipamento) {
  Configura(c, equipamento);
  const bool k7 = equipamento == TEquipamento::eqK7;
  const std::string arquivo = k7 ? "Geral/SelecionadorK7.xml" : "Geral/SelecionadorOpa.xml";
  for (const std::string& norma : NormasComArquivo(c.instalacao, arquivo)) {
    const std::string dirNorma = config::TConfGeral::GI().DirNormas() + "\\" + norma;
    for (const std::string& node : Nodes(c.instalacao + "/data/Normas/" + norma + "/" + arquivo)) {
      InspecionaTelaOpcoes(
          c, [&] { ui::AbreSelecionador(c.principal, dirNorma, node, k7); }, norma + "_" + node);
    }
  }
}

void Formularios(TContextoCena& c, const std::string& arquivo, const std::string& rotulo) {
  Configura(c, TEquipamento::eqK7);
  const std::string respostas = config::TConfGeral::GI().DirInstalacao() + "\\data\\personal\\res_frm.ini";
  for (const std::string& node : Nodes(arquivo)) {
    InspecionaTelaOpcoes(
        c,
        [&] {
          ui::ExecutaTelaOpcoes(c.principal, QRect(), config::TConfGeral::GI().Regional().SiglaIdioma(),
                                [&](ui::TfrmOpcoes& tela) { tela.SetInfoFile("", arquivo, node, respostas); });
        },
        rotulo + node);
  }
}

}  // namespace

std::vector<TCena> CenasOpcoes() {
  return {
      {"opcoes_selecionador_k7", "vehicle selection with the gas analyser, every screen of every regulation",
       [](TContextoCena& c) { Selecionadores(c, TEquipamento::eqK7); }},
      {"opcoes_selecionador_opa", "vehicle selection with the opacimeter, every screen of every regulation",
       [](TContextoCena& c) { Selecionadores(c, TEquipamento::eqOpacimetro); }},
      {"opcoes_norma", "the regulations' own forms",
       [](TContextoCena& c) {
         for (const std::string& norma : NormasComArquivo(c.instalacao, "Geral/library_norma.xml")) {
           Formularios(c, c.instalacao + "/data/Normas/" + norma + "/Geral/library_norma.xml", norma + "_");
         }
       }},
      {"opcoes_estacao", "the station's own screens (simulated instrument, calibration value, comments, forms)",
       [](TContextoCena& c) { Formularios(c, c.instalacao + "/data/conf/library.xml", {}); }},
  };
}

}  // namespace fumetra::telas
