// A regulation that judges the gases on the average over the exhausts, through its real plug-in
// (built for the tests only: Cendoro's procedures with that judgement on) in the test host, from a
// regulation folder of its own: the averages file with its integrity code, and the verdict and the
// explanatory text that follow the averages rather than each exhaust's readings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datapacket/packet_reader.h"
#include "ini/ini_file.h"
#include "integrity/record_ck.h"
#include "paths/path_resolver.h"
#include "resultado_salvo.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;
namespace fsys = std::filesystem;

// The fast installation with a copy of the Cendoro folder, named and loaded as the averaging
// regulation, current.
void RegulacaoPorMedia(const std::string& instalacao) {
  Rapida(instalacao);
  const fsys::path normas = fsys::path(instalacao) / "data" / "Normas";
  fsys::copy(normas / "Cendoro", normas / "MediaEscapamentos", fsys::copy_options::recursive);
  const ini::IniFile geral((normas / "MediaEscapamentos" / "Geral" / "Geral.ini").string());
  ASSERT_TRUE(geral.WriteString("Geral", "Dll", "MediaEscapamentos.dll"));
  ASSERT_TRUE(fsys::copy_file(MEDIA_ESCAPAMENTOS_PLUGIN, fsys::path(instalacao) / "library" / "MediaEscapamentos.so"));
  UsaNorma(instalacao, "MediaEscapamentos");
}

struct CasoMedia {
  const char* nome;
  const char* reacoes;       // added to the scenario
  const char* veredito;      // of the test
  const char* mediaGasolina;  // the verdicts of the two fuels' averages
  const char* mediaAlcool;
  bool linhaGases;           // "Reprovado nos gases." in the explanatory text
  bool semAcelerada = false;  // the limits switch the accelerated measurement off
};

// The averaging regulation with the accelerated measurement of cars switched off.
void RegulacaoPorMediaSemAcelerada(const std::string& instalacao) {
  RegulacaoPorMedia(instalacao);
  const ini::IniFile limites(
      (fsys::path(instalacao) / "data" / "Normas" / "MediaEscapamentos" / "Carro" / "Limites_Geral.ini").string());
  ASSERT_TRUE(limites.WriteBool("Teste", "EnsaioMA", false));
}

class MediaEscapamentos : public ::testing::TestWithParam<CasoMedia> {};

TEST_P(MediaEscapamentos, TheAveragesAreStoredAndJudgeTheTest) {
  const CasoMedia& c = GetParam();
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPluginCom("media_carro_dois_escapamentos.scn", c.reacoes, pasta,
                                  c.semAcelerada ? RegulacaoPorMediaSemAcelerada : RegulacaoPorMedia);
  ASSERT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  const std::string salvo = TesteSalvo(e);
  ASSERT_FALSE(salvo.empty());
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), c.veredito);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "norma"), "Cendoro - inspeção veicular");

  // One record per fuel; the first carries the integrity code, the second an empty one.
  const std::string arquivo = ArquivoResultado(e.instalacao, salvo + "\\leituras_media.xml");
  ASSERT_TRUE(fsys::is_regular_file(arquivo));
  EXPECT_TRUE(integrity::VerificaCK(arquivo, 1));
  const datapacket::DataPacket media = datapacket::LoadDataPacket(arquivo);
  ASSERT_EQ(media.RowCount(), 2u);
  const auto texto = [&](size_t linha, const char* campo) { return media.Text(linha, media.FieldIndex(campo)); };
  EXPECT_EQ(texto(0, "cod"), "1");
  EXPECT_EQ(texto(1, "cod"), "1");
  EXPECT_TRUE(texto(1, "CK").empty());
  EXPECT_EQ(texto(0, "combust"), "Gasolina");
  EXPECT_EQ(texto(1, "combust"), "Álcool");
  EXPECT_EQ(texto(0, "resultado"), c.mediaGasolina);
  EXPECT_EQ(texto(1, "resultado"), c.mediaAlcool);
  // The mean of the two exhausts' CO (0.5 and 0.06), at both speeds; without accelerated samples
  // the accelerated means are written all the same, as 0.
  for (size_t linha : {0u, 1u}) {
    EXPECT_EQ(texto(linha, "ml_co"), "0.28") << linha;
    EXPECT_FALSE(texto(linha, "ml_coc").empty()) << linha;
    if (c.semAcelerada) {
      for (const char* campo : {"ma_hc", "ma_co", "ma_co2", "ma_o2", "ma_hcc", "ma_coc", "ma_fdil", "ma_lambda"}) {
        EXPECT_EQ(texto(linha, campo), "0") << linha << " " << campo;
      }
    } else {
      EXPECT_EQ(texto(linha, "ma_co"), "0.28") << linha;
    }
  }

  // Each exhaust's own readings: the averages judge, so a reading failed on its gases shows "---".
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 4u);
  EXPECT_EQ(l.Text(0, l.FieldIndex("resultado")), "---");
  const std::string info = Campo(e.instalacao, salvo + "\\info.xml", 1, "info");
  EXPECT_EQ(Ocorrencias(info, "Reprovado nos gases."), c.linhaGases ? 1u : 0u) << info;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MediaEscapamentos,
    ::testing::Values(
        // The first exhaust fails on CO, but every fuel's average passes: the test passes.
        CasoMedia{"EveryAveragePasses", "", "Aprovado", "Aprovado", "Aprovado", false},
        // Petrol's HC is high on both exhausts: its average fails, and so does the test, once.
        CasoMedia{"OneFuelsAverageFails", "on Msg \"para: Gasolina\" hc=300\non Msg \"para: Álcool\" hc=15\n",
                  "Reprovado", "Reprovado", "Aprovado", true},
        // The limits measure idle alone: each fuel's record still holds its accelerated means.
        CasoMedia{"WithoutAcceleratedSamples", "", "Aprovado", "Aprovado", "Aprovado", false, true}),
    [](const ::testing::TestParamInfo<CasoMedia>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace fumetra::normframework::testing
