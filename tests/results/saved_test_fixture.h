#pragma once
// A finished test ready to be saved into a copy of the staged installation: configuration,
// vehicle answers, the engine's records and texts that show their keys, so that each field of
// the result files can be traced to where it came from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/conf_geral.h"
#include "datapacket/packet_reader.h"
#include "numbers/date_time.h"
#include "records/leitura_oficial.h"
#include "results/teste_em_gravacao.h"
#include "selveic/sel_veic.h"
#include "support/temp_tree.h"

namespace fumetra::testing {

using normframework::TCategoriaVeiculo;
using normframework::TLeituraOficial;
using normframework::TResultadoTeste;

class SavedTestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    conf.SetDirInstalacao(root);
    conf.ReadConf();
    selVeic.SetDir(root + "\\data\\personal");
  }

  // Answers of SelVeic.ini: [Veiculo] lines, the test type and the fuel codes.
  void Answers(const std::string& veiculo, domain::TTipoTeste tipo, std::vector<uint16_t> fuels = {1}) {
    std::string text = "[Veiculo]\r\n" + veiculo + "[Teste]\r\nTipo=" + std::to_string(static_cast<int>(tipo)) +
                       "\r\n[Combustiveis]\r\n";
    for (size_t i = 0; i < fuels.size(); ++i) text += std::to_string(i) + "=" + std::to_string(fuels[i]) + "\r\n";
    WriteText(root + "/data/personal/SelVeic.ini", text);
    selVeic.ReadConf();
    selVeic.Combustiveis().Clear();
    for (uint16_t code : fuels) selVeic.Combustiveis().Add(*conf.Combustiveis().CodeToCombustivel(code));
  }

  normframework::TVeiculoLimites Veiculo() const {
    normframework::TVeiculoLimites v;
    v.Tipo = selVeic.Tipo();
    v.Ano = selVeic.Ano();
    v.ConfDiesel = selVeic.ConfDiesel();
    return v;
  }

  normframework::TAmbienteLimites Ambiente() {
    normframework::TAmbienteLimites a;
    a.Equipamento = conf.Equipamento();
    a.DiretorioNorma = conf.Regional().NormaAtual.Diretorio;
    a.AnoAtual = 2016;
    return a;
  }

  // A reading of the exhaust (from 0) with its limits loaded from the sample regulation.
  TLeituraOficial& NewReading(uint16_t escap, uint16_t fuelCode = 1) {
    auto& l = *leituras.emplace_back(std::make_unique<TLeituraOficial>());
    l.Escapamento = escap;
    const bool gases = conf.Equipamento() == domain::TEquipamento::eqK7;
    if (gases) l.Combustivel = *conf.Combustiveis().CodeToCombustivel(fuelCode);
    l.Limites.CarregaLimites(selVeic.Tipo(), gases ? fuelCode : 0, Veiculo(), Ambiente());
    return l;
  }

  // HC in ppm, CO, CO2 and O2 in percent.
  static void Sample(TLeituraOficial& l, normframework::TGasesCalculados& into, double hc, double co, double co2,
                     double o2) {
    normframework::TGasesCalculados g(&l.Combustivel);
    g.SetGases(hc, co, co2, o2, 0);
    l.GuardaGases(into, g);
  }

  normframework::TesteEmGravacao Teste() {
    normframework::TesteEmGravacao t{conf, selVeic, geral, leituras, preInspecao, inspecao, Textos()};
    t.agora = numbers::EncodeDateTime({2016, 3, 5, 14, 7, 9, 0});
    t.versaoDll = "1.00";
    t.showResultado = [this](uint32_t codigo) { shown.push_back(codigo); };
    t.avisaErro = [this](const std::string& texto) { avisos.push_back(texto); };
    return t;
  }

  static normframework::TextosResultado Textos() {
    return {[](std::string_view k) { return "<" + std::string(k) + ">"; },
            [](TResultadoTeste r) { return "res" + std::to_string(static_cast<int>(r)); },
            [](TCategoriaVeiculo c) { return "veic" + std::to_string(static_cast<int>(c)); }};
  }

  std::string Native(const std::string& tail) const { return root + "/data/Resultados/" + tail; }
  datapacket::DataPacket Load(const std::string& tail) const { return datapacket::LoadDataPacket(Native(tail)); }

  // The display text of a field of a row ("" for a null value).
  static std::string Field(const datapacket::DataPacket& p, size_t row, const std::string& name) {
    return p.DisplayText(row, p.FieldIndex(name));
  }
  // Each named field of the row shows the given text.
  static void ExpectFields(const datapacket::DataPacket& p, size_t row,
                           const std::vector<std::pair<std::string, std::string>>& fields) {
    for (const auto& [name, text] : fields) EXPECT_EQ(Field(p, row, name), text) << name;
  }
  static bool IsNull(const datapacket::DataPacket& p, size_t row, const std::string& name) {
    return !p.Value(row, p.FieldIndex(name)).has_value();
  }

  TempDir dir;
  std::string root = CopyStage(dir);
  config::TConfGeral conf;
  normframework::TSelVeic selVeic;
  normframework::TGeral geral;
  std::vector<std::unique_ptr<TLeituraOficial>> leituras;
  std::vector<std::string> preInspecao;
  std::vector<std::string> inspecao;
  std::vector<uint32_t> shown;
  std::vector<std::string> avisos;  // what the save told the operator
};

}  // namespace fumetra::testing
