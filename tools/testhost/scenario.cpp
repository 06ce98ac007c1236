/*
 * Turns the text of a scenario into a TCenario, one line at a time, and stops at the first line it
 * cannot accept. LeCenario cuts off comments and counts lines, Palavras splits what is left, and
 * Leitor picks a parsing method by the first word and lets it fill the scenario it holds. A
 * refusal passes through Erro, which records line and message in the caller's TErroCenario, and
 * comes back as an empty optional. AplicaCampos later merges readings by the same field bits that
 * the parser sets.
 */
#include "scenario.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <set>

#include "boundary/fumetra_plugin.h"

namespace fumetra::testhost {

namespace {

// Splits a line into words at blanks; "..." keeps blanks inside a word (the quotes are dropped).
std::vector<std::string> Palavras(std::string_view linha) {
  std::vector<std::string> palavras;
  std::string atual;
  bool temPalavra = false;
  bool aspas = false;
  for (char c : linha) {
    // A quote also marks that a word exists, so "" yields an empty word instead of nothing. Quotes
    // may open in mid-word: a"b c"d becomes the single word ab cd. One left open runs to the end
    // of the line.
    if (c == '"') {
      aspas = !aspas;
      temPalavra = true;
    } else if (!aspas && (c == ' ' || c == '\t' || c == '\r')) {
      if (temPalavra) palavras.push_back(std::move(atual));
      // A moved-from string has no specified content, so it must be cleared before the next word.
      atual.clear();
      temPalavra = false;
    } else {
      atual += c;
      temPalavra = true;
    }
  }
  if (temPalavra) palavras.push_back(std::move(atual));
  return palavras;
}

// The whole text has to be a number: "12x", an empty text and a value too large for 64 bits all
// fail.
bool Inteiro(std::string_view texto, int64_t& valor) {
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  return erro == std::errc() && fim == texto.data() + texto.size();
}

// Goes through the signed type so that a minus sign is caught; the largest value accepted is
// therefore that of int64_t.
bool Natural(std::string_view texto, uint64_t& valor) {
  int64_t v = 0;
  if (!Inteiro(texto, v) || v < 0) return false;
  valor = static_cast<uint64_t>(v);
  return true;
}

// Reals with a point or a comma.
bool Real(std::string texto, double& valor) {
  std::replace(texto.begin(), texto.end(), ',', '.');
  // strtod consumes nothing from an empty text, and the end test below would take that for
  // success.
  if (texto.empty()) return false;
  char* fim = nullptr;
  valor = std::strtod(texto.c_str(), &fim);
  // Leftover characters make it fail: "1,5" reads as 1.5, but "1,000.5" becomes "1.000.5" and is
  // refused.
  return fim == texto.c_str() + texto.size();
}

// next, back, cancel, ok or a number.
bool Resposta(std::string_view texto, int64_t& valor) {
  // The words are short forms for fixed answer codes, and a number, even a negative one, is taken
  // as it stands.
  if (texto == "next" || texto == "ok") valor = 1;
  else if (texto == "cancel") valor = 2;
  else if (texto == "back") valor = 4;
  else return Inteiro(texto, valor);
  return true;
}

bool Callback(std::string_view nome) {
  const auto& nomes = NomesCallbacks();
  return std::find(nomes.begin(), nomes.end(), nome) != nomes.end();
}

const std::set<std::string, std::less<>> kAcoes = {"Interrompe",    "SetPausa",       "GetPausa",      "SetRpmEnabled",
                                                   "GetRpmEnabled", "SetTempEnabled", "GetTempEnabled", "GetCaptacaoRPM",
                                                   "SalvaContinuo", "IniciaTeste",    "stop",           "unassign"};
// The actions of kAcoes that need an argument. A new one must be entered in both sets, since Acao
// looks it up in kAcoes first.
const std::set<std::string, std::less<>> kComArgumento = {"SetPausa", "SetRpmEnabled", "SetTempEnabled", "unassign"};

class Leitor {
 public:
  explicit Leitor(TErroCenario& erro) : erro_(erro) {}

  // p must hold at least one word, which LeCenario ensures by skipping empty lines. The line
  // number is stored first so that Erro can report it from whichever method refuses the line.
  bool Linha(size_t numero, const std::vector<std::string>& p) {
    numero_ = numero;
    const std::string& verbo = p[0];
    if (verbo == "limit") return Limite(p);
    if (verbo == "default") return Padrao(p);
    if (verbo == "reading") return Leitura(p);
    // The last argument tells whether a node comes before the answer: selections and forms are
    // matched to a node, checklists and messages are not.
    if (verbo == "select") return RespostaCom(p, cenario_.Selecoes, true);
    if (verbo == "form") return RespostaCom(p, cenario_.Formularios, true);
    if (verbo == "checklist") return RespostaCom(p, cenario_.Checklists, false);
    if (verbo == "msg") return RespostaCom(p, cenario_.Mensagens, false);
    if (verbo == "fault") return Falha(p);
    if (verbo == "at") return Acao(p);
    if (verbo == "on") return Reacao(p);
    if (verbo == "sample") return Amostra(p);
    return Erro("unknown line kind '" + verbo + "'");
  }

  TCenario& Cenario() { return cenario_; }

 private:
  // Returns false so that a parsing method can record the error and leave in one statement.
  bool Erro(std::string texto) {
    erro_ = {numero_, std::move(texto)};
    return false;
  }

  bool Limite(const std::vector<std::string>& p) {
    uint64_t valor = 0;
    if (p.size() != 3 || !Natural(p[2], valor)) return Erro("expected: limit callbacks|ms <number>");
    // A limit given twice keeps its last value.
    if (p[1] == "callbacks") cenario_.LimiteCallbacks = valor;
    else if (p[1] == "ms") cenario_.LimiteMs = valor;
    else return Erro("unknown limit '" + p[1] + "'");
    return true;
  }

  bool Padrao(const std::vector<std::string>& p) {
    int64_t valor = 0;
    static const std::set<std::string, std::less<>> tipos = {"select", "form", "checklist", "msg"};
    if (p.size() != 3 || !tipos.count(p[1]) || !Resposta(p[2], valor)) {
      return Erro("expected: default select|form|checklist|msg <answer>");
    }
    cenario_.Padroes[p[1]] = valor;
    return true;
  }

  bool Leitura(const std::vector<std::string>& p) {
    TLeituraCenario l;
    if (p.size() < 2 || !Natural(p[1], l.DesdeMs)) return Erro("expected: reading <ms> name=value ...");
    // Two readings at the same time are allowed; one at 500 ms after one at 1000 ms is refused.
    if (!cenario_.Leituras.empty() && l.DesdeMs < cenario_.Leituras.back().DesdeMs) {
      return Erro("readings must be in time order");
    }
    // The field bits are needed by Valores but dropped here: a value left out of a reading keeps
    // the default of TLeituraCenario and is not carried over from the reading before.
    uint32_t campos = 0;
    if (!Valores(p, 2, l, campos)) return false;
    cenario_.Leituras.push_back(l);
    return true;
  }

  // sample <ms>
  bool Amostra(const std::vector<std::string>& p) {
    uint64_t valor = 0;
    // The upper bound also guarantees that the cast to 32 bits loses nothing.
    if (p.size() != 2 || !Natural(p[1], valor) || valor > 60000) return Erro("expected: sample <ms, at most 60000>");
    cenario_.AmostraMs = static_cast<uint32_t>(valor);
    return true;
  }

  // on Msg|MsgOficial "<text>" name=value ...
  bool Reacao(const std::vector<std::string>& p) {
    TReacao r;
    // Four words are the least: without a value the reaction would change nothing, and an empty
    // text would name no message.
    if (p.size() < 4 || (p[1] != "Msg" && p[1] != "MsgOficial") || p[2].empty()) {
      return Erro("expected: on Msg|MsgOficial \"<text>\" name=value ...");
    }
    r.Callback = p[1];
    r.Trecho = p[2];
    // Campos is kept along with the values, because it tells a value given as 0 from one not
    // given.
    if (!Valores(p, 3, r.Valores, r.Campos)) return false;
    cenario_.Reacoes.push_back(std::move(r));
    return true;
  }

  // The name=value words of a reading from position inicio on.
  bool Valores(const std::vector<std::string>& p, size_t inicio, TLeituraCenario& l, uint32_t& campos) {
    for (size_t i = inicio; i < p.size(); ++i) {
      const size_t igual = p[i].find('=');
      if (igual == std::string::npos) return Erro("expected name=value, got '" + p[i] + "'");
      const std::string nome = p[i].substr(0, igual);
      const std::string texto = p[i].substr(igual + 1);
      double valor = 0;
      if (!Real(texto, valor)) return Erro("not a number: '" + texto + "'");
      // The comma operator puts the store and its bit under the same condition. Engine speed and
      // temperature are whole numbers, so 850.7 becomes 850; the other values keep their decimals.
      if (nome == "rpm") l.Rpm = static_cast<uint32_t>(valor), campos |= cRpm;
      else if (nome == "temp") l.Temp = static_cast<uint32_t>(valor), campos |= cTemp;
      else if (nome == "hc") l.HC = valor, campos |= cHC;
      else if (nome == "co") l.CO = valor, campos |= cCO;
      else if (nome == "co2") l.CO2 = valor, campos |= cCO2;
      else if (nome == "o2") l.O2 = valor, campos |= cO2;
      else if (nome == "nox") l.NOx = valor, campos |= cNOx;
      else if (nome == "opac") l.Opac = valor, campos |= cOpac;
      else if (nome == "opacporc") l.OpacPorc = valor, campos |= cOpacPorc;
      else if (nome == "peak") l.Pico = valor, campos |= cPico;
      else if (nome == "peakporc") l.PicoPorc = valor, campos |= cPicoPorc;
      else return Erro("unknown reading value '" + nome + "'");
    }
    return true;
  }

  // select|form <node> <answer> [Section.Key=value ...]; checklist|msg <answer> [...]
  bool RespostaCom(const std::vector<std::string>& p, std::vector<TResposta>& destino, bool comNode) {
    TResposta r;
    size_t i = 1;
    if (comNode) {
      if (p.size() < 3) return Erro("expected: " + p[0] + " <node> <answer> [Section.Key=value ...]");
      // The asterisk is stored as an empty node. The increment moves i on to the answer, while
      // p[1] remains the node: "select 12 next" gives node 12 and value 1.
      r.Node = p[i++] == "*" ? std::string() : p[1];
    } else if (p.size() < 2) {
      return Erro("expected: " + p[0] + " <answer> [Section.Key=value ...]");
    }
    if (!Resposta(p[i], r.Valor)) return Erro("not an answer: '" + p[i] + "'");
    for (++i; i < p.size(); ++i) {
      const size_t ponto = p[i].find('.');
      const size_t igual = p[i].find('=');
      // The first dot and the first equals sign are the separators, so the value may contain both
      // and may be empty. Section and key must not be empty, and "A=1.5" is refused because its
      // dot comes after the equals sign.
      if (ponto == std::string::npos || igual == std::string::npos || ponto > igual || ponto == 0 ||
          igual == ponto + 1) {
        return Erro("expected Section.Key=value, got '" + p[i] + "'");
      }
      // For "Sec.Key=5" the dot is at 3 and the equals sign at 7, so the key is the 7 - 3 - 1 = 3
      // characters from position 4.
      r.Atribuicoes.push_back({p[i].substr(0, ponto), p[i].substr(ponto + 1, igual - ponto - 1), p[i].substr(igual + 1)});
    }
    destino.push_back(std::move(r));
    return true;
  }

  bool Falha(const std::vector<std::string>& p) {
    TFalha f;
    // Calls are counted from 1, so 0 is refused, while the code may be negative.
    if (p.size() != 4 || !Natural(p[2], f.Chamada) || f.Chamada == 0 || !Inteiro(p[3], f.Codigo)) {
      return Erro("expected: fault <Callback> <call number from 1> <code>");
    }
    if (!Callback(p[1])) return Erro("unknown callback '" + p[1] + "'");
    f.Callback = p[1];
    cenario_.Falhas.push_back(f);
    return true;
  }

  bool Acao(const std::vector<std::string>& p) {
    TAcao a;
    if (p.size() < 4 || !Natural(p[2], a.Chamada) || a.Chamada == 0) {
      return Erro("expected: at <Callback> <call number from 1> <action> [argument]");
    }
    if (!Callback(p[1])) return Erro("unknown callback '" + p[1] + "'");
    if (!kAcoes.count(p[3])) return Erro("unknown action '" + p[3] + "'");
    const bool precisa = kComArgumento.count(p[3]) != 0;
    // The exact count refuses both a missing argument and a superfluous word.
    if (p.size() != (precisa ? 5u : 4u)) return Erro("action '" + p[3] + (precisa ? "' needs" : "' takes no") + " argument");
    a.Callback = p[1];
    a.Nome = p[3];
    if (precisa) {
      a.Argumento = p[4];
      // unassign names the callback to detach; the other actions with an argument are switches and
      // take 0 or 1.
      if (a.Nome == "unassign" ? !Callback(a.Argumento) : (a.Argumento != "0" && a.Argumento != "1")) {
        return Erro("bad argument '" + a.Argumento + "' for " + a.Nome);
      }
    }
    cenario_.Acoes.push_back(std::move(a));
    return true;
  }

  TErroCenario& erro_;
  size_t numero_ = 0;
  TCenario cenario_;
};

}  // namespace

// Built once, on first use, from the macro list that TAlvoPlugin::Desatribui also expands, so a
// callback added there is known to the parser as well.
const std::vector<std::string>& NomesCallbacks() {
  static const std::vector<std::string> nomes = {
#define FUMETRA_CALLBACK_NAME(event) #event,
      FUMETRA_PLUGIN_CALLBACKS(FUMETRA_CALLBACK_NAME)
#undef FUMETRA_CALLBACK_NAME
  };
  return nomes;
}

// Fields whose bit is not set keep their value in destino, and a mask of 0 leaves it untouched.
void AplicaCampos(TLeituraCenario& destino, const TLeituraCenario& origem, uint32_t campos) {
  if (campos & cRpm) destino.Rpm = origem.Rpm;
  if (campos & cTemp) destino.Temp = origem.Temp;
  if (campos & cHC) destino.HC = origem.HC;
  if (campos & cCO) destino.CO = origem.CO;
  if (campos & cCO2) destino.CO2 = origem.CO2;
  if (campos & cO2) destino.O2 = origem.O2;
  if (campos & cNOx) destino.NOx = origem.NOx;
  if (campos & cOpac) destino.Opac = origem.Opac;
  if (campos & cOpacPorc) destino.OpacPorc = origem.OpacPorc;
  if (campos & cPico) destino.Pico = origem.Pico;
  if (campos & cPicoPorc) destino.PicoPorc = origem.PicoPorc;
}

std::optional<TCenario> LeCenario(std::string_view texto, TErroCenario& erro) {
  Leitor leitor(erro);
  size_t numero = 0;
  while (!texto.empty()) {
    const size_t fim = texto.find('\n');
    std::string_view linha = texto.substr(0, fim);
    // A last line without a line break is still read: the search finds nothing, the line takes the
    // rest and the text becomes empty, which ends the loop.
    texto = fim == std::string_view::npos ? std::string_view() : texto.substr(fim + 1);
    // Blank and comment lines are counted too, so the number in an error matches the one an editor
    // shows.
    ++numero;
    if (const size_t comentario = linha.find('#'); comentario != std::string_view::npos) {
      // A '#' starts a comment unless it is inside a quoted value.
      if (std::count(linha.begin(), linha.begin() + static_cast<std::ptrdiff_t>(comentario), '"') % 2 == 0) {
        linha = linha.substr(0, comentario);
      }
    }
    const std::vector<std::string> palavras = Palavras(linha);
    if (palavras.empty()) continue;
    if (!leitor.Linha(numero, palavras)) return std::nullopt;
  }
  return std::move(leitor.Cenario());
}

}  // namespace fumetra::testhost
