/*
 * Loads the limits that apply to one vehicle: the general file first and then, for the gas
 * analyser, the table section picked by the search routine the general file names. One overload
 * finds and parses the files, the other works on parsed documents and fills the members. The order
 * matters, because values read early are used later: the rotation keys feed the tolerance and the
 * cut-off window, and the general CO2 and HC values become the defaults of the table. The
 * opacimeter stops after the general part and takes its idle window, cut-off and opacity limit
 * from the vehicle.
 */
#include "limits/limites.h"

#include "ini/ini_document.h"
#include "ini/ini_file.h"
#include "limits/arquivos_limites.h"
#include "limits/busca_limites.h"
#include "limits/leitura_limites.h"
#include "limits/valores_ini.h"
#include "rpm/janelas_rotacao.h"
#include "paths/path_resolver.h"

namespace fumetra::normframework {
namespace {


using domain::TEquipamento;

ini::IniDocument Carrega(const std::string& caminho) { return ini::IniFile(paths::Resolve(caminho)).ReadDocument(); }

}  // namespace

bool TLimites::CarregaLimites(TCategoriaVeiculo Categoria, int32_t CombAtual, const TVeiculoLimites& veiculo,
                              const TAmbienteLimites& ambiente) {
  // A copy, so that Categoria overrides the vehicle's own type during the reading while the
  // caller's record stays unchanged.
  TVeiculoLimites doLeitura = veiculo;
  doLeitura.Tipo = Categoria;
  const auto caminhoGeral = CaminhoLimites(ambiente, Categoria, kLimitesGeral);
  // Without a path the load still runs on null documents, so the members get their defaults
  // instead of keeping those of an earlier vehicle.
  if (!caminhoGeral) return CarregaLimites(nullptr, nullptr, doLeitura, ambiente);
  const ini::IniDocument geral = Carrega(*caminhoGeral);
  if (ambiente.Equipamento != TEquipamento::eqK7) return CarregaLimites(&geral, nullptr, doLeitura, ambiente);
  const ini::IniDocument tabela = Carrega(*CaminhoLimites(ambiente, Categoria, NomeTabelaLimites(CombAtual)));
  return CarregaLimites(&geral, &tabela, doLeitura, ambiente);
}

// True only when a table section was chosen. The opacimeter has no table, so its result is always
// false even though its limits were loaded; the result alone cannot tell a failed load there.
bool TLimites::CarregaLimites(const ini::IniDocument* geral, const ini::IniDocument* tabela,
                              const TVeiculoLimites& veiculo, const TAmbienteLimites& ambiente,
                              TNotasLimites* notasGeral, TNotasLimites* notasTabela) {
  const TLeituraLimites& leitura = LeituraDoAmbiente(ambiente);
  const bool analisadorGases = ambiente.Equipamento == TEquipamento::eqK7;
  // Stands in for a null document, so each key takes its default. The readers keep a reference to
  // it, so it must be declared before them and live to the end of the load.
  const ini::IniDocument vazio;
  const TDocumentoLimites g(geral ? *geral : vazio, notasGeral);

  fDiluicao.FatorMax = LerReal(g, "Diluicao", "FatorMax", 2.5);
  fDiluicao.Tentativas = Word(LerInteiro(g, "Diluicao", "Tentativas", 2));
  TPadroesTabela padroes;
  padroes.CO2Min = LerReal(g, "LimitesGeral", "CO2Min", 0);
  padroes.CO2MinMA = LerReal(g, "LimitesGeral", "CO2Min_MA", padroes.CO2Min);
  // The general minimums are the final ones for the opacimeter; with the gas analyser the whole
  // tables are replaced further down.
  TabelaML.CO2Min = padroes.CO2Min;
  TabelaMA.CO2Min = padroes.CO2MinMA;
  fEnsaioMA = leitura.LeEnsaio(g, "EnsaioMA", 150000, 1);
  fEnsaioML = leitura.LeEnsaio(g, "EnsaioML", 30000, 2);
  fTipoToleranciaML = Enumeracao<TTipoToleranciaML>(LerInteiro(g, "Rotacao", "TipoToleranciaML", 0));
  fMLLimSup = Word(LerInteiro(g, "Rotacao", "MLLimSup", 0));
  fMLLimInf = Word(LerInteiro(g, "Rotacao", "MLLimInf", 0));
  leitura.LeFumacaPreta(g, fFumacaPreta);
  const TChavesLimites chaves = leitura.LeChaves(g, analisadorGases);
  fPreTeste = chaves.PreTeste;
  fTeste = chaves.Teste;
  fAguardaSaidaML = chaves.AguardaSaidaML;

  // These three calls depend on their order. The first sets the idle window and, for the
  // opacimeter, derives the cut-off from its lower bound before the tolerance touches it; the
  // second adjusts the window with the MLLimInf and MLLimSup read above; the third reads the
  // routine name and HC values needed below.
  LeRotacaoGeral(g, veiculo, analisadorGases);
  AplicaToleranciaAdicional();
  LeGeral(g, veiculo, leitura);

  if (!analisadorGases) return false;
  // Only now are the general HC values known. With no HCMaxEquip in either file the 5000 of
  // LeGeral passes through the table unchanged; with HCMaxEquip=4000 in the section the result is
  // 4000.
  padroes.HCMaxEquip = fHCMaxEquip;
  padroes.HCMaxDescont = fHCMaxDescont;
  const TDocumentoLimites t(tabela ? *tabela : vazio, notasTabela);
  // A routine the generation does not have is not searched for: the section name stays empty, the
  // table takes its defaults and the load returns false.
  fSecaoEscolhida = leitura.TemRotinaDeBusca(fBuscaLimites) ? BuscaSecaoLimites(t, fBuscaLimites, CriteriosDe(veiculo, ambiente))
                                                            : std::string();
  // No section chosen: every table key reads its default, and nothing of the file is met.
  const TSecaoTabela secao =
      leitura.LeTabela(fSecaoEscolhida.empty() ? TDocumentoLimites(vazio) : t, fSecaoEscolhida, padroes);
  TabelaML = secao.ML;
  TabelaMA = secao.MA;
  fDiluicao.DiluicaoMin = secao.DiluicaoMin;
  fHCMaxEquip = secao.HCMaxEquip;
  fHCMaxDescont = secao.HCMaxDescont;
  return !fSecaoEscolhida.empty();
}

void TLimites::LeRotacaoGeral(const TDocumentoLimites& g, const TVeiculoLimites& veiculo, bool analisadorGases) {
  if (analisadorGases) {
    fMLMin = Cardinal(LerInteiro(g, "Rotacao", "MLMin", 0));
    fMLMax = Cardinal(LerInteiro(g, "Rotacao", "MLMax", 0));
    fMAMin = Cardinal(LerInteiro(g, "Rotacao", "MAMin", 0));
    fMAMax = Cardinal(LerInteiro(g, "Rotacao", "MAMax", 0));
    return;
  }
  const TConfDiesel& diesel = veiculo.ConfDiesel;
  fMLMin = diesel.MLMin;
  fMLMax = diesel.MLMax;
  // Both tolerances and the idle minimum must be set before the cut-off setters below, which
  // compute their windows from these members.
  RCLimSup_ = Cardinal(LerInteiro(g, "Rotacao", "RCLimSup", 0));
  RCLimInf_ = Cardinal(LerInteiro(g, "Rotacao", "RCLimInf", 0));
  // The range is used only when both settings are exactly 1; any other combination takes the
  // single cut-off speed. Either setter also fills fMAMin and fMAMax, which have no file keys in
  // this branch.
  if (veiculo.DigitarRotacao == 1 && veiculo.RotacaoPorFaixa == 1) {
    SetFaixaCorte(diesel.RotCorteMin, diesel.RotCorteMax);
  } else {
    SetRotacaoCorte(diesel.RotCorte);
  }
  fOpacMax = diesel.OpacMax;
}

// The result is written over its own input, so this belongs once in each load, after the idle
// window has been read afresh; a second run would start from the adjusted window.
void TLimites::AplicaToleranciaAdicional() {
  const JanelaRotacao janela =
      JanelaMLAdicional(fTipoToleranciaML, {fMLMin, fMLMax}, fMLLimInf, fMLLimSup);
  fMLMin = janela.Min;
  fMLMax = janela.Max;
}

void TLimites::LeGeral(const TDocumentoLimites& g, const TVeiculoLimites& veiculo, const TLeituraLimites& leitura) {
  fMLVariacaoMax = Cardinal(LerInteiro(g, "Rotacao", "MLVariacaoMax", 0));
  fWaitEstabML = LerBooleano(g, "Rotacao", "WaitEstabML", false);
  fTempoMaxDesacel = Cardinal(LerInteiro(g, "Desaceleracao", "TempoMax", 0));
  fTentativasDesacel = Word(LerInteiro(g, "Desaceleracao", "Tentativas", 1));
  fTimeMaxInML = Cardinal(LerInteiro(g, "Aceleracao", "TimeMaxInML", 0));
  fTempoMaxAcel = Cardinal(LerInteiro(g, "Aceleracao", "TempoMax", 0));
  fTempoMaxAcelValidacao = Cardinal(LerInteiro(g, "Aceleracao", "TempoMaxValidacao", 0));
  fTentativasEstabilizacao = Word(LerInteiro(g, "Rotacao", "TentativasEstabilizacao", 1));
  fEnsaioOpac = leitura.LeEnsaioOpac(g);
  fTemperatura = leitura.LeTemperatura(g, veiculo);

  fTempoDescont2500 = Cardinal(LerInteiro(g, "HCGeral", "TempoDescont2500", 30000));
  fHCMaxDescont = Cardinal(LerInteiro(g, "HCGeral", "HCMaxDescont", 20));
  fHCMaxEquip = Cardinal(LerInteiro(g, "HCGeral", "HCMaxEquip", 5000));

  // Only a missing key gives the default routine; a BuscaLimites with an empty value stays empty.
  fBuscaLimites = LerTexto(g, "Rotinas", "BuscaLimites", kBuscaLimitesPadrao);
  fRecalcular.Enabled = LerBooleano(g, "Recalcular", "Enabled", false);
  if (fRecalcular.Enabled) fRecalcular.O2.Formula = LerTexto(g, "Recalcular", "O2", "");
  fRecalcular.O2.Enabled = !fRecalcular.O2.Formula.empty();
}

// rNil reads the idle table like rML. For rCorte nothing is written, so Tabela keeps what the
// caller had in it.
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
  // The window depends on the idle minimum at the moment of the call: during a load that is the
  // vehicle's value, afterwards the one already adjusted by the tolerance.
  const JanelaRotacao corte = JanelaCorte(v, fMLMin, RCLimInf_, RCLimSup_);
  RCMin_ = corte.Min;
  RCMax_ = corte.Max;
  fMAMin = RCMin_;
  fMAMax = RCMax_;
}

void TLimites::SetFaixaCorte(uint32_t Min, uint32_t Max) {
  // The upper end, before its tolerance, stands as the nominal cut-off. Unlike SetRotacaoCorte,
  // this window takes nothing from the idle minimum.
  RotCort = Max;
  RCMax_ = SomaTolerancia(Max, RCLimSup_);
  RCMin_ = SubtraiTolerancia(Min, RCLimInf_, 0);
  fMAMax = RCMax_;
  fMAMin = RCMin_;
}

}  // namespace fumetra::normframework
