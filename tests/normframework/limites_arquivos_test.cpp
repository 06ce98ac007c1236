// Whether the limits files can serve an official test: only what the test reads counts (the keys
// the generation's loader reads, the sections the search examines, the section it chooses), the
// files where they lie, and the speed windows the test holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "geracoes/bracela/limites_bracela.h"
#include "geracoes/dumeli/limites_dumeli.h"
#include "limits/arquivos_limites.h"
#include "limits/texto_falha_limites.h"
#include "support/temp_tree.h"

namespace fumetra::normframework {
namespace {

using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

// Writes limits files into a temporary regulation folder and checks what VerificaLimitesDoTeste
// answers: nothing when the test may run, or a failure with its motive, file and detail. Most
// cases start from the sound pair kGeral and kTabela and spoil one thing, so that the failure can
// only come from that change. The vehicle, the fuel codes, the instrument, the generation's loader
// and the speeds the test holds are passed in separately. The last test turns such failures into
// the operator's text. These window lines carry no section header, so that a case can put its own
// lines before them.
constexpr const char* kJanelas = "MLMin=600\nMLMax=1200\nMAMin=2200\nMAMax=2800\n";
// Sound files: a 2010 car is judged on Limite2, after the search passed over Limite1.
const std::string kGeral = std::string("[Rotacao]\n") + kJanelas;
// Lines that a case appends to this text fall into Limite2, the section chosen for a 2010 car. A
// new section has to bring its own header.
const std::string kTabela = "[Limite1]\nAnoMin=1900\nAnoMax=1999\nCOMax=4,5\n[Limite2]\nAnoMin=2000\nAnoMax=2100\nCOMax=1,0\n";

// The general file with lines of its own in section Rotacao.
std::string ComRotacao(const std::string& linhas) { return "[Rotacao]\n" + linhas + "\n" + kJanelas; }

// Sets only the category and the year. The other fields keep their defaults, among them an opacity
// limit of 0, which a later test relies on.
TVeiculoLimites Carro2010() {
  TVeiculoLimites v;
  v.Tipo = TCategoriaVeiculo::Carro;
  v.Ano = 2010;
  return v;
}

// A default TRotacoesDoTeste holds both the idle and the accelerated speed, so both windows are
// checked. It is the fixture's default choice.
TRotacoesDoTeste Todas(const TLimites&) { return {}; }

// Each test gets its own fixture and so its own folder, but the cases inside one test share it and
// must rewrite or remove what the previous case left.
class ArquivosLimites : public ::testing::Test {
 protected:
  std::string Carro(const std::string& nome) const { return dir / ("Normas/X/Carro/" + nome); }
  void Escreve(const std::string& geral, const std::string& tabela) const {
    WriteText(Carro("Limites_Geral.ini"), geral);
    WriteText(Carro("Limites_Comb1.ini"), tabela);
  }
  // The instrument is left at its default, under which the gas analyser's rules apply. Tests of
  // the opacimeter change Equipamento on the returned copy.
  TAmbienteLimites Gases(const TLeituraLimites* leitura = nullptr) const {
    TAmbienteLimites a;
    // The folder is given with a backslash, while the tests expect forward slashes in the file a
    // failure names.
    a.DiretorioNorma = dir / "Normas\\X";
    a.Leitura = leitura;
    return a;
  }
  // The default fuel code 1 matches the Limites_Comb1.ini that Escreve writes. Another code needs
  // a table of its own.
  std::optional<TFalhaLimites> Verifica(const TAmbienteLimites& ambiente, const std::vector<int32_t>& codigos = {1},
                                        TRotacoesDoTeste (*rotacoes)(const TLimites&) = Todas) const {
    return VerificaLimitesDoTeste(ambiente, Carro2010(), codigos, rotacoes);
  }

  TempDir dir;
};

// A value is refused only when the test reads it as a number and it is not one.
TEST_F(ArquivosLimites, OnlyAValueTheTestReadsAsANumberIsRefused) {
  // The presence of detalhe decides whether a failure is expected; arquivo is read only in that
  // case and has to be filled together with it.
  struct Case {
    const char* nome;
    std::string geral;
    std::string tabela;
    const TLeituraLimites* leitura;               // null: the newest generation
    std::optional<std::string> arquivo, detalhe;  // nullopt: the test may run
  };
  // The same line can be refused by one generation and ignored by another, because each loader
  // reads its own keys. These two stand for the oldest and the middle generation in the cases.
  const TLeituraLimites* dumeli = &LeituraLimitesDumeli();
  const TLeituraLimites* bracela = &LeituraLimitesBracela();
  // Numbers take a comma, so 2.5 is refused, and so is 5000,0 where a whole number is read. Only
  // the first occurrence of a key counts, and a failure names the key in the loader's spelling,
  // not the file's. The search walks Limite1, Limite2 and so on until a number is missing or a
  // section fits: with no Limite3, the broken Limite4 is not reached. In a section passed over,
  // only the keys the routine compares must be numbers.
  const std::vector<Case> cases = {
      // Limites_Geral.ini
      {"a key no loader reads", kGeral + "[Temperatura]\nObservacao=ver manual\n", kTabela, nullptr, {}, {}},
      {"a section no loader reads", kGeral + "[Outra]\nMLMin=abc\n", kTabela, nullptr, {}, {}},
      {"a later occurrence of a key", kGeral + "[Diluicao]\nFatorMax=2,5\nFatorMax=abc\n", kTabela, nullptr, {}, {}},
      {"an empty value", kGeral + "[LimitesGeral]\nCO2Min=6\nCO2Min_MA=\n", kTabela, nullptr, {}, {}},
      {"texts", kGeral + "[Recalcular]\nEnabled=1\nO2=vO2 * 2\n[FumacaPreta]\nMsg=msgX\n", kTabela, nullptr, {}, {}},
      {"a key of the other instrument", ComRotacao("RCLimSup=duzentos"), kTabela, nullptr, {}, {}},
      {"a decimal point", kGeral + "[Diluicao]\nFatorMax=2.5\n", kTabela, nullptr, "Limites_Geral.ini",
       "[Diluicao] FatorMax=2.5"},
      {"a word for a switch", kGeral + "[PreTeste]\nDescontaminaHC=true\n", kTabela, nullptr, "Limites_Geral.ini",
       "[PreTeste] DescontaminaHC=true"},
      {"names in another letter case", std::string("[rotacao]\nmllimsup=6OO\n") + kJanelas, kTabela, nullptr,
       "Limites_Geral.ini", "[Rotacao] MLLimSup=6OO"},
      // The keys differ between generations.
      {"the oldest generation's wait, newest", kGeral + "[Temperatura]\nAguardaTempoMin=abc\n", kTabela, nullptr, {}, {}},
      {"the oldest generation's wait, oldest", kGeral + "[Temperatura]\nAguardaTempoMin=abc\n", kTabela, dumeli,
       "Limites_Geral.ini", "[Temperatura] AguardaTempoMin=abc"},
      {"a moving average, newest", kGeral + "[EnsaioML]\nMedia=x\n", kTabela, nullptr, "Limites_Geral.ini",
       "[EnsaioML] Media=x"},
      {"a moving average, oldest", kGeral + "[EnsaioML]\nMedia=x\n", kTabela, dumeli, {}, {}},
      // Limites_Comb1.ini
      {"a section the search never reaches", kGeral,
       "[Limite1]\nAnoMin=1900\nAnoMax=1999\n[Limite2]\nAnoMin=1800\nAnoMax=1899\n[Limite4]\nAnoMin=x\nCOMax=lixo\n",
       nullptr, {}, {}},
      {"a section after the chosen one", kGeral, kTabela + "[Limite3]\nAnoMin=2000\nCOMax=lixo\n", nullptr, {}, {}},
      {"a key the routine does not compare, in a section passed over", kGeral,
       "[Limite1]\nAnoMin=1900\nAnoMax=1999\nCilMin=abc\nCOMax=lixo\n[Limite2]\nAnoMin=2000\nAnoMax=2100\n", nullptr,
       {}, {}},
      {"a key the routine compares, in a section passed over", kGeral,
       "[Limite1]\nAnoMin=1900\nAnoMax=19x9\n[Limite2]\nAnoMin=2000\nAnoMax=2100\n", nullptr, "Limites_Comb1.ini",
       "[Limite1] AnoMax=19x9"},
      {"a limit of the chosen section", kGeral, kTabela + "COMax_MA=4.5\n", nullptr, "Limites_Comb1.ini",
       "[Limite2] COMax_MA=4.5"},
      {"a whole number expected", kGeral, kTabela + "HCMaxEquip=5000,0\n", nullptr, "Limites_Comb1.ini",
       "[Limite2] HCMaxEquip=5000,0"},
      {"a NOx limit, newest", kGeral, kTabela + "NOxMax=abc\n", nullptr, "Limites_Comb1.ini", "[Limite2] NOxMax=abc"},
      {"a NOx limit, middle generation", kGeral, kTabela + "NOxMax=abc\n", bracela, {}, {}},
      {"no section chosen", kGeral + "[Rotinas]\nBuscaLimites=BuscaFaixaAnoCatalisador\n", kTabela + "COMax_MA=x\n",
       dumeli, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    Escreve(c.geral, c.tabela);
    const std::optional<TFalhaLimites> falha = Verifica(Gases(c.leitura));
    // Compares presence first and stops the test on a mismatch, printing the unexpected detail.
    // After the continue below, both sides are known to hold a value.
    ASSERT_EQ(falha.has_value(), c.detalhe.has_value()) << (falha ? falha->Detalhe : "");
    if (!falha) continue;
    EXPECT_EQ(falha->Motivo, TMotivoFalhaLimites::ValorNaoNumerico);
    EXPECT_EQ(falha->Arquivo, Carro(*c.arquivo));
    EXPECT_EQ(falha->Detalhe, *c.detalhe);
  }
}

// The files a reading needs, where they lie: the first one that cannot serve is named.
TEST_F(ArquivosLimites, FilesThatCannotServeAreNamed) {
  // A nullopt text puts a folder where the file should be, which exists but cannot be read as a
  // file. That is a different motive from a file that is absent.
  struct Case {
    const char* nome;
    std::optional<std::string> geral, tabela;  // nullopt: a folder in its place
    std::vector<int32_t> codigos;
    std::optional<TMotivoFalhaLimites> motivo;
    const char* arquivo = "";
  };
  // The literal is split after the first escape because E is a hexadecimal digit and would
  // otherwise join it.
  static constexpr char kBytesLixo[] = "\x7F" "ELF\x02\x01\x01\0\0\xFF\xFE=\x90\x90\r\n;]]\x1B[0m\n\xC3\x28==";
  // The bytes contain zeros, so the length is passed explicitly; built from the pointer alone, the
  // string would stop at the first one. The -1 leaves out the terminator.
  const std::string lixo(kBytesLixo, sizeof kBytesLixo - 1);
  // A general file needs at least one key in a section that is read: headers alone, or an empty
  // file, give GeralSemSecao. A table that starts at Limite2 counts as having no section, since
  // the search begins at Limite1 and stops there. With a routine that searches nothing, the table
  // needs no such section. For codes 1 and 2, the missing second table is the one named.
  const std::vector<Case> cases = {
      {"sound", kGeral, kTabela, {1}, {}},
      {"the table of a second fuel missing", kGeral, kTabela, {1, 2}, TMotivoFalhaLimites::ArquivoAusente,
       "Limites_Comb2.ini"},
      {"a folder for a general file", std::nullopt, kTabela, {1}, TMotivoFalhaLimites::ArquivoIlegivel,
       "Limites_Geral.ini"},
      {"a folder for a table", kGeral, std::nullopt, {1}, TMotivoFalhaLimites::ArquivoIlegivel, "Limites_Comb1.ini"},
      {"a garbage general file", lixo, kTabela, {1}, TMotivoFalhaLimites::GeralSemSecao, "Limites_Geral.ini"},
      {"an empty general file", "", kTabela, {1}, TMotivoFalhaLimites::GeralSemSecao, "Limites_Geral.ini"},
      {"a general file with headers only", "[Rotacao]\n[Temperatura]\n", kTabela, {1},
       TMotivoFalhaLimites::GeralSemSecao, "Limites_Geral.ini"},
      {"a section nobody reads beside the limits", "[Notas]\nTexto=x\n" + kGeral, kTabela, {1}, {}},
      {"a garbage table", kGeral, lixo, {1}, TMotivoFalhaLimites::SemSecaoLimite, "Limites_Comb1.ini"},
      {"a table whose search stops before its sections", kGeral, "[Limite2]\nAnoMin=1\nAnoMax=3000\n", {1},
       TMotivoFalhaLimites::SemSecaoLimite, "Limites_Comb1.ini"},
      {"a table no routine searches", kGeral + "[Rotinas]\nBuscaLimites=Nenhuma\n", "[Limites]\nCOMax=1\n", {1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    // The previous case may have left a folder under a file's name, or the reverse, so the tree is
    // removed before either is created.
    std::filesystem::remove_all(dir / "Normas");
    for (const auto& [nome, texto] : {std::pair{"Limites_Geral.ini", c.geral}, std::pair{"Limites_Comb1.ini", c.tabela}}) {
      if (texto) {
        WriteText(Carro(nome), *texto);
      } else {
        // Creates a folder with the file's own name, extension included.
        std::filesystem::create_directories(Carro(nome));
      }
    }
    const std::optional<TFalhaLimites> falha = Verifica(Gases(), c.codigos);
    ASSERT_EQ(falha.has_value(), c.motivo.has_value());
    if (!falha) continue;
    EXPECT_EQ(falha->Motivo, *c.motivo);
    EXPECT_EQ(falha->Arquivo, Carro(c.arquivo));
  }
}

TEST_F(ArquivosLimites, ReadingsWithoutACategoryFolderAndTheOpacimeterNeedNoTable) {
  Escreve(kGeral, kTabela);
  TVeiculoLimites diesel = Carro2010();
  diesel.Tipo = TCategoriaVeiculo::Diesel;
  EXPECT_FALSE(VerificaLimitesDoTeste(Gases(), diesel, {1}, Todas));  // the gas analyser has no Diesel folder
  // This generation's loader has no folder for the utility category, so a reading of that vehicle
  // has no file to check and passes although only Carro was written.
  TAmbienteLimites soCarroEMoto = Gases(&LeituraLimitesBracela());
  TVeiculoLimites utilitario = Carro2010();
  utilitario.Tipo = TCategoriaVeiculo::Utilitario;
  EXPECT_FALSE(VerificaLimitesDoTeste(soCarroEMoto, utilitario, {1}, Todas));

  TAmbienteLimites opacimetro = Gases();
  opacimetro.Equipamento = domain::TEquipamento::eqOpacimetro;
  // In order: idle minimum and maximum, the single cut-off speed, the cut-off range's minimum and
  // maximum, and the opacity limit.
  diesel.ConfDiesel = {700, 900, 2500, 0, 0, 2.5};
  // The Diesel file does not exist yet, so it is the one named. Fuel code 7 has no table either,
  // and the success after the file is written shows that the opacimeter asks for none.
  EXPECT_EQ(VerificaLimitesDoTeste(opacimetro, diesel, {7}, Todas)->Arquivo, dir / "Normas/X/Diesel/Limites_Geral.ini");
  WriteText(dir / "Normas/X/Diesel/Limites_Geral.ini", "[Rotacao]\nRCLimSup=200\nRCLimInf=200\n");
  EXPECT_FALSE(VerificaLimitesDoTeste(opacimetro, diesel, {7}, Todas));
}

// The windows the test holds must be ones an engine can hold; those it does not hold do not count.
TEST_F(ArquivosLimites, WindowsTheTestHoldsMustBeHoldable) {
  // rotacao says which window must fail, and min and max are the bounds the failure has to report.
  // Without rotacao the test may run and the bounds are not looked at.
  struct Case {
    const char* nome;
    std::string geral;
    TRotacoesDoTeste (*rotacoes)(const TLimites&);
    std::optional<TTipoRotacao> rotacao;
    uint32_t min = 0, max = 0;
  };
  // The first flag is the idle speed, the second the accelerated one. Lambdas without captures
  // convert to the plain function pointer that the check takes.
  const auto soMarchaLenta = [](const TLimites&) { return TRotacoesDoTeste{true, false}; };
  const auto nenhuma = [](const TLimites&) { return TRotacoesDoTeste{false, false}; };
  // A window is refused when it is missing, upside down or without an upper bound, but only if the
  // test holds that speed. In the last case MLLimInf=700 is larger than MLMin=600, and the window
  // must still be accepted.
  const std::vector<Case> cases = {
      {"sound", kGeral, Todas, {}},
      {"no idle window", "[Diluicao]\nFatorMax=2,5\n", Todas, TTipoRotacao::rML, 0, 0},
      {"no idle window, idle not held", "[Diluicao]\nFatorMax=2,5\n", nenhuma, {}},
      {"an idle window upside down", "[Rotacao]\nMLMin=1300\nMLMax=1200\nMAMin=2200\nMAMax=2800\n", Todas,
       TTipoRotacao::rML, 1300, 1200},
      {"no accelerated upper bound", "[Rotacao]\nMLMin=600\nMLMax=1200\nMAMin=2200\nMAMax=0\n", Todas,
       TTipoRotacao::rMA, 2200, 0},
      {"no accelerated upper bound, the speed not held", "[Rotacao]\nMLMin=600\nMLMax=1200\nMAMin=2200\n",
       soMarchaLenta, {}},
      {"the idle tolerance added", ComRotacao("TipoToleranciaML=1\nMLLimInf=700\nMLLimSup=50"), Todas, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    Escreve(c.geral, kTabela);
    const std::optional<TFalhaLimites> falha = Verifica(Gases(), {1}, c.rotacoes);
    ASSERT_EQ(falha.has_value(), c.rotacao.has_value());
    if (falha) {
      // Compares the whole failure, so the motive and the bounds have to match as well as the
      // file.
      EXPECT_EQ(*falha, FalhaJanela(*c.rotacao, c.min, c.max).ComArquivo(Carro("Limites_Geral.ini")));
    }
  }

  // The opacimeter's windows are the typed speeds: no file is named.
  WriteText(dir / "Normas/X/Diesel/Limites_Geral.ini", "[Rotacao]\nRCLimSup=200\nRCLimInf=200\n");
  TAmbienteLimites opacimetro = Gases();
  opacimetro.Equipamento = domain::TEquipamento::eqOpacimetro;
  TVeiculoLimites diesel = Carro2010();
  diesel.Tipo = TCategoriaVeiculo::Diesel;
  // Makes the cut-off window come from the typed range instead of the single speed.
  diesel.RotacaoPorFaixa = 1;
  diesel.ConfDiesel = {700, 900, 0, 3000, 2000, 2.5};
  // The typed minimum 3000 less 200 gives 2800, and the typed maximum 2000 plus 200 gives 2200.
  // The tolerances narrow the gap but the window stays upside down, so it is refused.
  EXPECT_EQ(VerificaLimitesDoTeste(opacimetro, diesel, {}, Todas), FalhaJanela(TTipoRotacao::rCorte, 2800, 2200));
  diesel.ConfDiesel = {0, 0, 2500, 0, 0, 2.5};
  // Back to the single cut-off speed of 2500, which is sound, so that the missing idle window is
  // the failure reported.
  diesel.RotacaoPorFaixa = 0;
  EXPECT_EQ(VerificaLimitesDoTeste(opacimetro, diesel, {}, Todas), FalhaJanela(TTipoRotacao::rML, 0, 0));
}

// The opacimeter judges against the vehicle's opacity limit: one that is not above 0 is refused
// after the windows, without a file; the gas analyser reads no opacity limit.
TEST_F(ArquivosLimites, TheOpacimeterNeedsAnOpacityLimitAboveZero) {
  WriteText(dir / "Normas/X/Diesel/Limites_Geral.ini", "[Rotacao]\nRCLimSup=200\nRCLimInf=200\n");
  TAmbienteLimites opacimetro = Gases();
  opacimetro.Equipamento = domain::TEquipamento::eqOpacimetro;
  TVeiculoLimites diesel = Carro2010();
  diesel.Tipo = TCategoriaVeiculo::Diesel;
  struct Case {
    TConfDiesel conf;
    std::optional<TFalhaLimites> falha;
  };
  // Builds the complete expected failure with no file set, because the limit comes from the
  // vehicle's answers and not from a limits file.
  const auto semLimite = [](const char* lido) {
    TFalhaLimites f;
    f.Motivo = TMotivoFalhaLimites::OpacidadeSemLimite;
    f.Detalhe = lido;
    return f;
  };
  // 0.01 is enough to pass, while 0 and negative values are refused, and the detail writes the
  // number with a comma. In the last case both the idle window and the limit are wrong, and only
  // the window is reported.
  const std::vector<Case> cases = {
      {{700, 900, 2500, 0, 0, 0.01}, std::nullopt},
      {{700, 900, 2500, 0, 0, 0}, semLimite("0")},
      {{700, 900, 2500, 0, 0, -1.5}, semLimite("-1,5")},
      {{100, 7000, 0, 0, 0, 0}, semLimite("0")},  // speeds captured by the instrument
      {{0, 0, 2500, 0, 0, 0}, FalhaJanela(TTipoRotacao::rML, 0, 0)},  // the window is named first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conf.OpacMax);
    diesel.ConfDiesel = c.conf;
    // Compares optional with optional, so the case that may run is checked by the same line as the
    // refusals.
    EXPECT_EQ(VerificaLimitesDoTeste(opacimetro, diesel, {}, Todas), c.falha);
  }
  Escreve(kGeral, kTabela);
  // Makes sure the car really has a limit of 0. Otherwise the next line would not show that the
  // gas analyser ignores it.
  ASSERT_EQ(Carro2010().ConfDiesel.OpacMax, 0);
  EXPECT_FALSE(Verifica(Gases()));
}

TEST(TextoFalhaLimites, TheOperatorsTextSaysWhatIsWrongAndWhere) {
  // Returns the key itself in angle brackets, so the expected texts show which message was looked
  // up and do not depend on the wording of any language.
  const auto mensagem = [](std::string_view chave) { return "<" + std::string(chave) + ">"; };
  TFalhaLimites semSecao;
  semSecao.Motivo = TMotivoFalhaLimites::GeralSemSecao;
  semSecao.Arquivo = "/n/Carro/Limites_Geral.ini";
  TFalhaLimites valor;
  valor.Motivo = TMotivoFalhaLimites::ValorNaoNumerico;
  valor.Arquivo = "/n/a.ini";
  valor.Detalhe = "[Limite1] COMax=4.5";
  TFalhaLimites opacidade;
  opacidade.Motivo = TMotivoFalhaLimites::OpacidadeSemLimite;
  opacidade.Detalhe = "0";
  struct Case {
    TFalhaLimites falha;
    const char* texto;
  };
  // Parts are separated by a carriage return alone. A failure without a file drops that part
  // instead of leaving an empty line, as the two windows without ComArquivo show, and the opacity
  // text stays on one line with its value and unit.
  const std::vector<Case> cases = {
      {semSecao, "<msgLimitesNaoEncontrados>\r<msgArquivoLimitesGeralSemSecao>: /n/Carro/Limites_Geral.ini"},
      {valor, "<msgValorLimiteInvalido>\r/n/a.ini\r[Limite1] COMax=4.5"},
      {FalhaJanela(TTipoRotacao::rML, 0, 0).ComArquivo("/n/Carro/Limites_Geral.ini"),
       "<msgFaixaRotacaoInvalida>\r/n/Carro/Limites_Geral.ini\r<msgML>: 0 - 0 rpm"},
      {FalhaJanela(TTipoRotacao::rCorte, 2800, 2200), "<msgFaixaRotacaoInvalida>\r<msgCORTE>: 2800 - 2200 rpm"},
      {FalhaJanela(TTipoRotacao::rMA, 2200, 0), "<msgFaixaRotacaoInvalida>\r<msgMA>: 2200 - 0 rpm"},
      {opacidade, "<msgOpacidadeMaxInvalida> 0 m-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextoFalhaLimites(c.falha, mensagem), c.texto);
}

}  // namespace
}  // namespace fumetra::normframework
