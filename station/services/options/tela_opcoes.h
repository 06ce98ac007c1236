#pragma once
// The behaviour of an option screen without its widgets: opening checks, stored answers, the
// operator's choices, up/down steps, typed texts, and Next, Back and Cancel writing the answers
// into the answer file. Every operation returns what the window has to do (notices to show, the
// control to focus, the modal result that ends the screen); the window then shows the state held
// here (button colours, field values).
#include <optional>
#include <string>
#include <vector>

#include "options/leitura_descricao.h"
#include "options/tela_opcoes_tipos.h"

namespace fumetra::services::opcoes {

// An object of the screen: group index and object index inside the group.
struct TRefObj {
  int Grupo = -1;
  int Obj = -1;
};

struct TEfeito {
  std::vector<std::string> Avisos;  // error notices, in order (fixed Portuguese texts)
  std::string Foco;                 // name of the control to focus, or empty
  std::optional<int> Fechar;        // modal result that ends the screen
  std::optional<std::string> Falha; // a description fault that ended the opening (for the log)
};

// The notices of the opening and of the answers.
inline constexpr const char* kAvisoInformacoes = "Erro nas informações dos arquivos de config ou de resposta.";
inline constexpr const char* kAvisoConfigAusente = "Arquivos de config não existe.";
inline constexpr const char* kAvisoRespostaAusente = "Arquivos de resposta não existe.";
inline constexpr const char* kAvisoIdioma = "Idioma indefinido.";
inline constexpr const char* kOpcaoNSelec = "Opção não selecionada:";
inline constexpr const char* kOpcaoNPermitida = "Opção não permitida:";
inline constexpr const char* kAvisoGravacao = "Não foi possível gravar as respostas em";
inline constexpr const char* kAvisoDescricao = "Erro na descrição da tela";
// The plate names the test's folder in the result store: what cannot become that folder is refused.
inline constexpr const char* kAvisoPlacaCaracteres = "Placa inválida: a placa tem caracteres de controle.";
inline constexpr const char* kAvisoPlacaLonga = "Placa inválida: a placa é longa demais para a pasta de resultados.";
// The vehicle's opacity limit is what an official diesel test is judged against: a typed limit that
// is no number above 0 would fail any smoke at all.
inline constexpr const char* kAvisoOpacidadeMax =
    "Opacidade inválida: digite a opacidade máxima da placa do veículo, um número maior que zero.";

// The notice for a group's answer that cannot be kept (nullopt: it can). Checked: the plate
// ([Veiculo] placa) and a typed opacity limit ([Veiculo] OpacMax: an empty answer is left to the
// group's obrigatorio, any other must be a number above 0, with either decimal separator).
std::optional<std::string> AvisoResposta(const TGrupos& grupo);

// "Português" -> "PT", "English" -> "EN", "Español" -> "ES"; a two-character text stays as it is;
// anything else gives "PT".
std::string SiglaIdiomaTela(const std::string& idioma);

// Whether a typed character may enter an edit with the decimal filter, given its current text.
bool AceitaDecimal(const std::string& textoAtual, char caractere);

class TTelaOpcoes {
 public:
  // The opening: checks the file names, the description and the answer file (created with
  // [Teste] ProntoPraTeste = 0 when missing) and the language; then builds the screen, loads the
  // stored answers and resets ProntoPraTeste. A failed check returns its notice and the result 2;
  // a description fault ends the opening where it happened, silently (Falha set for the log).
  TEfeito Inicia(const TOrigemTela& origem);

  const TTelaDescrita& Tela() const { return tela_; }
  bool Construida() const { return construida_; }  // the opening completed (the window's tag)

  const TObj& Obj(TRefObj ref) const { return tela_.Grupos[ref.Grupo].Objs[ref.Obj]; }

  // A btn or fuel button chosen.
  TEfeito BotaoClick(TRefObj botao);
  // An up/down button pressed.
  void UpDownClick(TRefObj botao);
  // The text of an edt_str or a memo changed (memo line breaks of any kind).
  void TextoAlterado(TRefObj campo, const std::string& texto);

  TEfeito Proximo();
  TEfeito Voltar();
  TEfeito Cancelar();

 private:
  TEfeito CarregaRespostas();
  void CarregaCombustiveis();
  void CarregaResposta(TGrupos& grupo, const std::string& valor, TEfeito& efeito);
  void EscolheCombustivel(TGrupos& grupo, TObj& botao);
  bool GravaProntoPraTeste(bool pronto) const;
  bool GravaGrupo(const TGrupos& grupo) const;
  static void MarcaSelecionado(TGrupos& grupo, TObj& botao);

  TTelaDescrita tela_;
  std::string iniResp_;
  bool construida_ = false;
};

}  // namespace fumetra::services::opcoes
