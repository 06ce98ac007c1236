/*
 * Moves a few vehicle keys between the answers file and TSelVeic, and supplies a fuel when none
 * was answered. TSelVeic calls these methods from ReadConf and WriteConf through Chaves(), so an
 * override changes both directions without touching the shared code. The class keeps no state, so
 * one const instance serves every caller.
 */
#include "selveic/chaves_sel_veic.h"

#include "config/combustivel.h"
#include "config/ini_values.h"
#include "ini/ini_document.h"
#include "numbers/number_format.h"
#include "selveic/answer_values.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {
namespace {

constexpr const char* kSecaoVeiculo = "Veiculo";

}  // namespace

void TChavesSelVeic::LeChavesVeiculo(const ini::IniDocument& file, TSelVeic& selVeic) const {
  selVeic.SetNacImport(answers::Cardinal(config::LerInteiro(file, kSecaoVeiculo, "NacImport", 1)));
  selVeic.SetCatalisador(config::LerBooleano(file, kSecaoVeiculo, "Catalisador", false));
  selVeic.SetInjArTurbo(config::LerBooleano(file, kSecaoVeiculo, "inj_ar_turbo", false));
}

void TChavesSelVeic::GravaChavesVeiculo(ini::IniDocument& file, const TSelVeic& selVeic) const {
  file.SetValue(kSecaoVeiculo, "Catalisador", selVeic.Catalisador() ? "1" : "0");
  file.SetValue(kSecaoVeiculo, "inj_ar_turbo", selVeic.InjArTurbo() ? "1" : "0");
  file.SetValue(kSecaoVeiculo, "NacImport", numbers::FormatInt(selVeic.NacImport()));
}

void TChavesSelVeic::CompletaCombustiveis(config::TCombustiveis& combustiveis) const {
  // Appends without looking at the list, so the caller must check that it is empty, as ReadConf
  // does.
  combustiveis.Add(answers::CombustivelDoCodigo(1));
}

const TChavesSelVeic& ChavesSelVeicAtual() {
  static const TChavesSelVeic chaves;
  return chaves;
}

}  // namespace fumetra::normframework
