#pragma once
// What an option screen is made of once its XML description has been read: the panels to create,
// the question groups with their objects, and the state the operator's choices change. The
// widgets only mirror this; every decision about answers is taken on these records.
#include <optional>
#include <string>
#include <vector>

namespace fumetra::services::opcoes {

// The fixed controls of the screen window; a description may name them as containers.
inline constexpr const char* kPnlControle = "pnlControle";
inline constexpr const char* kPnlObj = "pnlObj";
inline constexpr const char* kPnlBarra = "pnlBarra";
inline constexpr const char* kAdbVoltar = "adbVoltar";
inline constexpr const char* kAdbProximo = "adbProximo";
inline constexpr const char* kAdbCancelar = "adbCancelar";
inline constexpr const char* kImgFundo = "imgFundo";

// The node of the fuel choice and what belongs to it.
inline constexpr const char* kNodeCombustiveis = "combust";
inline constexpr const char* kPainelCombustiveis = "pnlOpcoes_01_01";
inline constexpr const char* kSecaoCombustiveis = "Combustiveis";

// Modal results of the screen.
inline constexpr int kResultadoProximo = 1;
inline constexpr int kResultadoCancelar = 2;
inline constexpr int kResultadoVoltar = 4;

enum class TAlinhamento { Nenhum, Client, Top, Left };

// The colour a smooth button shows: the window-button colours it got with the layout, or the
// selected / not-selected colours of an option.
enum class TCorBotao { Layout, Selecionado, NaoSelecionado };

// The wrapper classes of the built controls.
enum class TClasseObj { TBtn, TBtnUpDown, TCombust, TEdt_Int, TEdt_Str, TMemoStr };

struct TGeometria {
  int top = 0, left = 0, width = 0, height = 0;
};

// One built control. Only the fields of its class are meaningful.
struct TObj {
  std::string Nome;  // the object's and the control's name
  std::string Tipo;  // the type word of the description ("btn", "edt_int", ...)
  TClasseObj Classe = TClasseObj::TBtn;
  TGeometria Geometria;
  int TamanhoFonte = 12;

  // TBtn, TCombust: caption (line breaks as CR LF), the answer it gives (its tag).
  std::string Caption;
  int Valor = 0;
  bool ProntoTeste = false;
  bool Proibido = false;
  TCorBotao Cor = TCorBotao::Layout;
  std::vector<std::string> Combinacoes;  // TCombust: the fuel codes it combines with

  // TBtnUpDown: picture file (native path), the stepped field (index in the group's objects,
  // -1 for none) and the step.
  std::string Glyph;
  int EditLinked = -1;
  int Incremento = 0;

  // TEdt_Int: the value (its edit shows it), the limits of the up/down steps.
  int ValorInt = 0;
  int LimiteSuperior = 0;
  int LimiteInferior = 0;

  // TEdt_Str, TMemoStr, TEdt_Int
  bool SomenteLeitura = false;
  bool SomenteNumeros = false;
  bool IsFloat = false;
  bool Maiusculas = false;
  int MaxLength = 0;  // 0: unlimited
  std::string Texto;  // TMemoStr: initial text (line breaks as CR LF); TEdt_Str: current text
};

// One question group.
struct TGrupos {
  std::string Titulo;
  std::string Resposta;
  std::string Resposta_Desc;
  std::string Sessao;
  std::string Identif;
  int Obrigatorio = 0;
  bool ProntoTeste = false;
  std::vector<TObj> Objs;
  int Painel = -1;  // index of its own panel in TTelaDescrita::Paineis, -1 when it has none
};

// A panel the screen creates (a group container or a group panel), in creation order.
struct TPainel {
  std::string Nome;  // may be empty for an unnamed group panel
  std::string Pai;   // name of the control it is created on
  TAlinhamento Alinhamento = TAlinhamento::Nenhum;
  int Altura = 0;    // "top" containers
  int Largura = 0;   // "left" group panels
  bool BordaDireita = false;  // the flat bevel on the right edge of a "left" group panel
  int Grupo = -1;             // the group whose panel this is, -1 for a container
  std::string Titulo;         // group title shown on the panel; empty: no label
  std::string NomeTitulo;     // the title label's name ("lblOpcao_<group number>")
};

// The whole screen after its description was read.
struct TTelaDescrita {
  std::string Titulo;
  std::optional<int> Altura, Largura;  // size of pnlControle; empty until read
  bool VoltarVisivel = true, ProximoVisivel = true, CancelarVisivel = true;
  bool EnterDesabilitado = false;
  // The bar's captions; empty until the shared captions were read (the window keeps its own).
  std::optional<std::string> CaptionVoltar, CaptionProximo, CaptionCancelar;
  std::string GlyphProximo;  // native path of an existing picture, or empty
  std::string Foco;          // control to focus once built, or empty
  bool Combustiveis = false; // the fuel screen
  std::vector<TPainel> Paineis;
  std::vector<TGrupos> Grupos;
  // Notices raised while building (fuel screen), in order.
  std::vector<std::string> Avisos;
  // The description fault that ended the building, if any: what was read before it stays.
  std::optional<std::string> Falha;
};

}  // namespace fumetra::services::opcoes
