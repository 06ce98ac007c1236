/*
 * Turns the XML description of one option screen into panels, groups and controls. CriaObjetos
 * loads the document and gives its root to a Leitor, which fills the screen in place: Le reads
 * captions and settings, then LeGrupo adds each group and its panels, and LeObjeto each control.
 * The names used so far are shared by all groups, so panels can be shared while control names
 * cannot repeat. A description error is thrown as FalhaDescricao and ends as text in Falha, with
 * whatever was read before it still in the screen. On the fuel screen CriaCombustiveis supplies
 * the buttons.
 */
#include "options/leitura_descricao.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string_view>

#include "fs/file_io.h"
#include "numbers/number_format.h"
#include "options/combustiveis_tela.h"
#include "paths/path_resolver.h"
#include "text/case_fold.h"
#include "text/text_replacers.h"
#include "xml/documento_xml.h"

namespace fumetra::services::opcoes {
namespace {

using xml::Filho;
using xml::TextoFilho;

// A type of its own, so that CriaObjetos turns only description errors into Falha; any other
// exception goes on to the caller.
struct FalhaDescricao : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A sign, a space or a decimal point makes this false, and so does an empty text.
bool SoDigitosNaFonte(std::string_view texto) {
  return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Control names are compared without regard to case, like the names of the window's components.
class NomesControles {
 public:
  // The window's fixed controls count as taken from the start: an object with such a name is
  // refused, and a group that names one as its container uses it instead of creating a panel.
  NomesControles() {
    for (const char* fixo : {kPnlControle, kPnlObj, kPnlBarra, kAdbVoltar, kAdbProximo, kAdbCancelar, kImgFundo}) {
      Registra(fixo);
    }
  }
  // An empty name never counts as taken, so unnamed controls do not clash with each other.
  bool Existe(std::string_view nome) const { return !nome.empty() && nomes_.count(text::FoldCase(nome)) > 0; }
  void Registra(std::string_view nome) {
    if (!nome.empty()) nomes_.insert(text::FoldCase(nome));
  }

 private:
  std::set<std::string> nomes_;
};

class Leitor {
 public:
  Leitor(const TOrigemTela& origem, TTelaDescrita& tela) : origem_(origem), tela_(tela) {}

  void Le(pugi::xml_node raiz) {
    const bool combustiveis = origem_.Node == kNodeCombustiveis;
    // This is a notice and not a failure: the screen comes back with Falha untouched and nothing
    // else filled in.
    if (combustiveis && origem_.PathNorma.empty()) {
      tela_.Avisos.emplace_back("Caminho do arquivo de combustiveis não encontrado");
      return;
    }
    tela_.Combustiveis = combustiveis;

    const pugi::xml_node comuns = Filho(raiz, "btn_comuns");
    tela_.CaptionVoltar = TrocaCifroesPorEComercial(Idioma(comuns, "back_"));
    tela_.CaptionProximo = TrocaCifroesPorEComercial(Idioma(comuns, "next_"));
    tela_.CaptionCancelar = TrocaCifroesPorEComercial(Idioma(comuns, "cancel_"));

    const pugi::xml_node tela = Filho(raiz, origem_.Node);
    tela_.Titulo = Idioma(tela, "titulo_");
    tela_.Altura = Inteiro(tela, "height");
    tela_.Largura = Inteiro(tela, "width");
    // The buttons show unless the text is exactly "0", while EnterDesabilitado needs exactly "1";
    // an odd value therefore leaves the buttons visible and Enter working.
    tela_.VoltarVisivel = TextoFilho(tela, "btn_back_visible") != "0";
    tela_.ProximoVisivel = TextoFilho(tela, "btn_next_visible") != "0";
    tela_.CancelarVisivel = TextoFilho(tela, "btn_cancel_visible") != "0";
    tela_.EnterDesabilitado = TextoFilho(tela, "disable_enter") == "1";
    const std::string glyph = TextoFilho(tela, "glyph_next");
    // A missing picture is ignored here, unlike that of an up-down button, which stops the
    // reading. The empty name is tested apart because Imagem joins it to the image folder.
    if (const std::string figura = Imagem(glyph); !glyph.empty() && fs::FileExists(figura)) tela_.GlyphProximo = figura;
    // The screen's own caption replaces the common one read above, so it must be read later.
    if (const std::string proximo = Idioma(tela, "next_"); !proximo.empty()) {
      tela_.CaptionProximo = TrocaCifroesPorEComercial(proximo);
    }
    const int grupos = Inteiro(tela, "qtd_grupos");
    const bool prontoTeste = TextoFilho(tela, "pronto_teste") == "1";
    tela_.Foco = TextoFilho(tela, "focus");

    for (int i = 1; i <= grupos; ++i) LeGrupo(tela, i, prontoTeste);
  }

 private:
  std::string Idioma(pugi::xml_node no, const std::string& prefixo) const {
    return TextoFilho(no, prefixo + origem_.Idioma);
  }

  std::string Imagem(const std::string& arquivo) const { return paths::ResolveIn(origem_.DirImagens, arquivo); }

  // There is no default: text that is not an integer stops the whole screen, and the message names
  // the element and its parent.
  static int Inteiro(pugi::xml_node no, const std::string& nome) {
    const std::string texto = TextoFilho(no, nome);
    if (const auto valor = numbers::ParseInt32(texto)) return *valor;
    throw FalhaDescricao("<" + nome + "> de <" + no.name() + "> não é um número inteiro: \"" + texto + "\"");
  }

  static TAlinhamento Alinhamento(const std::string& texto) {
    if (texto == "client") return TAlinhamento::Client;
    if (texto == "top") return TAlinhamento::Top;
    if (texto == "left") return TAlinhamento::Left;
    return TAlinhamento::Nenhum;
  }

  void LeGrupo(pugi::xml_node tela, int numero, bool prontoTeste) {
    const std::string nomeGrupo = "grupo_" + std::to_string(numero);
    const pugi::xml_node grupo = Filho(tela, nomeGrupo);
    // The number of groups was promised by qtd_grupos, so a missing one is an error and is not
    // skipped.
    if (!grupo) throw FalhaDescricao("<" + nomeGrupo + "> ausente em <" + origem_.Node + ">");

    const pugi::xml_node master = Filho(grupo, "grupo_master");
    const std::string container = TextoFilho(master, "nome");
    // Groups may name the same container. The first one creates it and sets its alignment and
    // height; those values in later groups are not read.
    if (!nomes_.Existe(container)) {
      TPainel novo;
      novo.Nome = container;
      novo.Pai = kPnlObj;
      const std::string alinhamento = TextoFilho(master, "align");
      if (alinhamento == "client") novo.Alinhamento = TAlinhamento::Client;
      if (alinhamento == "top") {
        novo.Alinhamento = TAlinhamento::Top;
        novo.Altura = Inteiro(master, "height");
      }
      tela_.Paineis.push_back(novo);
      nomes_.Registra(container);
    }

    const pugi::xml_node btn = Filho(grupo, "grupo_btn");
    TGrupos g;
    g.Titulo = Idioma(btn, "titulo_");
    g.Sessao = TextoFilho(btn, "sessao");
    g.Obrigatorio = Inteiro(btn, "obrigatorio");
    g.ProntoTeste = prontoTeste;
    if (!tela_.Combustiveis) g.Identif = TextoFilho(btn, "ident");
    tela_.Grupos.push_back(std::move(g));
    // This reference stays valid because nothing is added to tela_.Grupos while it is in use; a
    // further push_back could move the groups.
    TGrupos& atual = tela_.Grupos.back();

    const std::string nomePainel = TextoFilho(btn, "nome");
    // When the panel exists already, the group stays in the list, but its objects are not read and
    // Painel is not set.
    if (nomes_.Existe(nomePainel)) return;
    TPainel painel;
    painel.Nome = nomePainel;
    painel.Pai = container;
    // Panels and groups refer to each other by index and not by pointer, since both vectors still
    // grow.
    painel.Grupo = static_cast<int>(tela_.Grupos.size()) - 1;
    painel.Alinhamento = Alinhamento(TextoFilho(btn, "align"));
    // A group's panel cannot be docked at the top: "top" is treated as unaligned, and only "left"
    // needs a width of its own.
    if (painel.Alinhamento == TAlinhamento::Top) painel.Alinhamento = TAlinhamento::Nenhum;
    if (painel.Alinhamento == TAlinhamento::Left) {
      painel.Largura = Inteiro(btn, "width");
      painel.BordaDireita = true;
    }
    painel.Titulo = atual.Titulo;
    if (!painel.Titulo.empty()) painel.NomeTitulo = "lblOpcao_" + std::to_string(numero);
    // The size before the push_back is the index that the new panel is about to take.
    atual.Painel = static_cast<int>(tela_.Paineis.size());
    tela_.Paineis.push_back(std::move(painel));
    nomes_.Registra(nomePainel);

    if (tela_.Combustiveis) {
      CriaCombustiveis(tela_, atual, origem_);
      return;
    }
    const pugi::xml_node objetos = Filho(btn, "objetos");
    const int quantos = xml::ContaFilhos(objetos);
    atual.Objs.reserve(static_cast<size_t>(quantos));
    // Objects are fetched by number, so they must run from obj_1 without gaps. With only obj_1 and
    // obj_3 the count is 2: obj_2 is an empty node that LeObjeto skips, and obj_3 is never
    // reached.
    for (int m = 1; m <= quantos; ++m) LeObjeto(atual, Filho(objetos, "obj_" + std::to_string(m)));
  }

  void LeObjeto(TGrupos& grupo, pugi::xml_node no) {
    TObj obj;
    obj.Tipo = TextoFilho(no, "tipo");
    obj.Nome = TextoFilho(no, "nome");
    if (obj.Tipo == "btn") {
      obj.Classe = TClasseObj::TBtn;
    } else if (obj.Tipo == "edt_int") {
      obj.Classe = TClasseObj::TEdt_Int;
    } else if (obj.Tipo == "edt_str") {
      obj.Classe = TClasseObj::TEdt_Str;
    } else if (obj.Tipo == "memo") {
      obj.Classe = TClasseObj::TMemoStr;
    } else if (obj.Tipo == "btn_updwn") {
      obj.Classe = TClasseObj::TBtnUpDown;
    } else {
      // An unknown tipo is skipped without an error, and its name stays free for another control.
      return;
    }
    if (nomes_.Existe(obj.Nome)) throw FalhaDescricao("nome de controle repetido: " + obj.Nome);
    obj.Geometria = {Inteiro(no, "top"), Inteiro(no, "left"), Inteiro(no, "width"), Inteiro(no, "height")};

    switch (obj.Classe) {
      case TClasseObj::TBtn:
        obj.Caption = TrocaMarcaPorQuebra(Idioma(no, "titulo_"));
        obj.Valor = Inteiro(no, "valor");
        obj.ProntoTeste = TextoFilho(no, "pronto_teste") == "1";
        obj.Proibido = TextoFilho(no, "proibido") == "1";
        break;
      case TClasseObj::TEdt_Int: {
        obj.TamanhoFonte = Inteiro(no, "font_size");
        obj.SomenteLeitura = TextoFilho(no, "read_only") == "1";
        // The upper limit may be given relative to the current year; the lower one has no such
        // form.
        const auto superior = LimiteSuperiorDe(TextoFilho(no, "lim_sup"), origem_.AnoAtual);
        if (!superior) throw FalhaDescricao("<lim_sup> vazio em " + obj.Nome);
        const auto inferior = LimiteInferiorDe(TextoFilho(no, "lim_inf"));
        if (!inferior) throw FalhaDescricao("<lim_inf> vazio em " + obj.Nome);
        obj.LimiteSuperior = *superior;
        obj.LimiteInferior = *inferior;
        obj.ValorInt = Inteiro(no, "valor_default");
        // The default counts as the group's answer at once, before the operator types anything.
        // With several integer fields in a group, the last one read wins.
        grupo.Resposta = std::to_string(obj.ValorInt);
        break;
      }
      case TClasseObj::TEdt_Str:
        obj.TamanhoFonte = Inteiro(no, "font_size");
        obj.SomenteNumeros = TextoFilho(no, "numbers_only") == "1";
        obj.IsFloat = TextoFilho(no, "is_float") == "1";
        obj.Maiusculas = text::EqualsIgnoreCase(TextoFilho(no, "char_case"), "UPPER");
        obj.MaxLength = TamanhoMaximo(no, obj.Nome);
        break;
      case TClasseObj::TMemoStr: {
        const std::string fonte = TextoFilho(no, "font_size");
        if (fonte.empty()) throw FalhaDescricao("<font_size> vazio em " + obj.Nome);
        // Text with anything but digits, such as "12pt" or "big", gives size 12, while digits too
        // large for 32 bits are an error.
        const auto tamanho = SoDigitosNaFonte(fonte) ? numbers::ParseInt32(fonte) : std::optional<int32_t>(12);
        if (!tamanho) throw FalhaDescricao("<font_size> grande demais em " + obj.Nome);
        obj.TamanhoFonte = *tamanho;
        obj.Texto = TrocaMarcaPorQuebra(TextoFilho(no, "text"));
        obj.SomenteLeitura = TextoFilho(no, "read_only") == "1";
        obj.MaxLength = TamanhoMaximo(no, obj.Nome);
        break;
      }
      case TClasseObj::TBtnUpDown: {
        const std::string glyph = TextoFilho(no, "glyph");
        obj.Glyph = Imagem(glyph);
        if (glyph.empty() || !fs::FileExists(obj.Glyph)) throw FalhaDescricao("figura não encontrada: " + glyph);
        const std::string link = TextoFilho(no, "link");
        // The link is looked for only among the objects already read in this group, so the integer
        // field must come before its up-down button. Letter case does not matter, as with control
        // names elsewhere.
        for (size_t i = 0; i < grupo.Objs.size(); ++i) {
          const TObj& anterior = grupo.Objs[i];
          if (anterior.Classe == TClasseObj::TEdt_Int && text::EqualsIgnoreCase(anterior.Nome, link)) {
            obj.EditLinked = static_cast<int>(i);
          }
        }
        obj.Incremento = Inteiro(no, "incremento");
        break;
      }
      // No tipo above leads here; fuel buttons are made by CriaCombustiveis.
      case TClasseObj::TCombust:
        break;
    }
    // The name is registered before the move below, which may leave obj.Nome empty.
    nomes_.Registra(obj.Nome);
    grupo.Objs.push_back(std::move(obj));
  }

  // Three cases differ: an empty text or digits beyond 32 bits stop the reading, while other text,
  // such as "-1", gives 0.
  static int TamanhoMaximo(pugi::xml_node no, const std::string& nome) {
    const std::string texto = TextoFilho(no, "max_length");
    if (texto.empty()) throw FalhaDescricao("<max_length> vazio em " + nome);
    if (!SoDigitosNaFonte(texto)) return 0;
    const auto valor = numbers::ParseInt32(texto);
    if (!valor) throw FalhaDescricao("<max_length> grande demais em " + nome);
    return *valor;
  }

  // Only references are held, so the origin and the screen must outlive the reader; in CriaObjetos
  // both do.
  const TOrigemTela& origem_;
  TTelaDescrita& tela_;
  NomesControles nomes_;
};

}  // namespace

std::optional<int> LimiteSuperiorDe(const std::string& texto, int anoAtual) {
  // Only this exact spelling is understood: with anoAtual 2020 it gives 2021, whereas "ano_atual +
  // 1" with spaces falls through and gives 0.
  if (texto == "ano_atual+1") return anoAtual + 1;
  return LimiteInferiorDe(texto);
}

std::optional<int> LimiteInferiorDe(const std::string& texto) {
  if (texto.empty()) return std::nullopt;
  // Text that is not all digits counts as 0, so "-5" is no negative limit. Empty text gives
  // nothing, which LeObjeto treats as an error.
  if (!SoDigitosNaFonte(texto)) return 0;
  return numbers::ParseInt32(texto);
}

TTelaDescrita CriaObjetos(const TOrigemTela& origem) {
  TTelaDescrita tela;
  pugi::xml_document documento;
  std::string erro;
  // If the file cannot be loaded, only Falha is filled, so callers must look at it before using
  // the rest.
  if (!xml::CarregaArquivo(origem.ArquivoXml, documento, erro)) {
    tela.Falha = erro;
    return tela;
  }
  Leitor leitor(origem, tela);
  try {
    leitor.Le(documento.document_element());
  } catch (const FalhaDescricao& falha) {
    tela.Falha = falha.what();
  }
  return tela;
}

}  // namespace fumetra::services::opcoes
