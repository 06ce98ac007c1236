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

// The middle generation's tables; the oldest differs from them in a few entries.
TFormaLimites LimitesBracela() {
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

TFormaResultados ResultadosBracela() {
  TFormaResultados forma = ResultadosComRpmAnterior();
  forma.ModelosRelDaNorma = false;
  forma.PastaDeCadaCategoria = false;
  forma.CamposLambdaENOx = false;
  forma.LinhaPurgaCancelada = false;
  return forma;
}

TFormaMedicao MedicaoBracela() {
  TFormaMedicao forma = MedicaoComRpmAnterior();
  forma.RegistraAmostraDescontada = false;
  forma.MotivoGasesNaLeitura = false;
  forma.FalhaDilMax = "vDil";
  forma.BannerMantemComRotacao = false;
  forma.BannerAguardaSemRpmML = true;
  forma.BannerFumacaPretaAcel = true;
  forma.FaixasNOxLambda = false;
  forma.TextosOpacidade = false;
  return forma;
}

class TGeracaoBracela final : public TGeracao {
 public:
  // No judgement on the average over the exhausts: no leituras_media.xml, whatever the templates hold.
  void SalvaLeiturasMedia(const std::string&, const std::string&, TesteEmGravacao&, uint32_t) const override {}
  TFormaLimites FormaLimites() const override { return LimitesBracela(); }
  TFormaResultados FormaResultados() const override { return ResultadosBracela(); }
  TFormaMedicao FormaMedicao() const override { return MedicaoBracela(); }
};

// The oldest generation: the middle one's tables, except that no pre-test or test switch exists
// (every step runs, the diesel stability checks included, and there is no cooling question), the readings file holds the measured speeds, and there is
// no average over exhausts; only cars and motorcycles have vehicle steps; its result codes end
// at 23.
class TGeracaoDumeli final : public TGeracao {
 public:
  std::string SequenciaDaCategoria(TCategoriaVeiculo categoria) const override {
    const bool conhecida = categoria == TCategoriaVeiculo::Carro || categoria == TCategoriaVeiculo::Moto;
    return conhecida ? TGeracao::SequenciaDaCategoria(categoria) : std::string();
  }

  TFormaLimites FormaLimites() const override {
    TFormaLimites forma = LimitesBracela();
    forma.EstabilizacaoDieselEmRotacao = false;
    forma.ChavesDePreTeste = false;
    return forma;
  }

  // No judgement on the average over the exhausts, as in the middle generation.
  void SalvaLeiturasMedia(const std::string&, const std::string&, TesteEmGravacao&, uint32_t) const override {}

  TFormaResultados FormaResultados() const override {
    TFormaResultados forma = ResultadosBracela();
    forma.RpmForaDaFaixaNasLeituras = false;
    forma.InformacoesComReferencias = true;
    return forma;
  }

  TFormaMedicao FormaMedicao() const override { return MedicaoBracela(); }

  // The value after tErrPressAutoZero, which the host reads as its black-smoke verdict and shows
  // no message for; the plug-in never produces it for any other reason.
  domain::TResultado ErroDesconhecido() const override {
    return static_cast<domain::TResultado>(static_cast<uint8_t>(domain::TResultado::tErrPressAutoZero) + 1);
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

const TGeracao& GeracaoDumeli() {
  static const TGeracaoDumeli geracao;
  return geracao;
}

const TGeracao& GeracaoArvelo() {
  static const TGeracaoArvelo geracao;
  return geracao;
}

}  // namespace fumetra::normframework
