/*
 * Runs an option screen as a state machine over the description that CriaObjetos builds, with the
 * answer file as its lasting store. Inicia comes first: it sets the answer path and the groups
 * that the other operations work on. Clicks, steps and typed texts change the group's Resposta in
 * memory, and Proximo checks and writes the groups in order. The ProntoPraTeste switch is written
 * apart from the answers: opening and cancelling put it to 0, while marked buttons and groups put
 * it to 1.
 */
#include "options/tela_opcoes.h"

#include <cstdint>

#include "fs/file_io.h"
#include "ini/ini_file.h"
#include "numbers/number_format.h"
#include "results/result_store_layout.h"
#include "text/case_fold.h"
#include "text/text_replacers.h"

namespace fumetra::services::opcoes {
namespace {

bool EhBotao(const TObj& obj) {
  return obj.Classe == TClasseObj::TBtn || obj.Classe == TClasseObj::TBtnUpDown || obj.Classe == TClasseObj::TCombust;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so an accented letter counts
// once although it takes two bytes.
size_t ContaCaracteres(const std::string& utf8) {
  size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Notices add up in order, while a later focus or modal result replaces the earlier one only when
// it is set. Falha is not carried over: Inicia returns on it before merging.
void JuntaEfeito(TEfeito& efeito, TEfeito&& outro) {
  for (auto& aviso : outro.Avisos) efeito.Avisos.push_back(std::move(aviso));
  if (!outro.Foco.empty()) efeito.Foco = std::move(outro.Foco);
  if (outro.Fechar) efeito.Fechar = outro.Fechar;
}

// The fuel codes of an answer ("1" or "1|2").
std::vector<std::string> CodigosResposta(const std::string& resposta) {
  std::vector<std::string> codigos;
  size_t inicio = 0;
  while (inicio < resposta.size()) {
    size_t barra = resposta.find('|', inicio);
    if (barra == std::string::npos) barra = resposta.size();
    // Empty pieces are skipped, so "1||2" gives the same two codes as "1|2".
    if (barra > inicio) codigos.push_back(resposta.substr(inicio, barra - inicio));
    inicio = barra + 1;
  }
  return codigos;
}

}  // namespace

std::string SiglaIdiomaTela(const std::string& idioma) {
  if (ContaCaracteres(idioma) == 2) return idioma;
  if (idioma == "English") return "EN";
  if (idioma == "Espa\u00F1ol") return "ES";
  return "PT";
}

bool AceitaDecimal(const std::string& textoAtual, char caractere) {
  if (caractere >= '0' && caractere <= '9') return true;
  // One separator per text, whichever of the two it is: after "1,5" neither a comma nor a point is
  // accepted.
  if (caractere == ',' || caractere == '.') return textoAtual.find_first_of(",.") == std::string::npos;
  return caractere == '\b' || caractere == '\r';
}

TEfeito TTelaOpcoes::Inicia(const TOrigemTela& origem) {
  TEfeito efeito;
  const auto fecha = [&efeito](const char* aviso) {
    efeito.Avisos.emplace_back(aviso);
    efeito.Fechar = kResultadoCancelar;
    return efeito;
  };
  if (origem.ArquivoXml.empty() || origem.Node.empty() || origem.IniResp.empty()) return fecha(kAvisoInformacoes);
  if (!fs::FileExists(origem.ArquivoXml)) return fecha(kAvisoConfigAusente);
  iniResp_ = origem.IniResp;
  // The write doubles as the creation of a missing answer file, so the notice appears only if that
  // write fails too.
  if (!fs::FileExists(iniResp_) && !GravaProntoPraTeste(false)) return fecha(kAvisoRespostaAusente);
  if (origem.Idioma.empty()) return fecha(kAvisoIdioma);

  tela_ = CriaObjetos(origem);
  efeito.Avisos = tela_.Avisos;
  efeito.Foco = tela_.Foco;
  // The notices and focus gathered before the fault are still returned, but construida_ stays
  // false and no stored answers are loaded.
  if (tela_.Falha) {
    efeito.Falha = tela_.Falha;
    return efeito;
  }
  TEfeito respostas = CarregaRespostas();
  if (respostas.Falha) {
    efeito.Falha = respostas.Falha;
    return efeito;
  }
  JuntaEfeito(efeito, std::move(respostas));
  construida_ = true;
  // Reset after the answers are loaded, so a switch left at 1 by an earlier run does not outlast a
  // new opening.
  GravaProntoPraTeste(false);
  return efeito;
}

TEfeito TTelaOpcoes::CarregaRespostas() {
  TEfeito efeito;
  if (tela_.Combustiveis) {
    CarregaCombustiveis();
    return efeito;
  }
  const ini::IniDocument respostas = ini::IniFile(iniResp_).ReadDocument();
  for (TGrupos& grupo : tela_.Grupos) {
    // A missing key and an empty value are treated alike: the group keeps what the description
    // gave it.
    const std::string valor = respostas.Value(grupo.Sessao, grupo.Identif).value_or("");
    if (valor.empty()) continue;
    grupo.Resposta = valor;
    CarregaResposta(grupo, valor, efeito);
    if (efeito.Falha) break;
  }
  return efeito;
}

// The objects are tried in order and the first that can take the value ends the search. A button
// takes it only if its Valor, written as a decimal number, is exactly the stored text, so "01"
// does not select the button with value 1.
void TTelaOpcoes::CarregaResposta(TGrupos& grupo, const std::string& valor, TEfeito& efeito) {
  for (TObj& obj : grupo.Objs) {
    switch (obj.Classe) {
      case TClasseObj::TBtn:
        if (std::to_string(obj.Valor) != valor) break;
        MarcaSelecionado(grupo, obj);
        efeito.Foco = obj.Nome;
        return;
      case TClasseObj::TEdt_Int:
        if (const auto numero = numbers::ParseInt32(valor)) {
          obj.ValorInt = *numero;
        } else {
          efeito.Falha = "resposta gravada de " + obj.Nome + " não é um número inteiro: \"" + valor + "\"";
        }
        return;
      case TClasseObj::TEdt_Str:
        obj.Texto = valor;
        return;
      case TClasseObj::TMemoStr:
        // A memo that already has text is passed over, and the value goes on to the next object.
        if (!obj.Texto.empty()) break;
        obj.Texto = TrocaMarcaPorQuebra(valor);
        return;
      case TClasseObj::TBtnUpDown:
      case TClasseObj::TCombust:
        break;
    }
  }
}

void TTelaOpcoes::CarregaCombustiveis() {
  const ini::IniDocument respostas = ini::IniFile(iniResp_).ReadDocument();
  for (TGrupos& grupo : tela_.Grupos) {
    grupo.Resposta.clear();
    for (TObj& obj : grupo.Objs) {
      if (obj.Classe == TClasseObj::TCombust) obj.Cor = TCorBotao::NaoSelecionado;
    }
    // The keys are read in ascending order, which fixes the order of the codes in Resposta: 0=1
    // and 1=2 give "1|2". A missing or non-numeric key becomes -1 and is skipped.
    for (int chave = 0; chave <= 5; ++chave) {
      const int codigo = numbers::ParseInt32Or(
          respostas.Value(kSecaoCombustiveis, std::to_string(chave)).value_or(""), -1);
      if (codigo < 0) continue;
      for (TObj& obj : grupo.Objs) {
        if (obj.Classe != TClasseObj::TCombust || obj.Valor != codigo) continue;
        obj.Cor = TCorBotao::Selecionado;
        const std::string texto = std::to_string(codigo);
        if (grupo.Resposta.empty()) {
          grupo.Resposta = texto;
        } else if (grupo.Resposta.size() == 1) {
          grupo.Resposta += "|" + texto;
        }
        break;
      }
    }
  }
}

void TTelaOpcoes::MarcaSelecionado(TGrupos& grupo, TObj& botao) {
  for (TObj& obj : grupo.Objs) {
    if (EhBotao(obj)) obj.Cor = TCorBotao::NaoSelecionado;
  }
  botao.Cor = TCorBotao::Selecionado;
}

TEfeito TTelaOpcoes::BotaoClick(TRefObj ref) {
  TEfeito efeito;
  // The at calls throw on an index outside the lists, including the -1 of a default TRefObj.
  TGrupos& grupo = tela_.Grupos.at(static_cast<size_t>(ref.Grupo));
  TObj& botao = grupo.Objs.at(static_cast<size_t>(ref.Obj));
  if (botao.Classe == TClasseObj::TCombust) {
    EscolheCombustivel(grupo, botao);
  } else {
    // Tested before anything is changed, so a forbidden button leaves the answer, the colours and
    // the ready switch as they were.
    if (botao.Proibido) {
      efeito.Avisos.push_back(std::string(kOpcaoNPermitida) + " " + TrocaQuebraPorEspaco(botao.Caption));
      return efeito;
    }
    if (botao.ProntoTeste) GravaProntoPraTeste(true);
    const std::string valor = std::to_string(botao.Valor);
    if (grupo.Resposta != valor) {
      MarcaSelecionado(grupo, botao);
      grupo.Resposta = valor;
      grupo.Resposta_Desc = TrocaQuebraPorEspaco(botao.Caption);
    }
  }
  // Without a visible Next button the choice itself moves the screen on, and the notices or modal
  // result of Proximo are returned with this click.
  if (!tela_.ProximoVisivel) JuntaEfeito(efeito, Proximo());
  return efeito;
}

void TTelaOpcoes::EscolheCombustivel(TGrupos& grupo, TObj& botao) {
  const std::string codigo = std::to_string(botao.Valor);
  const auto recomeca = [&] {
    for (TObj& obj : grupo.Objs) {
      if (EhBotao(obj)) obj.Cor = TCorBotao::NaoSelecionado;
    }
    grupo.Resposta = codigo;
  };
  // A length of 1 means a single one-digit code is chosen. With "1" chosen, a button of code 2
  // whose Combinacoes hold "1" gives "1|2". If they do not, or two codes are already chosen, the
  // selection starts again with the clicked button alone.
  if (grupo.Resposta.empty()) {
    grupo.Resposta = codigo;
  } else if (grupo.Resposta.size() == 1) {
    std::string combinacoes;
    for (const std::string& c : botao.Combinacoes) combinacoes += (combinacoes.empty() ? "" : "|") + c;
    if (combinacoes.find(grupo.Resposta) != std::string::npos) {
      grupo.Resposta += "|" + codigo;
    } else {
      recomeca();
    }
  } else {
    recomeca();
  }
  botao.Cor = TCorBotao::Selecionado;
}

void TTelaOpcoes::UpDownClick(TRefObj ref) {
  TGrupos& grupo = tela_.Grupos.at(static_cast<size_t>(ref.Grupo));
  const TObj& botao = grupo.Objs.at(static_cast<size_t>(ref.Obj));
  if (botao.EditLinked < 0) return;
  TObj& campo = grupo.Objs.at(static_cast<size_t>(botao.EditLinked));
  // Added in 64 bits, so a step near the ends of int cannot overflow before the limit is tested.
  const int64_t novo = int64_t{campo.ValorInt} + botao.Incremento;
  // Only the limit in the direction of the step counts, so a stored value outside the range can be
  // stepped back: with an upper limit of 2025, 2030 and a step of -1 give 2029.
  const bool cabe = botao.Incremento < 0 ? novo >= campo.LimiteInferior : novo <= campo.LimiteSuperior;
  if (cabe) campo.ValorInt = static_cast<int>(novo);
  // Set even when the step did not fit, so pressing at the limit still makes the shown value the
  // group's answer.
  grupo.Resposta = std::to_string(campo.ValorInt);
}

void TTelaOpcoes::TextoAlterado(TRefObj ref, const std::string& texto) {
  TGrupos& grupo = tela_.Grupos.at(static_cast<size_t>(ref.Grupo));
  TObj& campo = grupo.Objs.at(static_cast<size_t>(ref.Obj));
  if (campo.Classe == TClasseObj::TEdt_Str) {
    campo.Texto = texto;
    grupo.Resposta = texto;
  } else if (campo.Classe == TClasseObj::TMemoStr) {
    campo.Texto = texto;
    // The answer holds marks in place of line breaks, and CarregaResposta turns them back when it
    // loads a memo.
    grupo.Resposta = TrocaQuebraPorMarca(texto);
  }
}

std::optional<std::string> AvisoResposta(const TGrupos& grupo) {
  if (!text::EqualsIgnoreCase(grupo.Sessao, "Veiculo")) return std::nullopt;
  if (text::EqualsIgnoreCase(grupo.Identif, "OpacMax")) {
    if (grupo.Resposta.empty()) return std::nullopt;
    const std::optional<double> limite = numbers::ParseRealDigitado(grupo.Resposta);
    if (limite && *limite > 0) return std::nullopt;
    return kAvisoOpacidadeMax;
  }
  if (!text::EqualsIgnoreCase(grupo.Identif, "placa")) return std::nullopt;
  const std::optional<results::TPlacaRecusada> recusa = results::PlacaRecusada(grupo.Resposta);
  if (!recusa) return std::nullopt;
  return *recusa == results::TPlacaRecusada::LongaDemais ? kAvisoPlacaLonga : kAvisoPlacaCaracteres;
}

TEfeito TTelaOpcoes::Proximo() {
  TEfeito efeito;
  // Each group is checked and then written before the next is looked at, so when one is refused
  // the groups before it are already in the file.
  for (const TGrupos& grupo : tela_.Grupos) {
    if (grupo.Resposta.empty() && grupo.Obrigatorio == 1) {
      efeito.Avisos.push_back(std::string(kOpcaoNSelec) + " " + (grupo.Titulo.empty() ? tela_.Titulo : grupo.Titulo));
      return efeito;
    }
    // Fuel screens skip this check, as their answers are codes taken from the buttons.
    if (!tela_.Combustiveis) {
      if (std::optional<std::string> aviso = AvisoResposta(grupo)) {
        efeito.Avisos.push_back(*aviso);
        return efeito;
      }
    }
    if (!GravaGrupo(grupo)) {
      efeito.Avisos.push_back(std::string(kAvisoGravacao) + " " + iniResp_);
      return efeito;
    }
  }
  efeito.Fechar = kResultadoProximo;
  return efeito;
}

bool TTelaOpcoes::GravaGrupo(const TGrupos& grupo) const {
  const ini::IniFile respostas(iniResp_);
  bool gravado;
  if (tela_.Combustiveis) {
    const std::vector<std::string> codigos = CodigosResposta(grupo.Resposta);
    // A section name the file cannot hold refuses the answer, before anything is erased.
    if (!ini::WritableSectionName(grupo.Sessao)) return false;
    gravado = respostas.Edit([&](ini::IniDocument& documento) {
      // Erasing first removes a second code left from an earlier answer: going from "1|2" to "4"
      // must not leave the old key 1 behind. Both steps are in one Edit.
      documento.EraseSection(kSecaoCombustiveis);
      for (size_t i = 0; i < codigos.size() && i < 2; ++i) documento.SetValue(grupo.Sessao, std::to_string(i), codigos[i]);
      return true;
    });
  } else {
    std::vector<std::pair<std::string, std::string>> chaves{{grupo.Identif, grupo.Resposta}};
    if (!grupo.Resposta_Desc.empty()) chaves.emplace_back(grupo.Identif + "_desc", grupo.Resposta_Desc);
    gravado = respostas.WriteStrings(grupo.Sessao, chaves);
  }
  // The ready switch is set only once the answer is written, and a failure of either write makes
  // Proximo report it.
  return gravado && (!grupo.ProntoTeste || GravaProntoPraTeste(true));
}

bool TTelaOpcoes::GravaProntoPraTeste(bool pronto) const {
  return ini::IniFile(iniResp_).WriteString("Teste", "ProntoPraTeste", pronto ? "1" : "0");
}

// Writes nothing, so typed answers stay in memory and the switch keeps its value.
TEfeito TTelaOpcoes::Voltar() {
  TEfeito efeito;
  efeito.Fechar = kResultadoVoltar;
  return efeito;
}

TEfeito TTelaOpcoes::Cancelar() {
  // Only the switch is reset; answers that an earlier Proximo wrote stay in the file.
  GravaProntoPraTeste(false);
  TEfeito efeito;
  efeito.Fechar = kResultadoCancelar;
  return efeito;
}

}  // namespace fumetra::services::opcoes
