#include "limits/limites.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "ini/ini_document.h"
#include "ini/ini_file.h"
#include "limits/busca_limites.h"
#include "limits/ini_valores.h"
#include "rpm/janelas_rotacao.h"
#include "paths/path_resolver.h"

namespace fumetra::normframework {
namespace {

using domain::TEquipamento;

// The cleaning steps are listed key by key; a count beyond this is not a real procedure.
constexpr int32_t kMaxPassosLimpesa = 1000;

template <class E>
E Enumeracao(int32_t valor) {
  return static_cast<E>(static_cast<uint8_t>(valor));
}
uint16_t Word(int32_t valor) { return static_cast<uint16_t>(valor); }
uint32_t Cardinal(int32_t valor) { return static_cast<uint32_t>(valor); }

// The category folder of the limits files, or nothing when the reading has none (a gas-analyser
// reading of a diesel vehicle, or a category this generation does not know).
std::optional<std::string_view> PastaCategoria(TEquipamento equipamento, TCategoriaVeiculo categoria) {
  if (equipamento != TEquipamento::eqK7) return "Diesel";
  switch (categoria) {
    case TCategoriaVeiculo::Carro: return "Carro";
    case TCategoriaVeiculo::Moto: return "Moto";
    case TCategoriaVeiculo::Utilitario: return "Utilitario";
    case TCategoriaVeiculo::Caminhao: return "Caminhao";
    case TCategoriaVeiculo::Diesel: break;
  }
  return std::nullopt;
}

ini::IniDocument Carrega(const std::string& diretorioNorma, std::string_view pasta, const std::string& arquivo) {
  const std::string caminho = diretorioNorma + "\\" + std::string(pasta) + "\\" + arquivo;
  return ini::IniFile(paths::Resolve(caminho)).ReadDocument();
}

}  // namespace

bool TLimites::CarregaLimites(TCategoriaVeiculo Categoria, int32_t CombAtual, const TVeiculoLimites& veiculo,
                              const TAmbienteLimites& ambiente) {
  TVeiculoLimites doLeitura = veiculo;
  doLeitura.Tipo = Categoria;
  const auto pasta = PastaCategoria(ambiente.Equipamento, Categoria);
  if (!pasta || ambiente.DiretorioNorma.empty()) return CarregaLimites(nullptr, nullptr, doLeitura, ambiente);
  const ini::IniDocument geral = Carrega(ambiente.DiretorioNorma, *pasta, "Limites_Geral.ini");
  if (ambiente.Equipamento != TEquipamento::eqK7) return CarregaLimites(&geral, nullptr, doLeitura, ambiente);
  const ini::IniDocument tabela =
      Carrega(ambiente.DiretorioNorma, *pasta, "Limites_Comb" + std::to_string(CombAtual) + ".ini");
  return CarregaLimites(&geral, &tabela, doLeitura, ambiente);
}

bool TLimites::CarregaLimites(const ini::IniDocument* geral, const ini::IniDocument* tabela,
                              const TVeiculoLimites& veiculo, const TAmbienteLimites& ambiente) {
  const bool analisadorGases = ambiente.Equipamento == TEquipamento::eqK7;
  const IniValores g(geral);

  fDiluicao.FatorMax = g.Real("Diluicao", "FatorMax", 2.5);
  fDiluicao.Tentativas = Word(g.Integer("Diluicao", "Tentativas", 2));
  TabelaML.CO2Min = g.Real("LimitesGeral", "CO2Min", 0);
  TabelaMA.CO2Min = g.Real("LimitesGeral", "CO2Min_MA", TabelaML.CO2Min);
  for (auto [secao, ensaio, tempo, tentativas] :
       {std::tuple{"EnsaioMA", &fEnsaioMA, 150000, 1}, std::tuple{"EnsaioML", &fEnsaioML, 30000, 2}}) {
    ensaio->Tempo = g.Integer(secao, "Tempo", tempo);
    ensaio->Tentativas = Cardinal(g.Integer(secao, "Tentativas", tentativas));
    ensaio->DelayMedicao = g.Integer(secao, "DelayMedicao", 0);
    ensaio->Media = g.Integer(secao, "Media", 0);
  }
  fTipoToleranciaML = Enumeracao<TTipoToleranciaML>(g.Integer("Rotacao", "TipoToleranciaML", 0));
  fMLLimSup = Word(g.Integer("Rotacao", "MLLimSup", 0));
  fMLLimInf = Word(g.Integer("Rotacao", "MLLimInf", 0));
  fFumacaPreta.Msg = g.Text("FumacaPreta", "Msg", "");
  fFumacaPreta.SolicitaEscapamento = g.Bool("FumacaPreta", "SolicitaEscapamento", false);
  fFumacaPreta.MsgConfirmacao = g.Text("FumacaPreta", "MsgConfirmacao", "");
  fFumacaPreta.AguardaEmRotacao = Enumeracao<TTipoRotacao>(g.Integer("FumacaPreta", "AguardaEmRotacao", 0));
  fFumacaPreta.AguardaTempo = Cardinal(g.Integer("FumacaPreta", "AguardaTempo", 0));
  fPreTeste.TipoRegrigeracao = g.Bool("PreTeste", "TipoRegrigeracao", true);
  fPreTeste.VerificaInspVisual = g.Bool("PreTeste", "VerificaInspVisual", true);
  fPreTeste.AguardaTemperatura = g.Bool("PreTeste", "AguardaTemperatura", true);
  fPreTeste.VerificaFumacaPreta = g.Bool("PreTeste", "VerificaFumacaPreta", false);

  LeRotacaoGeral(g, veiculo, analisadorGases);
  AplicaToleranciaAdicional();
  LeGeral(g, veiculo);

  if (!analisadorGases) return false;
  const IniValores t(tabela);
  fSecaoEscolhida = BuscaSecaoLimites(t, fBuscaLimites, CriteriosDe(veiculo, ambiente));
  LeTabela(IniValores(fSecaoEscolhida.empty() ? nullptr : tabela), fSecaoEscolhida);
  return !fSecaoEscolhida.empty();
}

void TLimites::LeRotacaoGeral(const IniValores& g, const TVeiculoLimites& veiculo, bool analisadorGases) {
  if (analisadorGases) {
    fPreTeste.RealizaPurga = g.Bool("PreTeste", "VerificaPurga", true);
    fPreTeste.PurgaOpcional = g.Bool("PreTeste", "PurgaOpcional", false);
    fPreTeste.DescontaminaHC = g.Bool("PreTeste", "DescontaminaHC", true);
  } else {
    fPreTeste.RealizaPurga = false;
    fPreTeste.PurgaOpcional = false;
    fPreTeste.DescontaminaHC = false;
  }
  fPreTeste.VerificaEstabilizacaoML = g.Bool("PreTeste", "VerificaEstabilizacaoML", true);
  fPreTeste.VerificaEstabilizacaoCorte = g.Bool("PreTeste", "VerificaEstabilizacaoCorte", true);
  if (analisadorGases) {
    fMLMin = Cardinal(g.Integer("Rotacao", "MLMin", 0));
    fMLMax = Cardinal(g.Integer("Rotacao", "MLMax", 0));
    fMAMin = Cardinal(g.Integer("Rotacao", "MAMin", 0));
    fMAMax = Cardinal(g.Integer("Rotacao", "MAMax", 0));
    fTeste.DescontaminacaoCarter = g.Bool("Teste", "DescontaminacaoCarter", true);
    fTeste.EnsaioMA = g.Bool("Teste", "EnsaioMA", true);
    fTeste.EnsaioML = g.Bool("Teste", "EnsaioML", true);
    return;
  }
  const TConfDiesel& diesel = veiculo.ConfDiesel;
  fMLMin = diesel.MLMin;
  fMLMax = diesel.MLMax;
  RCLimSup_ = Cardinal(g.Integer("Rotacao", "RCLimSup", 0));
  RCLimInf_ = Cardinal(g.Integer("Rotacao", "RCLimInf", 0));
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

void TLimites::LeGeral(const IniValores& g, const TVeiculoLimites& veiculo) {
  fMLVariacaoMax = Cardinal(g.Integer("Rotacao", "MLVariacaoMax", 0));
  fWaitEstabML = g.Bool("Rotacao", "WaitEstabML", false);
  fTempoMaxDesacel = Cardinal(g.Integer("Desaceleracao", "TempoMax", 0));
  fTentativasDesacel = Word(g.Integer("Desaceleracao", "Tentativas", 1));
  fTimeMaxInML = Cardinal(g.Integer("Aceleracao", "TimeMaxInML", 0));
  fTempoMaxAcel = Cardinal(g.Integer("Aceleracao", "TempoMax", 0));
  fTempoMaxAcelValidacao = Cardinal(g.Integer("Aceleracao", "TempoMaxValidacao", 0));
  fAguardaSaidaML = g.Bool("Aceleracao", "AguardaSaidaML", true);
  fTentativasEstabilizacao = Word(g.Integer("Rotacao", "TentativasEstabilizacao", 1));

  TEnsaioOpacidade& o = fEnsaioOpac;
  o.TempoMedicao = g.Integer("EnsaioOpac", "TempoMedicao", 5000);
  o.QtdMedicoesMax = Word(g.Integer("EnsaioOpac", "QtdMedicoesMax", 10));
  o.TentativasRpmMedicao = Word(g.Integer("EnsaioOpac", "TentativasRpmMedicao", 1));
  o.TentativasChegadasRC = Word(g.Integer("EnsaioOpac", "TentativasChegadasRC", 1));
  o.TentativasValidacaoRC = Word(g.Integer("EnsaioOpac", "TentativasValidacaoRC", 1));
  o.QtdMedicoesMin = Word(g.Integer("EnsaioOpac", "QtdMedicoesMin", 4));
  o.Media = Word(g.Integer("EnsaioOpac", "Media", 3));
  o.Descarte = Word(g.Integer("EnsaioOpac", "Descarte", 1));
  o.VariacaoMax = g.Real("EnsaioOpac", "VariacaoMax", 0.5);
  o.OpacBy = Enumeracao<TOpacBy>(g.Integer("EnsaioOpac", "OpacBy", 0));
  // A negative or absurd step count would mean no array or an endless read; the count kept is
  // the number of steps listed.
  o.QtdPassosLimpesa = std::clamp(g.Integer("LimpesaDiesel", "QtdPassos", 0), 0, kMaxPassosLimpesa);
  o.Limpesa.Passos.assign(static_cast<size_t>(o.QtdPassosLimpesa), {});
  for (int32_t i = 1; i <= o.QtdPassosLimpesa; ++i) {
    TPassosLimpesaDiesel& passo = o.Limpesa.Passos[static_cast<size_t>(i - 1)];
    const std::string n = std::to_string(i);
    passo.Rotacao = Enumeracao<TTipoRotacao>(g.Integer("LimpesaDiesel", "Rotacao" + n, 0));
    passo.Tempo = g.Integer("LimpesaDiesel", "Tempo" + n, 0);
    passo.Msg = g.Text("LimpesaDiesel", "Msg" + n, "");
  }

  TTemperatura& t = fTemperatura;
  t.MsgInicial = g.Text("Temperatura", "MsgInicial", "");
  const int32_t minimo = g.Integer("Temperatura", "Min", 60);
  t.TempMin = Cardinal(minimo);
  t.ForceTempoMin = g.Bool("Temperatura", "ForceTempoMin", false);
  t.MantemMLNoFinal = g.Integer("Temperatura", "MantemMLNoFinal", 0);
  t.TempAr = Cardinal(g.Integer("Temperatura", "Ar", minimo));
  t.TempOutros = Cardinal(g.Integer("Temperatura", "Outros", minimo));
  t.AguardaTempoMinSCat = Cardinal(g.Integer("Temperatura", "AguardaTempoMinSCat", 0));
  t.AguardaTempoMinCCat = Cardinal(g.Integer("Temperatura", "AguardaTempoMinCCat", 0));
  t.AguardaTempoMaxCCat = Cardinal(g.Integer("Temperatura", "AguardaTempoMaxCCat", 0));
  t.AguardaTempoMaxSCat = Cardinal(g.Integer("Temperatura", "AguardaTempoMaxSCat", 0));
  t.TipoRotacaoAguardaCCat = Enumeracao<TTipoRotacao>(g.Integer("Temperatura", "TipoRotacaoAguardaCCat", 0));
  t.TipoRotacaoAguardaSCat = Enumeracao<TTipoRotacao>(g.Integer("Temperatura", "TipoRotacaoAguardaSCat", 0));

  fTempoDescont2500 = Cardinal(g.Integer("HCGeral", "TempoDescont2500", 30000));
  fHCMaxDescont = Cardinal(g.Integer("HCGeral", "HCMaxDescont", 20));
  fHCMaxEquip = Cardinal(g.Integer("HCGeral", "HCMaxEquip", 5000));

  t.TempMin = veiculo.Refrigeracao == TRefrigeracao::Outros ? t.TempOutros : t.TempAr;

  fBuscaLimites = g.Text("Rotinas", "BuscaLimites", kBuscaLimitesPadrao);
  fRecalcular.Enabled = g.Bool("Recalcular", "Enabled", false);
  if (fRecalcular.Enabled) fRecalcular.O2.Formula = g.Text("Recalcular", "O2", "");
  fRecalcular.O2.Enabled = !fRecalcular.O2.Formula.empty();
}

void TLimites::LeTabela(const IniValores& t, const std::string& s) {
  TTabelaLimite& ml = TabelaML;
  ml.COcMax = t.Real(s, "COcMax", 0);
  ml.HCcMax = t.Real(s, "HCcMax", 0);
  ml.HCMax = t.Real(s, "HCMax", 0);
  ml.COMax = t.Real(s, "COMax", 0);
  ml.O2Max = t.Real(s, "O2Max", 0);
  ml.CO2Min = t.Real(s, "CO2Min", ml.CO2Min);
  ml.DilMin = t.Real(s, "DilMin", 0);
  ml.DilMax = t.Real(s, "DilMax", 0);
  ml.NOxMin = t.Real(s, "NOxMin", 0);
  ml.NOxMax = t.Real(s, "NOxMax", 0);
  ml.LambdaMin = t.Real(s, "LambdaMin", 0);
  ml.LambdaMax = t.Real(s, "LambdaMax", 0);

  TTabelaLimite& ma = TabelaMA;
  ma.COcMax = t.Real(s, "COcMax_MA", ml.COcMax);
  ma.HCcMax = t.Real(s, "HCcMax_MA", ml.HCcMax);
  ma.HCMax = t.Real(s, "HCMax_MA", ml.HCMax);
  ma.COMax = t.Real(s, "COMax_MA", ml.COMax);
  ma.O2Max = t.Real(s, "O2Max_MA", ml.O2Max);
  ma.CO2Min = t.Real(s, "CO2Min_MA", ml.CO2Min);
  ma.DilMin = t.Real(s, "DilMin_MA", ml.DilMin);
  ma.DilMax = t.Real(s, "DilMax_MA", ml.DilMax);
  ma.NOxMin = t.Real(s, "NOxMin_MA", ml.NOxMin);
  ma.NOxMax = t.Real(s, "NOxMax_MA", ml.NOxMax);
  ma.LambdaMin = ml.LambdaMin;
  ma.LambdaMax = ml.LambdaMax;

  fDiluicao.DiluicaoMin = t.Real(s, "DiluicaoMin", 0);
  fHCMaxEquip = Cardinal(t.Integer(s, "HCMaxEquip", static_cast<int32_t>(fHCMaxEquip)));
  fHCMaxDescont = Cardinal(t.Integer(s, "HCMaxDescont", static_cast<int32_t>(fHCMaxDescont)));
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
