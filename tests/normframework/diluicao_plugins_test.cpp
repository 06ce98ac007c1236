// A diluted idle sample through the real plug-ins of every framework generation: the operator is
// told the measurement will be repeated, the station waits for the gases, and the next attempt is
// measured. A clean attempt decides the reading; a sample still diluted after the last retry fails
// the test on its dilution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cenario_support.h"
#include "resultado_salvo.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

struct Geracao {
  const char* norma;
  const char* cenario;
  const char* extra;  // what the regulation's procedure needs besides the scenario
};

// One plug-in of each generation: the newest, Arvelo's, the middle, the oldest and Fiorane's.
const std::vector<Geracao>& GeracoesDiluicao() {
  static const std::vector<Geracao> geracoes = {
      {"Cendoro", "diluicao_moto.scn", ""},
      {"Arvelo", "diluicao_moto.scn", ""},
      {"Bracela", "diluicao_moto.scn", ""},
      {"Dumeli", "diluicao_moto_antiga.scn", ""},
      // The residue decontamination before the idle measurement holds the accelerated speed for a
      // fixed 10 s.
      {"Fiorane", "diluicao_moto_antiga.scn",
       "on MsgOficial \"resíduos\" rpm=3200\nsample 10\nlimit callbacks 100000\n"},
  };
  return geracoes;
}

// The operator puts the probe right when told the measurement will be repeated.
constexpr const char* kSondaCorrigida = "on Msg \"repetida\" co2=14.5\n";
// The probe slips out again at every measurement: each attempt's first sample is diluted, while the
// gases settle during the wait between them.
constexpr const char* kSondaSolta =
    "on MsgOficial \"estabilização dos gases\" co2=14.5\non MsgOficial \"Medição em marcha lenta\" co2=5.2\n";

constexpr const char* kRepetir = "Fator de diluição elevado: verifique a sonda; a medição será repetida.";

struct SalvoDiluicao {
  TExecucao e;
  std::string pasta;
};

SalvoDiluicao ExecutaDiluicao(const Geracao& g, const std::string& operador, const fumetra::testing::TempDir& dir) {
  const std::string norma = g.norma;
  SalvoDiluicao s{NoPluginCom(g.cenario, operador + g.extra, dir,
                              [norma](const std::string& instalacao) {
                                Rapida(instalacao);
                                UsaNorma(instalacao, norma);
                              }),
                  {}};
  EXPECT_FALSE(s.e.falhou) << s.e.transcricao;
  EXPECT_EQ(s.e.resultado, TResultado::tErrNone);
  s.pasta = TesteSalvo(s.e);
  return s;
}

std::string CampoDiluido(const SalvoDiluicao& s, const std::string& arquivo, const char* campo) {
  return testing::Campo(s.e.instalacao, s.pasta + "\\" + arquivo, 1, campo);
}

struct Desfecho {
  const char* nome;
  const char* operador;
  const char* veredito;  // of the test and of its reading
  const char* co2;       // of the sample stored
  bool linhaDiluicao;    // "Fator de diluição elevado." in the information text
};

TEST(DiluicaoNosPlugins, DilutedSampleIsMeasuredAgainUntilItsRetriesRunOut) {
  const Desfecho desfechos[] = {
      // The clean attempt decides: its sample is the one stored.
      {"probe put right", kSondaCorrigida, "Aprovado", "14.5", false},
      // Diluicao.Tentativas 2: one repeat after a wait for the gases, then the verdict.
      {"probe loose at every attempt", kSondaSolta, "Reprovado", "5.2", true},
  };
  for (const Desfecho& d : desfechos) {
    for (const Geracao& g : GeracoesDiluicao()) {
      SCOPED_TRACE(std::string(d.nome) + " / " + g.norma);
      fumetra::testing::TempDir dir;
      const SalvoDiluicao s = ExecutaDiluicao(g, d.operador, dir);
      EXPECT_EQ(Ocorrencias(s.e.transcricao, kRepetir), 1u);
      EXPECT_EQ(Ocorrencias(s.e.colapsada, "MsgOficial(\"Medição em marcha lenta."), 2u) << s.e.colapsada;
      EXPECT_EQ(testing::Campo(s.e.instalacao, "indice.xml", 1, "resultado"), d.veredito);
      const datapacket::DataPacket l = Leituras(s.e, s.pasta);
      ASSERT_EQ(l.RowCount(), 1u);
      EXPECT_EQ(l.Text(0, l.FieldIndex("ml_co2")), d.co2);
      EXPECT_EQ(l.Text(0, l.FieldIndex("resultado")), d.veredito);
      const std::string info = CampoDiluido(s, "info.xml", "info");
      EXPECT_EQ(info.find("Fator de diluição elevado.\r\n") != std::string::npos, d.linhaDiluicao) << info;
    }
  }
}

}  // namespace
}  // namespace fumetra::normframework::testing
