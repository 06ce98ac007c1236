/*
 * Fills the limit records from the general file and from one section of a table file, key by key,
 * each with its default. The virtual steps are mostly built from the free functions further down,
 * which other readings can call directly to share part of a step. Where one key defaults to
 * another, the other is read first, as with the accelerated limits that fall back on the idle
 * ones. The reading holds no data of its own, so one constant instance serves all callers.
 */
#include "limits/leitura_limites.h"

#include <algorithm>

#include "ini/ini_document.h"
#include "limits/busca_limites.h"
#include "limits/limites_veiculo.h"
#include "limits/valores_ini.h"

namespace fumetra::normframework {
namespace {


// The cleaning steps are listed key by key; a count beyond this is not a real procedure.
constexpr int32_t kMaxPassosLimpesa = 1000;

}  // namespace

std::optional<std::string_view> TLeituraLimites::PastaCategoria(domain::TEquipamento equipamento,
                                                                TCategoriaVeiculo categoria) const {
  // The equipment decides before the category: anything but eqK7 reads the Diesel folder, even for
  // a Carro or a Moto.
  if (equipamento != domain::TEquipamento::eqK7) return "Diesel";
  switch (categoria) {
    case TCategoriaVeiculo::Carro: return "Carro";
    case TCategoriaVeiculo::Moto: return "Moto";
    case TCategoriaVeiculo::Utilitario: return "Utilitario";
    case TCategoriaVeiculo::Caminhao: return "Caminhao";
    case TCategoriaVeiculo::Diesel: break;
  }
  return std::nullopt;
}

void LeQuestaoFumacaPreta(const TDocumentoLimites& g, TFumacaPreta& fumaca) {
  fumaca.Msg = LerTexto(g, "FumacaPreta", "Msg", "");
  fumaca.SolicitaEscapamento = LerBooleano(g, "FumacaPreta", "SolicitaEscapamento", false);
  fumaca.MsgConfirmacao = LerTexto(g, "FumacaPreta", "MsgConfirmacao", "");
}

void TLeituraLimites::LeFumacaPreta(const TDocumentoLimites& g, TFumacaPreta& fumaca) const {
  LeQuestaoFumacaPreta(g, fumaca);
  // The hold is read apart from the question's keys, so that LeQuestaoFumacaPreta can be used
  // without it.
  fumaca.AguardaEmRotacao = Enumeracao<TTipoRotacao>(LerInteiro(g, "FumacaPreta", "AguardaEmRotacao", 0));
  fumaca.AguardaTempo = Cardinal(LerInteiro(g, "FumacaPreta", "AguardaTempo", 0));
}

// Without the gas analyser the keys inside the condition are not read at all: their fields keep
// the values the records start with, and a bad value in one of them is not noted.
TChavesLimites TLeituraLimites::LeChaves(const TDocumentoLimites& g, bool analisadorGases) const {
  TChavesLimites c;
  TPreTeste& p = c.PreTeste;
  p.TipoRegrigeracao = LerBooleano(g, "PreTeste", "TipoRegrigeracao", true);
  p.VerificaInspVisual = LerBooleano(g, "PreTeste", "VerificaInspVisual", true);
  p.AguardaTemperatura = LerBooleano(g, "PreTeste", "AguardaTemperatura", true);
  p.VerificaFumacaPreta = LerBooleano(g, "PreTeste", "VerificaFumacaPreta", false);
  // The purge and the HC decontamination exist for the gas analyser only.
  if (analisadorGases) {
    // The key in the file is VerificaPurga although the field is RealizaPurga; renaming the key to
    // match would make existing files fall back to true.
    p.RealizaPurga = LerBooleano(g, "PreTeste", "VerificaPurga", true);
    p.PurgaOpcional = LerBooleano(g, "PreTeste", "PurgaOpcional", false);
    p.DescontaminaHC = LerBooleano(g, "PreTeste", "DescontaminaHC", true);
    c.Teste.DescontaminacaoCarter = LerBooleano(g, "Teste", "DescontaminacaoCarter", true);
    c.Teste.EnsaioMA = LerBooleano(g, "Teste", "EnsaioMA", true);
    c.Teste.EnsaioML = LerBooleano(g, "Teste", "EnsaioML", true);
  }
  p.VerificaEstabilizacaoML = LerBooleano(g, "PreTeste", "VerificaEstabilizacaoML", true);
  p.VerificaEstabilizacaoCorte = LerBooleano(g, "PreTeste", "VerificaEstabilizacaoCorte", true);
  c.AguardaSaidaML = LerBooleano(g, "Aceleracao", "AguardaSaidaML", true);
  return c;
}

TEnsaio TLeituraLimites::LeEnsaio(const TDocumentoLimites& g, const char* secao, int32_t tempo,
                                  uint32_t tentativas) const {
  // The shared part leaves Media alone; this reading adds it from the same section, 0 when absent.
  TEnsaio ensaio = LeEnsaioSemMedia(g, secao, tempo, tentativas);
  ensaio.Media = LerInteiro(g, secao, "Media", 0);
  return ensaio;
}

TEnsaioOpacidade TLeituraLimites::LeEnsaioOpac(const TDocumentoLimites& g) const {
  TEnsaioOpacidade o = LeCicloOpacidade(g);
  o.OpacBy = Enumeracao<TOpacBy>(LerInteiro(g, "EnsaioOpac", "OpacBy", 0));
  // A negative or absurd step count would mean no array or an endless read; the count kept is
  // the number of steps listed.
  o.QtdPassosLimpesa = std::clamp(LerInteiro(g, "LimpesaDiesel", "QtdPassos", 0), 0, kMaxPassosLimpesa);
  o.Limpesa.Passos.assign(static_cast<size_t>(o.QtdPassosLimpesa), {});
  // Keys are numbered from 1 and the list from 0, so Rotacao1, Tempo1 and Msg1 go to Passos[0]. A
  // step whose keys are missing is not dropped: it stays in the list with a rotation read as 0, a
  // time of 0 and an empty message.
  for (int32_t i = 1; i <= o.QtdPassosLimpesa; ++i) {
    TPassosLimpesaDiesel& passo = o.Limpesa.Passos[static_cast<size_t>(i - 1)];
    const std::string n = std::to_string(i);
    passo.Rotacao = Enumeracao<TTipoRotacao>(LerInteiro(g, "LimpesaDiesel", "Rotacao" + n, 0));
    passo.Tempo = LerInteiro(g, "LimpesaDiesel", "Tempo" + n, 0);
    passo.Msg = LerTexto(g, "LimpesaDiesel", "Msg" + n, "");
  }
  return o;
}

TTemperatura TLeituraLimites::LeTemperatura(const TDocumentoLimites& g, const TVeiculoLimites& veiculo) const {
  // Min is read here as the default of Ar and Outros, and read again inside the call as the
  // provisional TempMin. With Min=70, Outros=80 and no Ar, TempAr is 70 and TempOutros is 80.
  TTemperatura t = LeTemperaturaBasica(g, LerInteiro(g, "Temperatura", "Min", kTemperaturaPadrao));
  LeEsperasPorCatalisador(g, t);
  // Replaces the Min read above, so it must follow the reading of Ar and Outros. In the example
  // with 70 and 80, cooling Outros gives 80 and any other cooling gives 70.
  t.TempMin = TempMinPelaRefrigeracao(t, veiculo.Refrigeracao);
  return t;
}

bool TLeituraLimites::TemRotinaDeBusca(std::string_view rotina) const { return RotinaDeBuscaConhecida(rotina); }

TSecaoTabela TLeituraLimites::LeTabela(const TDocumentoLimites& t, const std::string& s,
                                       const TPadroesTabela& padroes) const {
  TSecaoTabela secao;
  TTabelaLimite& ml = secao.ML;
  TTabelaLimite& ma = secao.MA;
  // The accelerated CO2 minimum defaults to the idle one of the section.
  LeLimitesDeGases(t, s, padroes.CO2Min, LerReal(t, s, "CO2Min", padroes.CO2Min), ml, ma);
  ml.DilMin = LerReal(t, s, "DilMin", 0);
  ml.DilMax = LerReal(t, s, "DilMax", 0);
  ml.NOxMin = LerReal(t, s, "NOxMin", 0);
  ml.NOxMax = LerReal(t, s, "NOxMax", 0);
  ml.LambdaMin = LerReal(t, s, "LambdaMin", 0);
  ml.LambdaMax = LerReal(t, s, "LambdaMax", 0);
  // The idle values must be complete by now, as they are the defaults here: NOxMax=100 without
  // NOxMax_MA gives 100 at both speeds.
  ma.DilMin = LerReal(t, s, "DilMin_MA", ml.DilMin);
  ma.DilMax = LerReal(t, s, "DilMax_MA", ml.DilMax);
  ma.NOxMin = LerReal(t, s, "NOxMin_MA", ml.NOxMin);
  ma.NOxMax = LerReal(t, s, "NOxMax_MA", ml.NOxMax);
  // The accelerated table has no lambda keys of its own.
  ma.LambdaMin = ml.LambdaMin;
  ma.LambdaMax = ml.LambdaMax;
  LeDiluicaoEHC(t, s, padroes, secao);
  return secao;
}

// The instance is built on the first call, which the language makes safe between threads, and
// lasts until the program ends, so callers may keep the reference.
const TLeituraLimites& LeituraLimitesAtual() {
  static const TLeituraLimites leitura;
  return leitura;
}

// The result refers to the reading the environment names, not to a copy, so that object must live
// as long as the reference is used.
const TLeituraLimites& LeituraDoAmbiente(const TAmbienteLimites& ambiente) {
  return ambiente.Leitura ? *ambiente.Leitura : LeituraLimitesAtual();
}

void LeLimitesDeGases(const TDocumentoLimites& t, const std::string& s, double co2Min, double co2MinMA,
                      TTabelaLimite& ml, TTabelaLimite& ma) {
  ml.COcMax = LerReal(t, s, "COcMax", 0);
  ml.HCcMax = LerReal(t, s, "HCcMax", 0);
  ml.HCMax = LerReal(t, s, "HCMax", 0);
  ml.COMax = LerReal(t, s, "COMax", 0);
  ml.O2Max = LerReal(t, s, "O2Max", 0);
  ml.CO2Min = LerReal(t, s, "CO2Min", co2Min);
  // From here the idle limits just read serve as defaults, so this block cannot move above them.
  // COMax=0,5 without COMax_MA gives 0.5 at both speeds, whereas an explicit COMax_MA=0 stays 0
  // and does not fall back.
  ma.COcMax = LerReal(t, s, "COcMax_MA", ml.COcMax);
  ma.HCcMax = LerReal(t, s, "HCcMax_MA", ml.HCcMax);
  ma.HCMax = LerReal(t, s, "HCMax_MA", ml.HCMax);
  ma.COMax = LerReal(t, s, "COMax_MA", ml.COMax);
  ma.O2Max = LerReal(t, s, "O2Max_MA", ml.O2Max);
  // The default comes from the caller instead of ml, so a reading can choose whether the
  // accelerated minimum follows the section or the general file.
  ma.CO2Min = LerReal(t, s, "CO2Min_MA", co2MinMA);
}

void LeDiluicaoEHC(const TDocumentoLimites& t, const std::string& s, const TPadroesTabela& padroes,
                   TSecaoTabela& secao) {
  secao.DiluicaoMin = LerReal(t, s, "DiluicaoMin", 0);
  // The reader takes a signed default, hence the cast of the unsigned general value on the way in
  // and the conversion back on the way out. DiluicaoMin has no general value behind it and falls
  // to 0.
  secao.HCMaxEquip = Cardinal(LerInteiro(t, s, "HCMaxEquip", static_cast<int32_t>(padroes.HCMaxEquip)));
  secao.HCMaxDescont = Cardinal(LerInteiro(t, s, "HCMaxDescont", static_cast<int32_t>(padroes.HCMaxDescont)));
}

// A file without the section still gives a full cycle: 4 to 10 measurements of 5000, with Media 3,
// Descarte 1 and VariacaoMax 0.5.
TEnsaioOpacidade LeCicloOpacidade(const TDocumentoLimites& g) {
  TEnsaioOpacidade o;
  o.TempoMedicao = LerInteiro(g, "EnsaioOpac", "TempoMedicao", 5000);
  o.QtdMedicoesMax = Word(LerInteiro(g, "EnsaioOpac", "QtdMedicoesMax", 10));
  o.TentativasRpmMedicao = Word(LerInteiro(g, "EnsaioOpac", "TentativasRpmMedicao", 1));
  o.TentativasChegadasRC = Word(LerInteiro(g, "EnsaioOpac", "TentativasChegadasRC", 1));
  o.TentativasValidacaoRC = Word(LerInteiro(g, "EnsaioOpac", "TentativasValidacaoRC", 1));
  o.QtdMedicoesMin = Word(LerInteiro(g, "EnsaioOpac", "QtdMedicoesMin", 4));
  o.Media = Word(LerInteiro(g, "EnsaioOpac", "Media", 3));
  o.Descarte = Word(LerInteiro(g, "EnsaioOpac", "Descarte", 1));
  o.VariacaoMax = LerReal(g, "EnsaioOpac", "VariacaoMax", 0.5);
  return o;
}

TEnsaio LeEnsaioSemMedia(const TDocumentoLimites& g, const char* secao, int32_t tempo, uint32_t tentativas) {
  TEnsaio ensaio;
  ensaio.Tempo = LerInteiro(g, secao, "Tempo", tempo);
  ensaio.Tentativas = Cardinal(LerInteiro(g, secao, "Tentativas", static_cast<int32_t>(tentativas)));
  ensaio.DelayMedicao = LerInteiro(g, secao, "DelayMedicao", 0);
  return ensaio;
}

// TempMin is provisional here: the caller replaces it once the cooling is known. The default of Ar
// and Outros is a parameter so that a reading can tie them to Min or to a fixed value.
TTemperatura LeTemperaturaBasica(const TDocumentoLimites& g, int32_t padraoArOutros) {
  TTemperatura t;
  t.MsgInicial = LerTexto(g, "Temperatura", "MsgInicial", "");
  t.TempMin = Cardinal(LerInteiro(g, "Temperatura", "Min", kTemperaturaPadrao));
  t.TempAr = Cardinal(LerInteiro(g, "Temperatura", "Ar", padraoArOutros));
  t.TempOutros = Cardinal(LerInteiro(g, "Temperatura", "Outros", padraoArOutros));
  return t;
}

// No wait falls back on another: an absent key gives 0 even when its counterpart for the other
// catalyst case is set.
void LeEsperasPorCatalisador(const TDocumentoLimites& g, TTemperatura& t) {
  t.ForceTempoMin = LerBooleano(g, "Temperatura", "ForceTempoMin", false);
  t.MantemMLNoFinal = LerInteiro(g, "Temperatura", "MantemMLNoFinal", 0);
  t.AguardaTempoMinSCat = Cardinal(LerInteiro(g, "Temperatura", "AguardaTempoMinSCat", 0));
  t.AguardaTempoMinCCat = Cardinal(LerInteiro(g, "Temperatura", "AguardaTempoMinCCat", 0));
  t.AguardaTempoMaxCCat = Cardinal(LerInteiro(g, "Temperatura", "AguardaTempoMaxCCat", 0));
  t.AguardaTempoMaxSCat = Cardinal(LerInteiro(g, "Temperatura", "AguardaTempoMaxSCat", 0));
  t.TipoRotacaoAguardaCCat = Enumeracao<TTipoRotacao>(LerInteiro(g, "Temperatura", "TipoRotacaoAguardaCCat", 0));
  t.TipoRotacaoAguardaSCat = Enumeracao<TTipoRotacao>(LerInteiro(g, "Temperatura", "TipoRotacaoAguardaSCat", 0));
}

uint32_t TempMinPelaRefrigeracao(const TTemperatura& t, TRefrigeracao refrigeracao) {
  // Only Outros selects TempOutros; every other cooling value takes TempAr. Both must already be
  // filled, and TempMin itself is not consulted.
  return refrigeracao == TRefrigeracao::Outros ? t.TempOutros : t.TempAr;
}

}  // namespace fumetra::normframework
