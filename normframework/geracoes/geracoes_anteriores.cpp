#include "geracoes/geracoes_anteriores.h"

namespace fumetra::normframework {
namespace {

// The result files of both older generations word the engine-speed failure of the test and
// write the speed that left its window, with no per-reading failure texts and no plug-in line.
TFormaResultados ResultadosComRpmAnterior() {
  TFormaResultados forma;
  forma.RpmForaDaFaixaNasLeituras = true;
  forma.LinhaRpmNasInformacoes = true;
  forma.ErrosRpmDasLeituras = false;
  forma.LinhaDllEDiagnostico = false;
  return forma;
}

TFormaMedicao MedicaoComRpmAnterior() {
  TFormaMedicao forma;
  forma.VerificaRpmAnterior = true;
  return forma;
}

class TGeracaoBracela final : public TGeracao {
 public:
  TFormaLimites FormaLimites() const override {
    TFormaLimites forma;
    forma.SoCarroEMoto = true;
    forma.PurgaOpcional = false;
    forma.EsperaFumacaPreta = false;
    forma.EstabilizacaoDieselEmRotacao = true;
    forma.TemperaturaPadraoMin = false;
    forma.TemperaturaPorRefrigeracaoEmTodas = false;
    forma.BuscasNacImport = false;
    forma.TabelaSeteLimites = true;
    return forma;
  }

  TFormaResultados FormaResultados() const override {
    TFormaResultados forma = ResultadosComRpmAnterior();
    forma.ModelosRelDaNorma = false;
    forma.CamposLambdaENOx = false;
    forma.LinhaPurgaCancelada = false;
    return forma;
  }

  TFormaMedicao FormaMedicao() const override {
    TFormaMedicao forma = MedicaoComRpmAnterior();
    forma.FalhaDilMax = "vDil";
    forma.BannerMantemComRotacao = false;
    forma.BannerAguardaSemRpmML = true;
    forma.BannerFumacaPretaAcel = true;
    forma.FaixasNOxLambda = false;
    forma.TextosOpacidade = false;
    return forma;
  }
};

class TGeracaoArvelo final : public TGeracao {
 public:
  TFormaLimites FormaLimites() const override {
    TFormaLimites forma;
    forma.EstabilizacaoDieselEmRotacao = true;
    return forma;
  }

  TFormaResultados FormaResultados() const override { return ResultadosComRpmAnterior(); }

  TFormaMedicao FormaMedicao() const override { return MedicaoComRpmAnterior(); }
};

}  // namespace

const TGeracao& GeracaoBracela() {
  static const TGeracaoBracela geracao;
  return geracao;
}

const TGeracao& GeracaoArvelo() {
  static const TGeracaoArvelo geracao;
  return geracao;
}

}  // namespace fumetra::normframework
