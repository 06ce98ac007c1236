/*
 * Asks the operator through option screens and reads the answers back from a file. AbreTela opens
 * the screen that a node of library.xml describes and names res_frm.ini for the answers; the
 * callers then read their key from that file, in a section named like the node.
 */
#include "principal/calibracao_opa.h"

#include <stdexcept>
#include <string>

#include "config/conf_geral.h"
#include "numbers/number_format.h"
#include "options/abre_opcoes.h"
#include "options/frm_opcoes.h"

namespace fumetra::ui {

namespace {

constexpr int kCancelado = 2;

std::string Respostas() { return config::TConfGeral::GI().DirInstalacao() + "\\data\\personal\\res_frm.ini"; }

int AbreTela(QWidget* dono, const char* node) {
  config::TConfGeral& conf = config::TConfGeral::GI();
  const std::string descricao = conf.DirInstalacao() + "\\data\\conf\\library.xml";
  const std::string respostas = Respostas();
  return ExecutaTelaOpcoes(dono, QRect(), conf.Regional().SiglaIdioma(),
                           [&](TfrmOpcoes& tela) { tela.SetInfoFile("", descricao, node, respostas); });
}

}  // namespace

domain::TEquipamento EquipamentoSimulado(QWidget* dono) {
  AbreTela(dono, "modo_debug");
  // An answer of 1 or 2 selects an instrument; other numbers, including the default 0, give eqNil.
  const int32_t equip = config::TConfGeral::Arquivo(Respostas()).ReadInteger("modo_debug", "equip", 0);
  if (equip == 1) return domain::TEquipamento::eqK7;
  if (equip == 2) return domain::TEquipamento::eqOpacimetro;
  return domain::TEquipamento::eqNil;
}

double ValorCalibracaoOpa(QWidget* dono) {
  // Cancel returns before the file is read, so an answer left from an earlier run is not used.
  if (AbreTela(dono, "calibracao_opa") == kCancelado) return 0;
  return ConverteValorCalibracao(config::TConfGeral::Arquivo(Respostas()).ReadString("calibracao_opa", "valor", "0"));
}

double ConverteValorCalibracao(std::string_view texto) {
  std::string comVirgula(texto);
  for (char& c : comVirgula) {
    // Either decimal sign is accepted: "2.5" reaches the parser as "2,5". The error message below
    // quotes the text as it was typed.
    if (c == '.') c = ',';
  }
  const std::optional<double> valor = numbers::ParseReal(comVirgula);
  if (!valor) throw std::invalid_argument("'" + std::string(texto) + "' is not a valid floating point value");
  return *valor;
}

}  // namespace fumetra::ui
