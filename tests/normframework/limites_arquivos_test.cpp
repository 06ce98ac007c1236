// Whether a limits file can serve an official test: the checks of the contents as tables, and of
// the files where they lie.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "geracoes/bracela/limites_bracela.h"
#include "ini/ini_document.h"
#include "limits/arquivos_limites.h"
#include "limits/texto_falha_limites.h"
#include "support/temp_tree.h"

namespace fumetra::normframework {
namespace {

using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

// A value of Limites_Geral.ini: accepted, or refused as not a number.
TEST(ArquivosLimites, GeneralFileValuesMustBeNumbersWhereTheLoaderReadsNumbers) {
  struct Case {
    const char* linhas;
    std::optional<std::string> detalhe;  // nullopt: accepted
  };
  const std::vector<Case> cases = {
      {"[Rotacao]\nMLMin=600\nMLMax=$4B0\nTipoToleranciaML=-1", std::nullopt},
      {"[Diluicao]\nFatorMax=2,5\n[LimitesGeral]\nCO2Min=6\nCO2Min_MA=", std::nullopt},  // empty: not given
      {"[EnsaioOpac]\nVariacaoMax=0,5E-1", std::nullopt},
      {"[FumacaPreta]\nMsg=msgFumacaPreta\nMsgConfirmacao=x\n[Temperatura]\nMsgInicial=msgX\n[LimpesaDiesel]\nMsg1=y",
       std::nullopt},
      {"[Rotinas]\nBuscaLimites=BuscaFaixaAno\n[Recalcular]\nEnabled=1\nO2=vO2 * 2", std::nullopt},
      {"[Outra]\nMLMin=abc", std::nullopt},  // a section no loader reads
      {"[Rotacao]\nMLMin=600\nMLMin=abc", std::nullopt},  // only the first occurrence is read
      {"[Diluicao]\nFatorMax=2.5", "[Diluicao] FatorMax=2.5"},
      {"[Rotacao]\nMLMax=1200,5", "[Rotacao] MLMax=1200,5"},
      {"[PreTeste]\nDescontaminaHC=true", "[PreTeste] DescontaminaHC=true"},
      {"[Recalcular]\nEnabled=sim", "[Recalcular] Enabled=sim"},
      {"[rotacao]\nmlmin=6OO", "[rotacao] mlmin=6OO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linhas);
    const std::optional<TFalhaLimites> falha = VerificaLimitesGeral(ini::IniDocument(c.linhas));
    ASSERT_EQ(falha.has_value(), c.detalhe.has_value());
    if (falha) {
      EXPECT_EQ(falha->Motivo, TMotivoFalhaLimites::ValorNaoNumerico);
      EXPECT_EQ(falha->Detalhe, *c.detalhe);
    }
  }
}

TEST(ArquivosLimites, TableNeedsASectionItsSearchExaminesAndNumbersInIt) {
  struct Case {
    const char* linhas;
    std::optional<TMotivoFalhaLimites> motivo;
    const char* detalhe = "";
  };
  const std::vector<Case> cases = {
      {"[Limite1]\nAnoMin=-1\nAnoMax=2100\nCOcMax=4,5\nCO2Min_MA=\nCatalisador=1", std::nullopt},
      {"[limite1]\nAnoMin=1", std::nullopt},
      {"", TMotivoFalhaLimites::SemSecaoLimite},
      {"[Limites]\nCOcMax=1", TMotivoFalhaLimites::SemSecaoLimite},
      {"[Limite2]\nCOcMax=1", TMotivoFalhaLimites::SemSecaoLimite},  // the search would stop before it
      {"[Limite1]\n; nothing\n[Limite2]\nCOcMax=1", TMotivoFalhaLimites::SemSecaoLimite},
      {"[Limite1]\nAnoMin=1\n[Limite7]\nCOcMax=4.5", TMotivoFalhaLimites::ValorNaoNumerico, "[Limite7] COcMax=4.5"},
      {"[Limite1]\nAnoMax=1988,5", TMotivoFalhaLimites::ValorNaoNumerico, "[Limite1] AnoMax=1988,5"},
      {"[Limite1]\nHCMaxEquip=5000,0", TMotivoFalhaLimites::ValorNaoNumerico, "[Limite1] HCMaxEquip=5000,0"},
      {"[Limite1]\nAnoMin=1\n[Notas]\nTexto=livre", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linhas);
    const std::optional<TFalhaLimites> falha = VerificaTabelaLimites(ini::IniDocument(c.linhas));
    ASSERT_EQ(falha.has_value(), c.motivo.has_value());
    if (falha) {
      EXPECT_EQ(falha->Motivo, *c.motivo);
      EXPECT_EQ(falha->Detalhe, c.detalhe);
    }
  }
}

// The files a reading needs, where they lie: the first one that cannot serve is named.
TEST(ArquivosLimites, FilesOfTheCategoryAndFuelsAreCheckedWhereTheyLie) {
  TempDir dir;
  const std::string carro = dir / "Normas/X/Carro";
  WriteText(carro + "/Limites_Geral.ini", "[Rotacao]\r\nMLMin=600\r\nMLMax=1200\r\n");
  WriteText(carro + "/Limites_Comb1.ini", "[Limite1]\r\nAnoMin=1\r\n");
  TAmbienteLimites gases;
  gases.DiretorioNorma = dir / "Normas\\X";
  EXPECT_FALSE(VerificaArquivosLimites(gases, TCategoriaVeiculo::Carro, {1}));

  const auto falha = VerificaArquivosLimites(gases, TCategoriaVeiculo::Carro, {1, 2});
  ASSERT_TRUE(falha);
  EXPECT_EQ(falha->Motivo, TMotivoFalhaLimites::ArquivoAusente);
  EXPECT_EQ(falha->Arquivo, carro + "/Limites_Comb2.ini");

  std::filesystem::create_directory(carro + "/Limites_Comb2.ini");
  EXPECT_EQ(VerificaArquivosLimites(gases, TCategoriaVeiculo::Carro, {1, 2})->Motivo,
            TMotivoFalhaLimites::ArquivoIlegivel);

  // A category without its folder's general file; a reading without a category folder needs none.
  EXPECT_EQ(VerificaArquivosLimites(gases, TCategoriaVeiculo::Moto, {1})->Arquivo, dir / "Normas/X/Moto/Limites_Geral.ini");
  EXPECT_FALSE(VerificaArquivosLimites(gases, TCategoriaVeiculo::Diesel, {1}));
  TAmbienteLimites soCarroEMoto = gases;
  soCarroEMoto.Leitura = &LeituraLimitesBracela();  // a generation with the Carro and Moto folders only
  EXPECT_FALSE(VerificaArquivosLimites(soCarroEMoto, TCategoriaVeiculo::Utilitario, {1}));

  // The opacimeter needs the Diesel folder's general file only, whatever the fuels.
  TAmbienteLimites opacimetro = gases;
  opacimetro.Equipamento = domain::TEquipamento::eqOpacimetro;
  EXPECT_EQ(VerificaArquivosLimites(opacimetro, TCategoriaVeiculo::Diesel, {1})->Arquivo,
            dir / "Normas/X/Diesel/Limites_Geral.ini");
  WriteText(dir / "Normas/X/Diesel/Limites_Geral.ini", "");
  EXPECT_FALSE(VerificaArquivosLimites(opacimetro, TCategoriaVeiculo::Diesel, {7}));
}

TEST(ArquivosLimites, TheOperatorsTextSaysWhatIsWrongAndWhere) {
  const auto mensagem = [](std::string_view chave) { return "<" + std::string(chave) + ">"; };
  struct Case {
    TFalhaLimites falha;
    const char* texto;
  };
  const std::vector<Case> cases = {
      {{TMotivoFalhaLimites::ArquivoAusente, "/n/Carro/Limites_Comb2.ini", ""},
       "<msgLimitesNaoEncontrados>\r<msgArquivoLimitesAusente>: /n/Carro/Limites_Comb2.ini"},
      {{TMotivoFalhaLimites::ArquivoIlegivel, "/n/a.ini", ""},
       "<msgLimitesNaoEncontrados>\r<msgArquivoLimitesIlegivel>: /n/a.ini"},
      {{TMotivoFalhaLimites::SemSecaoLimite, "/n/a.ini", ""},
       "<msgLimitesNaoEncontrados>\r<msgArquivoLimitesSemSecao>: /n/a.ini"},
      {{TMotivoFalhaLimites::ValorNaoNumerico, "/n/a.ini", "[Limite1] COMax=4.5"},
       "<msgValorLimiteInvalido>\r/n/a.ini\r[Limite1] COMax=4.5"},
      {{TMotivoFalhaLimites::FaixaInatingivel, "", "<msgML>: 0 - 0 rpm"}, "<msgFaixaRotacaoInvalida>\r<msgML>: 0 - 0 rpm"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextoFalhaLimites(c.falha, mensagem), c.texto);
}

}  // namespace
}  // namespace fumetra::normframework
