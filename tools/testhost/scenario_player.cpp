/*
 * Answers an engine's callbacks from scripted queues, faults and reactions, and turns each call
 * into a transcript entry. Executa sets the control target and the start time, then runs the test.
 * The engine calls back into the lambdas of Handlers. Each lambda opens its call with Entra, works
 * out an answer, and closes the call with Registra, or with Fecha when nothing is to be written.
 * That pairing must hold on every return path, because the open calls form a stack from which
 * entries take their numbers. Control calls made inside Entra can bring in further callbacks
 * before the outer one is answered.
 */
#include "scenario_player.h"

#include <algorithm>
#include <iterator>

#include "ini/ini_file.h"
#include "numbers/number_format.h"
#include "paths/path_resolver.h"
#include "text/case_fold.h"

namespace fumetra::testhost {

using domain::TResultado;

namespace {

// The answer of a cancelled screen or message: past the bounds, on a step mismatch, or when the
// answers have run out and the kind has no default.
constexpr int64_t kCancela = 2;

std::string Bool(bool valor) { return valor ? "true" : "false"; }
std::string TextoReal(double valor) { return numbers::FormatGeneral(valor); }
std::string Codigo(TResultado r) { return std::to_string(domain::Ord(r)); }

// The tables of the Nome overloads are indexed by ordinal, so their order must follow the enum's.
// An ordinal past the end is written as its number instead of reading outside the array.
std::string Nome(domain::TFuncaoEquipamento f) {
  static const char* const nomes[] = {"feNil", "feAutoZero", "fePurga", "feEstanqueidade", "feInstSensorO2"};
  return domain::Ord(f) < std::size(nomes) ? nomes[domain::Ord(f)] : std::to_string(domain::Ord(f));
}
std::string Nome(domain::T_TipoMsg t) {
  static const char* const nomes[] = {"tMsgAviso", "tMsgErro", "tMsgConfirmacao"};
  return domain::Ord(t) < std::size(nomes) ? nomes[domain::Ord(t)] : std::to_string(domain::Ord(t));
}
std::string Nome(domain::TCategoriaParam c) {
  static const char* const nomes[] = {"Analogico", "Display"};
  return domain::Ord(c) < std::size(nomes) ? nomes[domain::Ord(c)] : std::to_string(domain::Ord(c));
}
std::string Nome(domain::TTipoTeste t) {
  static const char* const nomes[] = {"Continuo", "Oficial", "Simples"};
  return domain::Ord(t) < std::size(nomes) ? nomes[domain::Ord(t)] : std::to_string(domain::Ord(t));
}

// Writes the whole structure, including values the current handler did not set; those show what
// the engine passed in.
std::string Descreve(const domain::TLeituraEquip& l) {
  return "{hc=" + TextoReal(l.Gases.HC()) + " co=" + TextoReal(l.Gases.CO()) + " co2=" + TextoReal(l.Gases.CO2()) +
         " o2=" + TextoReal(l.Gases.O2()) + " nox=" + TextoReal(l.Gases.NOx()) +
         " opac=" + TextoReal(l.Opacidade.OpacInst) + " opacporc=" + TextoReal(l.Opacidade.OpacPorc) +
         " peak=" + TextoReal(l.Opacidade.OpacInstPico) + " peakporc=" + TextoReal(l.Opacidade.OpacPorcPico) +
         " rpm=" + std::to_string(l.Rpm) + " temp=" + std::to_string(l.Temp) + "}";
}

}  // namespace

// The clock is held by reference and must outlive the player.
TReprodutor::TReprodutor(TCenario cenario, std::string dirInstalacao, runtime::Runtime& relogio)
    : cenario_(std::move(cenario)), dirInstalacao_(std::move(dirInstalacao)), relogio_(relogio) {}

// If call 5 triggers a control call that makes the engine issue call 6, the stack holds 5, 6. Call
// 6 finishes first and takes 6, and the outer one then still gets 5, although total_ is already 6.
uint64_t TReprodutor::Fecha() {
  // Each handler enters once and records once; control calls made in between may nest further
  // callbacks, so the number is the one its own call got on entry.
  uint64_t numero = total_;
  if (!abertas_.empty()) {
    numero = abertas_.back();
    abertas_.pop_back();
  }
  return numero;
}

// Fecha comes before the early return: a polling call left out of the transcript must still leave
// the stack, or a later entry would take its number.
void TReprodutor::Registra(const std::string& texto, const std::string& estavel, bool sondagem) {
  const uint64_t numero = Fecha();
  if (sondagem && !gravaSondagens_) return;
  entradas_.push_back({TEntrada::Tipo::Callback, numero, texto, estavel, sondagem});
}

// Leaves the open calls alone, so a notice can be added in the middle of a handler without taking
// that handler's number.
void TReprodutor::Aviso(const std::string& texto) {
  entradas_.push_back({TEntrada::Tipo::Aviso, total_, texto, texto, false});
}

// A text as the transcript shows it: quoted, line breaks visible, the installation folder (which
// differs from run to run) as <inst>.
std::string TReprodutor::Texto(std::string_view texto) const {
  std::string s(texto);
  // An empty folder would match at every position, and the replacement loop would never end.
  if (!dirInstalacao_.empty()) {
    // The 6 is the length of "<inst>": the search goes on after the replacement, so a folder name
    // that occurs inside the mark itself is not replaced again.
    for (size_t pos = s.find(dirInstalacao_); pos != std::string::npos; pos = s.find(dirInstalacao_, pos + 6)) {
      s.replace(pos, dirInstalacao_.size(), "<inst>");
    }
  }
  std::string saida = "\"";
  for (char c : s) {
    if (c == '\r') saida += "\\r";
    else if (c == '\n') saida += "\\n";
    else if (c == '"') saida += "\\\"";
    else saida += c;
  }
  return saida + "\"";
}

// Opens a call: counts it, checks the bounds, runs the control calls scripted for it and looks up
// its fault. The caller must close it with Registra or Fecha.
TReprodutor::Chamada TReprodutor::Entra(const std::string& nome) {
  Chamada c{nome, ++contagem_[nome]};
  abertas_.push_back(++total_);
  // Both bounds are inclusive: with a limit of 200000, call 200000 is still answered normally and
  // call 200001 trips it.
  if (!esgotado_ && (total_ > cenario_.LimiteCallbacks || relogio_.TickMs() - inicio_ > cenario_.LimiteMs)) {
    // Set before Interrompe is called, since a callback arriving during that call enters here
    // again and must not trip the limit a second time.
    esgotado_ = true;
    falhou_ = true;
    Aviso("limit reached at callback " + std::to_string(total_) + ": Interrompe, every later callback fails");
    if (alvo_) alvo_->Interrompe();
  }
  c.esgotado = esgotado_;
  // Past the bounds no scripted control call or fault applies any more.
  if (esgotado_) return c;
  // The control calls run before the handler works out its answer, so their effects, such as a
  // pause or a disabled sensor, already count for this call. If a nested callback trips the limit
  // here, c.esgotado keeps the value copied above, and this call is still answered normally.
  for (const TAcao& acao : cenario_.Acoes) {
    if (acao.Callback == nome && acao.Chamada == c.numero) ExecutaAcao(acao);
  }
  for (const TFalha& falha : cenario_.Falhas) {
    // There is no break, so the last of several faults for the same call wins. The pointer refers
    // into cenario_, whose fault list stays unchanged while the player lives.
    if (falha.Callback == nome && falha.Chamada == c.numero) c.falha = &falha;
  }
  return c;
}

// Calls that change something are recorded before they are made, so that callbacks they cause
// appear below them in the transcript. The getters are recorded afterwards, together with their
// answer.
void TReprodutor::ExecutaAcao(const TAcao& acao) {
  auto registra = [&](const std::string& texto) {
    entradas_.push_back({TEntrada::Tipo::Controle, total_, texto, texto, false});
  };
  // Outside Executa there is no target, and the action is neither made nor recorded.
  if (!alvo_) return;
  // Only the exact text "1" means true; anything else, also an empty argument, is false.
  const bool valor = acao.Argumento == "1";
  if (acao.Nome == "Interrompe") {
    registra("Interrompe");
    alvo_->Interrompe();
  } else if (acao.Nome == "stop") {
    registra("stop: Interrompe, later readings fail");
    // Set before Interrompe, so that a reading requested during that call already fails.
    parado_ = true;
    alvo_->Interrompe();
  } else if (acao.Nome == "SetPausa") {
    registra("SetPausa(" + Bool(valor) + ")");
    alvo_->SetPausa(valor);
  } else if (acao.Nome == "SetRpmEnabled") {
    registra("SetRpmEnabled(" + Bool(valor) + ")");
    alvo_->SetRpmEnabled(valor);
  } else if (acao.Nome == "SetTempEnabled") {
    registra("SetTempEnabled(" + Bool(valor) + ")");
    alvo_->SetTempEnabled(valor);
  } else if (acao.Nome == "GetPausa") {
    registra("GetPausa -> " + Bool(alvo_->GetPausa()));
  } else if (acao.Nome == "GetRpmEnabled") {
    registra("GetRpmEnabled -> " + Bool(alvo_->GetRpmEnabled()));
  } else if (acao.Nome == "GetTempEnabled") {
    registra("GetTempEnabled -> " + Bool(alvo_->GetTempEnabled()));
  } else if (acao.Nome == "GetCaptacaoRPM") {
    registra("GetCaptacaoRPM -> " + Bool(alvo_->GetCaptacaoRPM()));
  } else if (acao.Nome == "SalvaContinuo") {
    registra("SalvaContinuo");
    alvo_->SalvaContinuo();
  } else if (acao.Nome == "IniciaTeste") {
    registra("IniciaTeste (re-entrant)");
    // The argument is evaluated first: whatever the nested start records lands between the two
    // IniciaTeste lines.
    registra("IniciaTeste -> " + Codigo(alvo_->IniciaTeste()));
  } else if (acao.Nome == "unassign") {
    registra("unassign " + acao.Argumento);
    alvo_->Desatribui(acao.Argumento);
  }
}

// Needs the profile sorted by DesdeMs. With lines at 0, 1000 and 3000 and a moment of 2500,
// upper_bound finds the line at 3000 and the one before it, at 1000, holds. At exactly 1000 that
// line already holds.
TLeituraCenario TReprodutor::LeituraAgora() const {
  // The profile is in time order: the last line that has begun holds.
  const uint64_t agora = relogio_.TickMs() - inicio_;
  const auto depois = std::upper_bound(cenario_.Leituras.begin(), cenario_.Leituras.end(), agora,
                                       [](uint64_t t, const TLeituraCenario& l) { return t < l.DesdeMs; });
  // Before the first line begins, or with no profile at all, every value is zero.
  TLeituraCenario leitura = depois == cenario_.Leituras.begin() ? semLeitura_ : *std::prev(depois);
  // Applied last, so that a value set by a reaction hides the profile's.
  AplicaCampos(leitura, reagido_, camposReagidos_);
  return leitura;
}

// Every matching reaction is applied in scenario order, so a later one wins for a value both name.
// The bits only accumulate: once a reaction has set a value, the profile no longer shows through
// for it. An empty Trecho matches any text.
void TReprodutor::Reage(std::string_view callback, const std::string& texto) {
  for (const TReacao& r : cenario_.Reacoes) {
    if (r.Callback != callback || texto.find(r.Trecho) == std::string::npos) continue;
    AplicaCampos(reagido_, r.Valores, r.Campos);
    camposReagidos_ |= r.Campos;
  }
}

// Answers are used strictly in order, each kind with its own queue and position. The returned
// assignments point into the queue and stay null for a cancel or a default, which tells the caller
// to write nothing.
int64_t TReprodutor::ProximaResposta(std::vector<TResposta>& fila, size_t& proxima, const char* tipo,
                                     std::string_view node, const std::vector<TAtribuicao>** atribuicoes) {
  *atribuicoes = nullptr;
  if (proxima < fila.size()) {
    // The position moves on before the step is checked, so a mismatched answer is used up and the
    // next call gets the one after it.
    const TResposta& r = fila[proxima++];
    if (!r.Node.empty() && r.Node != node) {
      falhou_ = true;
      Aviso(std::string(tipo) + ": the scenario expected '" + r.Node + "', the engine asked '" + std::string(node) +
            "': cancelled");
      return kCancela;
    }
    *atribuicoes = &r.Atribuicoes;
    return r.Valor;
  }
  // With two scripted answers, the third call comes here and gets the kind's default, or 2 without
  // one.
  const auto padrao = cenario_.Padroes.find(tipo);
  return padrao == cenario_.Padroes.end() ? kCancela : padrao->second;
}

// An answers file named by the engine: a bare name lies in data/personal; a path is taken whole.
std::string TReprodutor::ArquivoRespostas(std::string_view nome) const {
  if (nome.find('\\') != std::string_view::npos || nome.find('/') != std::string_view::npos) {
    return paths::Resolve(nome);
  }
  // An empty name falls back to res_frm.ini.
  return paths::ResolveIn(dirInstalacao_, "\\data\\personal\\" + std::string(nome.empty() ? "res_frm.ini" : nome));
}

// Writes the keys in scenario order. A failed write marks the run as failed and adds a notice, but
// the remaining keys are still written.
void TReprodutor::Grava(const std::string& arquivo, const std::vector<TAtribuicao>& atribuicoes) {
  const ini::IniFile ini(arquivo);
  for (const TAtribuicao& a : atribuicoes) {
    if (!ini.WriteString(a.Secao, a.Chave, a.Valor)) {
      falhou_ = true;
      Aviso("could not write " + a.Secao + "." + a.Chave + " into " + Texto(arquivo));
    }
  }
}

// Only the target and the start time are set anew. Call counts, used answers, reactions and the
// limit and stop flags carry over, so a scenario that should start from its beginning needs a new
// player.
TResultado TReprodutor::Executa(TAlvoControle& alvo) {
  alvo_ = &alvo;
  // Taken before the engine starts, because both the time bound and the reading profile count from
  // it.
  inicio_ = relogio_.TickMs();
  entradas_.push_back({TEntrada::Tipo::Controle, total_, "IniciaTeste", "IniciaTeste", false});
  const TResultado resultado = alvo.IniciaTeste();
  entradas_.push_back({TEntrada::Tipo::Fim, total_, "IniciaTeste -> " + Codigo(resultado),
                       "IniciaTeste -> " + Codigo(resultado), false});
  // The target is the caller's; a handler called later must not reach it.
  alvo_ = nullptr;
  return resultado;
}

// The lambdas hold this by pointer, but the helper resultado by copy, as it is a local that ends
// with this function.
domain::TDllCallbacks TReprodutor::Handlers() {
  domain::TDllCallbacks h;
  // A result-bearing callback: the fault's code for its k-th call, tResLoopInterr past the bounds.
  auto resultado = [](const Chamada& c, TResultado normal) {
    if (c.esgotado) return TResultado::tResLoopInterr;
    return c.falha ? static_cast<TResultado>(c.falha->Codigo) : normal;
  };
  h.OnDllClearParams = [this] {
    Entra("ClearParams");
    Registra("ClearParams", "ClearParams", false);
  };
  h.OnDllProcessaMensagens = [this] {
    Entra("ProcessaMensagens");
    Registra("ProcessaMensagens", "ProcessaMensagens", true);
  };
  h.OnDllSolicitaLeituraContinua = [this, resultado] {
    const TResultado r = resultado(Entra("SolicitaLeituraContinua"), TResultado::tErrNone);
    Registra("SolicitaLeituraContinua -> " + Codigo(r), "SolicitaLeituraContinua -> " + Codigo(r), false);
    return r;
  };
  h.OnDllSolicitaResetData = [this, resultado] {
    const TResultado r = resultado(Entra("SolicitaResetData"), TResultado::tErrNone);
    Registra("SolicitaResetData -> " + Codigo(r), "SolicitaResetData -> " + Codigo(r), false);
    return r;
  };
  h.OnDllSolicitaGetData = [this, resultado](domain::TLeituraEquip& leitura, bool atualiza) {
    // The wait comes before Entra, so it counts towards the time bound, and the values are those
    // of the moment after it. With 100 ms per sample, a call made at 950 reads the profile at
    // about 1050.
    if (cenario_.AmostraMs) relogio_.Sleep(cenario_.AmostraMs);
    const Chamada c = Entra("SolicitaGetData");
    TResultado r = resultado(c, TResultado::tErrNone);
    // Checked after Entra, so a stop scripted for this very call already fails it. A scripted
    // fault code is kept.
    if (parado_ && r == TResultado::tErrNone) r = TResultado::tResLoopInterr;
    if (r == TResultado::tErrNone) {
      const TLeituraCenario l = LeituraAgora();
      leitura.Gases.SetGases(l.HC, l.CO, l.CO2, l.O2, l.NOx);
      // A sensor the engine reports as disabled reads 0, whatever the profile or a reaction says.
      leitura.Rpm = alvo_ && !alvo_->GetRpmEnabled() ? 0 : l.Rpm;
      leitura.Temp = alvo_ && !alvo_->GetTempEnabled() ? 0 : l.Temp;
    }
    // Skips building the text, which counts when there are millions of readings, but still closes
    // the call.
    if (!gravaSondagens_) {
      Fecha();
      return r;
    }
    const std::string texto = "SolicitaGetData(" + Bool(atualiza) + ") -> " + Codigo(r) +
                              (r == TResultado::tErrNone ? " " + Descreve(leitura) : "");
    Registra(texto, texto, true);
    return r;
  };
  h.OnDllSolicitaGetDataOpa = [this, resultado](domain::TLeituraEquip& leitura, bool atualiza, bool pico) {
    if (cenario_.AmostraMs) relogio_.Sleep(cenario_.AmostraMs);
    const Chamada c = Entra("SolicitaGetDataOpa");
    TResultado r = resultado(c, TResultado::tErrNone);
    if (parado_ && r == TResultado::tErrNone) r = TResultado::tResLoopInterr;
    if (r == TResultado::tErrNone) {
      const TLeituraCenario l = LeituraAgora();
      // Only the requested pair is filled; the other keeps what the caller passed in.
      if (pico) {
        leitura.Opacidade.OpacInstPico = l.Pico;
        leitura.Opacidade.OpacPorcPico = l.PicoPorc;
      } else {
        leitura.Opacidade.OpacInst = l.Opac;
        leitura.Opacidade.OpacPorc = l.OpacPorc;
      }
      leitura.Rpm = alvo_ && !alvo_->GetRpmEnabled() ? 0 : l.Rpm;
      leitura.Temp = alvo_ && !alvo_->GetTempEnabled() ? 0 : l.Temp;
    }
    // Like the station: negative opacity never reaches the plug-in, also after an error.
    for (double* v : {&leitura.Opacidade.OpacInst, &leitura.Opacidade.OpacInstPico, &leitura.Opacidade.OpacPorc,
                      &leitura.Opacidade.OpacPorcPico}) {
      if (*v < 0) *v = 0;
    }
    if (!gravaSondagens_) {
      Fecha();
      return r;
    }
    const std::string texto = "SolicitaGetDataOpa(" + Bool(atualiza) + ", " + Bool(pico) + ") -> " + Codigo(r) +
                              (r == TResultado::tErrNone ? " " + Descreve(leitura) : "");
    Registra(texto, texto, true);
    return r;
  };
  h.OnDllBombaPronta = [this] {
    const Chamada c = Entra("BombaPronta");
    // Ready unless scripted otherwise: a fault with code 0 answers false, one with any other code
    // true.
    const bool pronta = !c.esgotado && (c.falha ? c.falha->Codigo != 0 : true);
    Registra("BombaPronta -> " + Bool(pronta), "BombaPronta -> " + Bool(pronta), true);
    return pronta;
  };
  h.OnDllMsg = [this](const std::string& msg, domain::T_TipoMsg tipo) -> uint32_t {
    const Chamada c = Entra("Msg");
    // The reaction takes hold before the message is answered, so the first reading after it sees
    // the new values.
    Reage("Msg", msg);
    const std::vector<TAtribuicao>* atribuicoes = nullptr;
    int64_t resposta = c.esgotado ? kCancela : ProximaResposta(cenario_.Mensagens, proximaMensagem_, "msg", {}, &atribuicoes);
    // The fault replaces only the returned value. The scripted answer has been used up by then,
    // and its keys are still written below.
    if (c.falha) resposta = c.falha->Codigo;
    // Written before returning, so the engine finds the keys in the file as soon as it has the
    // answer.
    if (atribuicoes) Grava(ArquivoRespostas("res_frm.ini"), *atribuicoes);
    const std::string texto = "Msg(" + Texto(msg) + ", " + Nome(tipo) + ") -> " + std::to_string(resposta);
    Registra(texto, texto, false);
    // The transcript shows the signed value, while the engine gets it as unsigned 32 bits: -1
    // arrives as 4294967295.
    return static_cast<uint32_t>(resposta);
  };
  h.OnDllCarregaParams = [this](domain::TTipoTeste tipo) {
    Entra("CarregaParams");
    Registra("CarregaParams(" + Nome(tipo) + ")", "CarregaParams(" + Nome(tipo) + ")", false);
  };
  h.OnDllMsgOficial = [this](const std::string& msg, int32_t cor, int32_t contador) {
    Entra("MsgOficial");
    // Comes before the shortcut below, so reactions also work in runs that leave polling out of
    // the transcript.
    Reage("MsgOficial", msg);
    if (!gravaSondagens_) {
      Fecha();
      return true;
    }
    // A counter of 12 is written as 12 in the full transcript and as * in the collapsed one; any
    // negative counter collapses to -1.
    const std::string inicio = "MsgOficial(" + Texto(msg) + ", " + std::to_string(cor) + ", ";
    // The counter follows the clock; the collapsed transcript only tells whether there is one.
    Registra(inicio + std::to_string(contador) + ") -> true", inicio + (contador < 0 ? "-1" : "*") + ") -> true", true);
    return true;
  };
  h.OnDllClearMsg = [this] {
    Entra("ClearMsg");
    Registra("ClearMsg", "ClearMsg", false);
  };
  h.OnDllSetFaixaParam = [this](const std::string& param, domain::TCategoriaParam cat, double inf, double sup) {
    Entra("SetFaixaParam");
    const std::string texto =
        "SetFaixaParam(" + Texto(param) + ", " + Nome(cat) + ", " + TextoReal(inf) + ", " + TextoReal(sup) + ")";
    Registra(texto, texto, false);
    return true;
  };
  h.OnDllPiscaParam = [this](const std::string& param, bool pisca) {
    Entra("PiscaParam");
    const std::string texto = "PiscaParam(" + Texto(param) + ", " + Bool(pisca) + ")";
    Registra(texto, texto, false);
  };
  h.OnDllAtualizaCalculados = [this](std::span<const std::string> nomes, std::span<const double> valores) {
    Entra("AtualizaCalculados");
    if (!gravaSondagens_) {
      Fecha();
      return true;
    }
    std::string texto = "AtualizaCalculados(";
    for (size_t i = 0; i < nomes.size(); ++i) {
      // A name without a matching value shows "?", so two names with one value give a question
      // mark for the second. Surplus values are not shown.
      texto += (i ? " " : "") + nomes[i] + "=" + (i < valores.size() ? TextoReal(valores[i]) : "?");
    }
    texto += ")";
    Registra(texto, texto, true);
    return true;
  };
  h.OnDllEquipamento = [this, resultado](domain::TFuncaoEquipamento funcao, uint32_t tempo) {
    const TResultado r = resultado(Entra("Equipamento"), TResultado::tErrNone);
    // The time is only recorded; the player does not wait for it.
    const std::string texto = "Equipamento(" + Nome(funcao) + ", " + std::to_string(tempo) + ") -> " + Codigo(r);
    Registra(texto, texto, false);
    return r;
  };
  h.OnDllFinalizaLeitura = [this] {
    Entra("FinalizaLeitura");
    Registra("FinalizaLeitura", "FinalizaLeitura", false);
  };
  h.OnDllSolicitaBomba = [this, resultado](bool status, domain::TFuncaoEquipamento funcao) {
    const TResultado r = resultado(Entra("SolicitaBomba"), TResultado::tErrNone);
    const std::string texto = "SolicitaBomba(" + Bool(status) + ", " + Nome(funcao) + ") -> " + Codigo(r);
    Registra(texto, texto, false);
    return r;
  };
  h.OnDllVerificaEquipamento = [this, resultado] {
    const TResultado r = resultado(Entra("VerificaEquipamento"), TResultado::tErrNone);
    Registra("VerificaEquipamento -> " + Codigo(r), "VerificaEquipamento -> " + Codigo(r), false);
    return r;
  };
  h.OnDllSolicitaPreInspecao = [this](const std::string& xml, const std::string& ini) -> uint32_t {
    const Chamada c = Entra("SolicitaPreInspecao");
    const std::vector<TAtribuicao>* atribuicoes = nullptr;
    // Checklist answers are asked for with an empty step, so they must not name one, or they count
    // as a mismatch.
    int64_t resposta =
        c.esgotado ? kCancela : ProximaResposta(cenario_.Checklists, proximoChecklist_, "checklist", {}, &atribuicoes);
    if (c.falha) resposta = c.falha->Codigo;
    // The keys go into the file the engine named in this call, unlike those of a message.
    if (atribuicoes) Grava(ArquivoRespostas(ini), *atribuicoes);
    const std::string texto = "SolicitaPreInspecao(" + Texto(xml) + ", " + Texto(ini) + ") -> " + std::to_string(resposta);
    Registra(texto, texto, false);
    return static_cast<uint32_t>(resposta);
  };
  h.OnDllMostraPaineis = [this](bool analogico, bool parametros) {
    Entra("MostraPaineis");
    const std::string texto = "MostraPaineis(" + Bool(analogico) + ", " + Bool(parametros) + ")";
    Registra(texto, texto, false);
  };
  h.OnDllShowResultado = [this](uint32_t codigo) {
    Entra("ShowResultado");
    Registra("ShowResultado(" + std::to_string(codigo) + ")", "ShowResultado(" + std::to_string(codigo) + ")", false);
  };
  h.OnDllSolicitaSelecionador = [this](const std::string& dirNorma, const std::string& node) -> int32_t {
    const Chamada c = Entra("SolicitaSelecionador");
    const std::string selVeic = ArquivoRespostas("SelVeic.ini");
    // The selector screen clears the ready flag when it opens and when it is cancelled; the keys of
    // its answer are written when the operator moves on.
    ini::IniFile(selVeic).WriteString("Teste", "ProntoPraTeste", "0");
    const std::vector<TAtribuicao>* atribuicoes = nullptr;
    int64_t resposta =
        c.esgotado ? kCancela : ProximaResposta(cenario_.Selecoes, proximaSelecao_, "select", node, &atribuicoes);
    if (c.falha) resposta = c.falha->Codigo;
    if (atribuicoes) Grava(selVeic, *atribuicoes);
    // Comes after the answer's keys, so a cancel wins even if they set the flag. This also covers
    // a fault whose code is 2.
    if (resposta == kCancela) ini::IniFile(selVeic).WriteString("Teste", "ProntoPraTeste", "0");
    const std::string texto =
        "SolicitaSelecionador(" + Texto(dirNorma) + ", " + Texto(node) + ") -> " + std::to_string(resposta);
    Registra(texto, texto, false);
    return static_cast<int32_t>(resposta);
  };
  h.OnDllSolicitaForm = [this](const std::string& node, bool libraryNorma, const std::string& ini) -> int32_t {
    const Chamada c = Entra("SolicitaForm");
    const std::vector<TAtribuicao>* atribuicoes = nullptr;
    // If the engine asks for another step than the answer names, the form is cancelled and none of
    // that answer's keys are written.
    int64_t resposta =
        c.esgotado ? kCancela : ProximaResposta(cenario_.Formularios, proximoFormulario_, "form", node, &atribuicoes);
    if (c.falha) resposta = c.falha->Codigo;
    if (atribuicoes) Grava(ArquivoRespostas(ini), *atribuicoes);
    const std::string texto = "SolicitaForm(" + Texto(node) + ", " + Bool(libraryNorma) + ", " + Texto(ini) + ") -> " +
                              std::to_string(resposta);
    Registra(texto, texto, false);
    return static_cast<int32_t>(resposta);
  };
  return h;
}

}  // namespace fumetra::testhost
