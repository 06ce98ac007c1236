#include "limits/limites.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "ini/ini_document.h"
#include "ini/ini_file.h"
#include "limits/arquivos_limites.h"
#include "limits/busca_limites.h"
#include "config/ini_values.h"
#include "rpm/janelas_rotacao.h"
#include "paths/path_resolver.h"

namespace fumetra::normframework {
namespace {

using config::LerBooleano;
using config::LerInteiro;
using config::LerReal;
using config::LerTexto;

using domain::TEquipamento;

// Degrees Celsius: the minimum engine temperature when the file names none.
constexpr int32_t kTemperaturaPadrao = 60;

// The cleaning steps are listed key by key; a count beyond this is not a real procedure.
constexpr int32_t kMaxPassosLimpesa = 1000;

template <class E>
E Enumeracao(int32_t valor) {
  return static_cast<E>(static_cast<uint8_t>(valor));
}
uint16_t Word(int32_t valor) { return static_cast<uint16_t>(valor); }
uint32_t Cardinal(int32_t valor) { return static_cast<uint32_t>(valor); }

// A pre-test or test switch: read with its default where the generation has the switches, else the
// fixed value of a generation that always (or never) runs the step.
auto ChaveDePreTeste(const ini::IniDocument& g, const TFormaLimites& forma) {
  return [&g, lerArquivo = forma.ChavesDePreTeste](const char* secao, const char* nome, bool padrao, bool fixo) {
    return lerArquivo ? LerBooleano(g, secao, nome, padrao) : fixo;
  };
}

ini::IniDocument Carrega(const std::string& caminho) { return ini::IniFile(paths::Resolve(caminho)).ReadDocument(); }

}  // namespace

bool TLimites::CarregaLimites(TCategoriaVeiculo Categoria, int32_t CombAtual, const TVeiculoLimites& veiculo,
                              const TAmbienteLimites& ambiente) {
  TVeiculoLimites doLeitura = veiculo;
  doLeitura.Tipo = Categoria;
  const auto caminhoGeral = CaminhoLimites(ambiente, Categoria, kLimitesGeral);
  if (!caminhoGeral) return CarregaLimites(nullptr, nullptr, doLeitura, ambiente);
  const ini::IniDocument geral = Carrega(*caminhoGeral);
  if (ambiente.Equipamento != TEquipamento::eqK7) return CarregaLimites(&geral, nullptr, doLeitura, ambiente);
  const ini::IniDocument tabela = Carrega(*CaminhoLimites(ambiente, Categoria, NomeTabelaLimites(CombAtual)));
  return CarregaLimites(&geral, &tabela, doLeitura, ambiente);
}

bool TLimites::CarregaLimites(const ini::IniDocument* geral, const ini::IniDocument* tabela,
                              const TVeiculoLimites& veiculo, const TAmbienteLimites& ambiente) {
  const bool analisadorGases = ambiente.Equipamento == TEquipamento::eqK7;
  const ini::IniDocument vazio;
  const ini::IniDocument& g = geral ? *geral : vazio;

  fDiluicao.FatorMax = LerReal(g, "Diluicao", "FatorMax", 2.5);
  fDiluicao.Tentativas = Word(LerInteiro(g, "Diluicao", "Tentativas", 2));
  TabelaML.CO2Min = LerReal(g, "LimitesGeral", "CO2Min", 0);
  TabelaMA.CO2Min = LerReal(g, "LimitesGeral", "CO2Min_MA", TabelaML.CO2Min);
  const double co2MinMAGeral = TabelaMA.CO2Min;
  for (auto [secao, ensaio, tempo, tentativas] :
       {std::tuple{"EnsaioMA", &fEnsaioMA, 150000, 1}, std::tuple{"EnsaioML", &fEnsaioML, 30000, 2}}) {
    ensaio->Tempo = LerInteiro(g, secao, "Tempo", tempo);
    ensaio->Tentativas = Cardinal(LerInteiro(g, secao, "Tentativas", tentativas));
    ensaio->DelayMedicao = LerInteiro(g, secao, "DelayMedicao", 0);
    ensaio->Media = LerInteiro(g, secao, "Media", 0);
  }
  fTipoToleranciaML = Enumeracao<TTipoToleranciaML>(LerInteiro(g, "Rotacao", "TipoToleranciaML", 0));
  fMLLimSup = Word(LerInteiro(g, "Rotacao", "MLLimSup", 0));
  fMLLimInf = Word(LerInteiro(g, "Rotacao", "MLLimInf", 0));
  fFumacaPreta.Msg = LerTexto(g, "FumacaPreta", "Msg", "");
  fFumacaPreta.SolicitaEscapamento = LerBooleano(g, "FumacaPreta", "SolicitaEscapamento", false);
  fFumacaPreta.MsgConfirmacao = LerTexto(g, "FumacaPreta", "MsgConfirmacao", "");
  if (ambiente.Forma.EsperaFumacaPreta) {
    fFumacaPreta.AguardaEmRotacao = Enumeracao<TTipoRotacao>(LerInteiro(g, "FumacaPreta", "AguardaEmRotacao", 0));
    fFumacaPreta.AguardaTempo = Cardinal(LerInteiro(g, "FumacaPreta", "AguardaTempo", 0));
  }
  const auto chave = ChaveDePreTeste(g, ambiente.Forma);
  fPreTeste.TipoRegrigeracao = chave("PreTeste", "TipoRegrigeracao", true, false);
  fPreTeste.VerificaInspVisual = chave("PreTeste", "VerificaInspVisual", true, true);
  fPreTeste.AguardaTemperatura = chave("PreTeste", "AguardaTemperatura", true, true);
  fPreTeste.VerificaFumacaPreta = chave("PreTeste", "VerificaFumacaPreta", false, false);

  LeRotacaoGeral(g, veiculo, analisadorGases, ambiente.Forma);
  AplicaToleranciaAdicional();
  LeGeral(g, veiculo, ambiente.Forma);

  if (!analisadorGases) return false;
  const bool rotinaDaGeracao = ambiente.Forma.BuscasNacImport || fBuscaLimites.find("NacImport") == std::string::npos;
  fSecaoEscolhida = rotinaDaGeracao
                        ? BuscaSecaoLimites(tabela ? *tabela : vazio, fBuscaLimites, CriteriosDe(veiculo, ambiente))
                        : std::string();
  const ini::IniDocument& secao = fSecaoEscolhida.empty() ? vazio : *tabela;
  if (ambiente.Forma.TabelaSeteLimites) {
    LeTabelaSeteLimites(secao, fSecaoEscolhida, co2MinMAGeral);
  } else {
    LeTabela(secao, fSecaoEscolhida);
  }
  return !fSecaoEscolhida.empty();
}

void TLimites::LeRotacaoGeral(const ini::IniDocument& g, const TVeiculoLimites& veiculo, bool analisadorGases,
                              const TFormaLimites& forma) {
  const auto chave = ChaveDePreTeste(g, forma);
  if (analisadorGases) {
    fPreTeste.RealizaPurga = chave("PreTeste", "VerificaPurga", true, true);
    fPreTeste.PurgaOpcional = forma.PurgaOpcional && chave("PreTeste", "PurgaOpcional", false, false);
    fPreTeste.DescontaminaHC = chave("PreTeste", "DescontaminaHC", true, true);
  } else {
    fPreTeste.RealizaPurga = false;
    fPreTeste.PurgaOpcional = false;
    fPreTeste.DescontaminaHC = false;
  }
  if (!analisadorGases && forma.EstabilizacaoDieselEmRotacao) {
    fPreTeste.VerificaEstabilizacaoML = LerBooleano(g, "Rotacao", "VerificaEstabilizacaoML", false);
    fPreTeste.VerificaEstabilizacaoCorte = false;
  } else {
    fPreTeste.VerificaEstabilizacaoML = chave("PreTeste", "VerificaEstabilizacaoML", true, true);
    fPreTeste.VerificaEstabilizacaoCorte = chave("PreTeste", "VerificaEstabilizacaoCorte", true, true);
  }
  if (analisadorGases) {
    fMLMin = Cardinal(LerInteiro(g, "Rotacao", "MLMin", 0));
    fMLMax = Cardinal(LerInteiro(g, "Rotacao", "MLMax", 0));
    fMAMin = Cardinal(LerInteiro(g, "Rotacao", "MAMin", 0));
    fMAMax = Cardinal(LerInteiro(g, "Rotacao", "MAMax", 0));
    fTeste.DescontaminacaoCarter = chave("Teste", "DescontaminacaoCarter", true, true);
    fTeste.EnsaioMA = chave("Teste", "EnsaioMA", true, true);
    fTeste.EnsaioML = chave("Teste", "EnsaioML", true, true);
    return;
  }
  const TConfDiesel& diesel = veiculo.ConfDiesel;
  fMLMin = diesel.MLMin;
  fMLMax = diesel.MLMax;
  RCLimSup_ = Cardinal(LerInteiro(g, "Rotacao", "RCLimSup", 0));
  RCLimInf_ = Cardinal(LerInteiro(g, "Rotacao", "RCLimInf", 0));
  if (veiculo.DigitarRotacao == 1 && veiculo.RotacaoPorFaixa == 1) {
    SetFaixaCorte(diesel.RotCorteMin, diesel.RotCorteMax);
  } else {
    SetRotacaoCorte(diesel.RotCorte);
  }
  fOpacMax = diesel.OpacMax;
  fTeste = TTeste{};
}

void TLimites::AplicaToleranciaAdicional() {
  const JanelaRotacao janela =
      JanelaMLAdicional(fTipoToleranciaML, {fMLMin, fMLMax}, fMLLimInf, fMLLimSup);
  fMLMin = janela.Min;
  fMLMax = janela.Max;
}

void TLimites::LeGeral(const ini::IniDocument& g, const TVeiculoLimites& veiculo, const TFormaLimites& forma) {
  fMLVariacaoMax = Cardinal(LerInteiro(g, "Rotacao", "MLVariacaoMax", 0));
  fWaitEstabML = LerBooleano(g, "Rotacao", "WaitEstabML", false);
  fTempoMaxDesacel = Cardinal(LerInteiro(g, "Desaceleracao", "TempoMax", 0));
  fTentativasDesacel = Word(LerInteiro(g, "Desaceleracao", "Tentativas", 1));
  fTimeMaxInML = Cardinal(LerInteiro(g, "Aceleracao", "TimeMaxInML", 0));
  fTempoMaxAcel = Cardinal(LerInteiro(g, "Aceleracao", "TempoMax", 0));
  fTempoMaxAcelValidacao = Cardinal(LerInteiro(g, "Aceleracao", "TempoMaxValidacao", 0));
  fAguardaSaidaML = ChaveDePreTeste(g, forma)("Aceleracao", "AguardaSaidaML", true, true);
  fTentativasEstabilizacao = Word(LerInteiro(g, "Rotacao", "TentativasEstabilizacao", 1));

  TEnsaioOpacidade& o = fEnsaioOpac;
  o.TempoMedicao = LerInteiro(g, "EnsaioOpac", "TempoMedicao", 5000);
  o.QtdMedicoesMax = Word(LerInteiro(g, "EnsaioOpac", "QtdMedicoesMax", 10));
  o.TentativasRpmMedicao = Word(LerInteiro(g, "EnsaioOpac", "TentativasRpmMedicao", 1));
  o.TentativasChegadasRC = Word(LerInteiro(g, "EnsaioOpac", "TentativasChegadasRC", 1));
  o.TentativasValidacaoRC = Word(LerInteiro(g, "EnsaioOpac", "TentativasValidacaoRC", 1));
  o.QtdMedicoesMin = Word(LerInteiro(g, "EnsaioOpac", "QtdMedicoesMin", 4));
  o.Media = Word(LerInteiro(g, "EnsaioOpac", "Media", 3));
  o.Descarte = Word(LerInteiro(g, "EnsaioOpac", "Descarte", 1));
  o.VariacaoMax = LerReal(g, "EnsaioOpac", "VariacaoMax", 0.5);
  o.OpacBy = Enumeracao<TOpacBy>(LerInteiro(g, "EnsaioOpac", "OpacBy", 0));
  // A negative or absurd step count would mean no array or an endless read; the count kept is
  // the number of steps listed.
  o.QtdPassosLimpesa = std::clamp(LerInteiro(g, "LimpesaDiesel", "QtdPassos", 0), 0, kMaxPassosLimpesa);
  o.Limpesa.Passos.assign(static_cast<size_t>(o.QtdPassosLimpesa), {});
  for (int32_t i = 1; i <= o.QtdPassosLimpesa; ++i) {
    TPassosLimpesaDiesel& passo = o.Limpesa.Passos[static_cast<size_t>(i - 1)];
    const std::string n = std::to_string(i);
    passo.Rotacao = Enumeracao<TTipoRotacao>(LerInteiro(g, "LimpesaDiesel", "Rotacao" + n, 0));
    passo.Tempo = LerInteiro(g, "LimpesaDiesel", "Tempo" + n, 0);
    passo.Msg = LerTexto(g, "LimpesaDiesel", "Msg" + n, "");
  }

  TTemperatura& t = fTemperatura;
  t.MsgInicial = LerTexto(g, "Temperatura", "MsgInicial", "");
  const int32_t minimo = LerInteiro(g, "Temperatura", "Min", kTemperaturaPadrao);
  t.TempMin = Cardinal(minimo);
  t.ForceTempoMin = LerBooleano(g, "Temperatura", "ForceTempoMin", false);
  t.MantemMLNoFinal = LerInteiro(g, "Temperatura", "MantemMLNoFinal", 0);
  const int32_t padraoArOutros = forma.TemperaturaPadraoMin ? minimo : kTemperaturaPadrao;
  t.TempAr = Cardinal(LerInteiro(g, "Temperatura", "Ar", padraoArOutros));
  t.TempOutros = Cardinal(LerInteiro(g, "Temperatura", "Outros", padraoArOutros));
  t.AguardaTempoMinSCat = Cardinal(LerInteiro(g, "Temperatura", "AguardaTempoMinSCat", 0));
  t.AguardaTempoMinCCat = Cardinal(LerInteiro(g, "Temperatura", "AguardaTempoMinCCat", 0));
  t.AguardaTempoMaxCCat = Cardinal(LerInteiro(g, "Temperatura", "AguardaTempoMaxCCat", 0));
  t.AguardaTempoMaxSCat = Cardinal(LerInteiro(g, "Temperatura", "AguardaTempoMaxSCat", 0));
  t.TipoRotacaoAguardaCCat = Enumeracao<TTipoRotacao>(LerInteiro(g, "Temperatura", "TipoRotacaoAguardaCCat", 0));
  t.TipoRotacaoAguardaSCat = Enumeracao<TTipoRotacao>(LerInteiro(g, "Temperatura", "TipoRotacaoAguardaSCat", 0));

  fTempoDescont2500 = Cardinal(LerInteiro(g, "HCGeral", "TempoDescont2500", 30000));
  fHCMaxDescont = Cardinal(LerInteiro(g, "HCGeral", "HCMaxDescont", 20));
  fHCMaxEquip = Cardinal(LerInteiro(g, "HCGeral", "HCMaxEquip", 5000));

  if (forma.TemperaturaPorRefrigeracaoEmTodas || veiculo.Tipo == TCategoriaVeiculo::Carro) {
    t.TempMin = veiculo.Refrigeracao == TRefrigeracao::Outros ? t.TempOutros : t.TempAr;
  }

  fBuscaLimites = LerTexto(g, "Rotinas", "BuscaLimites", kBuscaLimitesPadrao);
  fRecalcular.Enabled = LerBooleano(g, "Recalcular", "Enabled", false);
  if (fRecalcular.Enabled) fRecalcular.O2.Formula = LerTexto(g, "Recalcular", "O2", "");
  fRecalcular.O2.Enabled = !fRecalcular.O2.Formula.empty();
}

void TLimites::LeTabela(const ini::IniDocument& t, const std::string& s) {
  TTabelaLimite& ml = TabelaML;
  ml.COcMax = LerReal(t, s, "COcMax", 0);
  ml.HCcMax = LerReal(t, s, "HCcMax", 0);
  ml.HCMax = LerReal(t, s, "HCMax", 0);
  ml.COMax = LerReal(t, s, "COMax", 0);
  ml.O2Max = LerReal(t, s, "O2Max", 0);
  ml.CO2Min = LerReal(t, s, "CO2Min", ml.CO2Min);
  ml.DilMin = LerReal(t, s, "DilMin", 0);
  ml.DilMax = LerReal(t, s, "DilMax", 0);
  ml.NOxMin = LerReal(t, s, "NOxMin", 0);
  ml.NOxMax = LerReal(t, s, "NOxMax", 0);
  ml.LambdaMin = LerReal(t, s, "LambdaMin", 0);
  ml.LambdaMax = LerReal(t, s, "LambdaMax", 0);

  TTabelaLimite& ma = TabelaMA;
  ma.COcMax = LerReal(t, s, "COcMax_MA", ml.COcMax);
  ma.HCcMax = LerReal(t, s, "HCcMax_MA", ml.HCcMax);
  ma.HCMax = LerReal(t, s, "HCMax_MA", ml.HCMax);
  ma.COMax = LerReal(t, s, "COMax_MA", ml.COMax);
  ma.O2Max = LerReal(t, s, "O2Max_MA", ml.O2Max);
  ma.CO2Min = LerReal(t, s, "CO2Min_MA", ml.CO2Min);
  ma.DilMin = LerReal(t, s, "DilMin_MA", ml.DilMin);
  ma.DilMax = LerReal(t, s, "DilMax_MA", ml.DilMax);
  ma.NOxMin = LerReal(t, s, "NOxMin_MA", ml.NOxMin);
  ma.NOxMax = LerReal(t, s, "NOxMax_MA", ml.NOxMax);
  ma.LambdaMin = ml.LambdaMin;
  ma.LambdaMax = ml.LambdaMax;

  LeDiluicaoEHC(t, s);
}

void TLimites::LeTabelaSeteLimites(const ini::IniDocument& t, const std::string& s, double co2MinMAGeral) {
  TTabelaLimite& ml = TabelaML;
  TTabelaLimite& ma = TabelaMA;
  const double co2MinGeral = ml.CO2Min;
  ml = TTabelaLimite{};
  ma = TTabelaLimite{};
  ml.COcMax = LerReal(t, s, "COcMax", 0);
  ml.HCcMax = LerReal(t, s, "HCcMax", 0);
  ml.HCMax = LerReal(t, s, "HCMax", 0);
  ml.COMax = LerReal(t, s, "COMax", 0);
  ml.O2Max = LerReal(t, s, "O2Max", 0);
  ml.CO2Min = LerReal(t, s, "CO2Min", co2MinGeral);
  ml.DilMax = LerReal(t, s, "DilMax", 0);
  ma.COcMax = LerReal(t, s, "COcMax_MA", ml.COcMax);
  ma.HCcMax = LerReal(t, s, "HCcMax_MA", ml.HCcMax);
  ma.HCMax = LerReal(t, s, "HCMax_MA", ml.HCMax);
  ma.COMax = LerReal(t, s, "COMax_MA", ml.COMax);
  ma.O2Max = LerReal(t, s, "O2Max_MA", ml.O2Max);
  ma.CO2Min = LerReal(t, s, "CO2Min_MA", co2MinMAGeral);
  ma.DilMax = LerReal(t, s, "DilMax_MA", 0);
  LeDiluicaoEHC(t, s);
}

void TLimites::LeDiluicaoEHC(const ini::IniDocument& t, const std::string& s) {
  fDiluicao.DiluicaoMin = LerReal(t, s, "DiluicaoMin", 0);
  fHCMaxEquip = Cardinal(LerInteiro(t, s, "HCMaxEquip", static_cast<int32_t>(fHCMaxEquip)));
  fHCMaxDescont = Cardinal(LerInteiro(t, s, "HCMaxDescont", static_cast<int32_t>(fHCMaxDescont)));
}

void TLimites::ReadTabela(TTipoRotacao Rpm, TTabelaLimite& Tabela) const {
  switch (Rpm) {
    case TTipoRotacao::rNil:
    case TTipoRotacao::rML: Tabela = TabelaML; return;
    case TTipoRotacao::rMA: Tabela = TabelaMA; return;
    case TTipoRotacao::rCorte: return;
  }
}

void TLimites::SetRotacaoCorte(uint32_t v) {
  RotCort = v;
  const JanelaRotacao corte = JanelaCorte(v, fMLMin, RCLimInf_, RCLimSup_);
  RCMin_ = corte.Min;
  RCMax_ = corte.Max;
  fMAMin = RCMin_;
  fMAMax = RCMax_;
}

void TLimites::SetFaixaCorte(uint32_t Min, uint32_t Max) {
  RotCort = Max;
  RCMax_ = SomaTolerancia(Max, RCLimSup_);
  RCMin_ = SubtraiTolerancia(Min, RCLimInf_, 0);
  fMAMax = RCMax_;
  fMAMin = RCMin_;
}

}  // namespace fumetra::normframework
