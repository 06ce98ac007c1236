/*
 * Turns a layout's XML into a TLayoutRelatorio, or throws TErroLayout at the first thing it
 * refuses. LeLayout reads the file and passes its bytes to ParseLayout, which reads the page's
 * attributes and walks the root's elements; LeBanda reads a band and calls itself for child bands,
 * and LeObjetoLayout reads one object. The attribute helpers convert and check single values and
 * report through Falha, which names the element. The result holds its own copies, so it does not
 * depend on the parsed document.
 */
#include "report/layout/layout_parser.h"

#include <charconv>
#include <pugixml.hpp>

#include "fs/file_io.h"
#include "paths/path_resolver.h"

namespace fumetra::services::relatorio {
namespace {

// Being noreturn, it lets functions such as Cor and TipoBanda end in a call to it without a return
// value.
[[noreturn]] void Falha(const pugi::xml_node& no, const std::string& motivo) {
  throw TErroLayout("<" + std::string(no.name()) + ">: " + motivo);
}

// padrao stands only for a missing attribute; one that is present but empty is refused like any
// other bad number.
double NumeroAtributo(const pugi::xml_node& no, const char* atributo, double padrao) {
  const pugi::xml_attribute a = no.attribute(atributo);
  if (!a) return padrao;
  const std::string_view texto = a.value();
  double valor = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  // from_chars ignores the locale and stops at the first character it cannot use, so the end must
  // be checked too: "10,5" would otherwise read as 10.
  if (erro != std::errc() || fim != texto.data() + texto.size()) {
    Falha(no, std::string("número inválido em ") + atributo + ": \"" + std::string(texto) + "\"");
  }
  return valor;
}

// A missing attribute counts as 0, and 0 is accepted.
double Tamanho(const pugi::xml_node& no, const char* atributo) {
  const double valor = NumeroAtributo(no, atributo, 0);
  if (valor < 0) Falha(no, std::string(atributo) + " negativo");
  return valor;
}

// Unlike numbers and colours, an unknown value is not refused: a missing attribute, "sim" or
// "True" all read as false.
bool Logico(const pugi::xml_node& no, const char* atributo) {
  const std::string_view texto = no.attribute(atributo).value();
  return texto == "1" || texto == "true";
}

// Takes exactly "#" and six hex digits: "#1A2B3C" gives 0x1A2B3C. A missing attribute reads as ""
// and is refused, so callers test for it first.
uint32_t Cor(const pugi::xml_node& no, const char* atributo) {
  const std::string_view texto = no.attribute(atributo).value();
  uint32_t valor = 0;
  if (texto.size() == 7 && texto[0] == '#') {
    const auto [fim, erro] = std::from_chars(texto.data() + 1, texto.data() + 7, valor, 16);
    // "#12G456" stops at the G with a value already read; only the end position shows that the
    // text was not used up.
    if (erro == std::errc() && fim == texto.data() + 7) return valor;
  }
  Falha(no, std::string("cor inválida em ") + atributo + ": \"" + std::string(texto) + "\"");
}

TAlinhamento AlinhamentoDoObjeto(const pugi::xml_node& no) {
  const std::string_view texto = no.attribute("alinhamento").value();
  if (texto.empty() || texto == "esquerda") return TAlinhamento::Esquerda;
  if (texto == "centro") return TAlinhamento::Centro;
  if (texto == "direita") return TAlinhamento::Direita;
  Falha(no, "alinhamento desconhecido: \"" + std::string(texto) + "\"");
}

TObjeto LeObjetoLayout(const pugi::xml_node& no) {
  TObjeto objeto;
  const std::string_view elemento = no.name();
  if (elemento == "texto") {
    objeto.tipo = TTipoObjeto::Texto;
  } else if (elemento == "linha") {
    objeto.tipo = TTipoObjeto::Linha;
  } else if (elemento == "retangulo") {
    objeto.tipo = TTipoObjeto::Retangulo;
  } else if (elemento == "imagem") {
    objeto.tipo = TTipoObjeto::Imagem;
  } else {
    Falha(no, "elemento desconhecido");
  }
  objeto.nome = no.attribute("nome").value();
  objeto.x = NumeroAtributo(no, "x", 0);
  objeto.y = NumeroAtributo(no, "y", 0);
  // A line may run in any direction; boxes have positive sizes.
  if (objeto.tipo == TTipoObjeto::Linha) {
    objeto.largura = NumeroAtributo(no, "largura", 0);
    objeto.altura = NumeroAtributo(no, "altura", 0);
  } else {
    objeto.largura = Tamanho(no, "largura");
    objeto.altura = Tamanho(no, "altura");
  }
  objeto.espessura = Tamanho(no, "espessura");
  // Tamanho gives 0 for a missing attribute, so the default is put back here. A written
  // espessura="0" stays 0.
  if (!no.attribute("espessura")) objeto.espessura = 0.2;
  if (no.attribute("cor")) objeto.cor = Cor(no, "cor");
  if (no.attribute("fundo")) objeto.fundo = Cor(no, "fundo");
  objeto.borda = Logico(no, "borda");
  if (objeto.tipo == TTipoObjeto::Texto) {
    // Only the element's first text or CDATA node is read.
    objeto.texto = no.text().get();
    if (no.attribute("fonte")) objeto.fonte.familia = no.attribute("fonte").value();
    objeto.fonte.tamanho = NumeroAtributo(no, "tamanho", objeto.fonte.tamanho);
    if (objeto.fonte.tamanho <= 0) Falha(no, "tamanho de fonte inválido");
    objeto.fonte.negrito = Logico(no, "negrito");
    objeto.fonte.italico = Logico(no, "italico");
    objeto.alinhamento = AlinhamentoDoObjeto(no);
    objeto.cresce = Logico(no, "cresce");
    // The attribute is tested, not its value: texto_zero="" makes a zero show nothing, while
    // leaving it out keeps the number.
    if (const pugi::xml_attribute zero = no.attribute("texto_zero")) objeto.textoZero = zero.value();
    const double decimais = NumeroAtributo(no, "decimais", -1);
    if (decimais > 15) Falha(no, "decimais demais");
    // The cast drops a fraction, so "2.7" gives 2. The upper limit is tested before it, and a
    // missing attribute arrives as -1, the general format.
    objeto.decimais = static_cast<int>(decimais);
  }
  return objeto;
}

TTipoBanda TipoBanda(const pugi::xml_node& no) {
  const std::string_view tipo = no.attribute("tipo").value();
  if (tipo == "titulo") return TTipoBanda::Titulo;
  if (tipo == "cabecalho_pagina") return TTipoBanda::CabecalhoPagina;
  if (tipo == "rodape_pagina") return TTipoBanda::RodapePagina;
  if (tipo == "dados") return TTipoBanda::Dados;
  if (tipo == "sumario") return TTipoBanda::Sumario;
  Falha(no, "tipo de banda desconhecido: \"" + std::string(tipo) + "\"");
}

// filha is true for a band read inside another one. Child bands and objects go to separate lists,
// so their order relative to each other in the XML is not kept.
TBanda LeBanda(const pugi::xml_node& no, bool filha) {
  TBanda banda;
  banda.tipo = TipoBanda(no);
  if (filha && banda.tipo != TTipoBanda::Dados) Falha(no, "só bandas de dados podem ser filhas");
  banda.nome = no.attribute("nome").value();
  banda.dataset = no.attribute("dataset").value();
  if (!banda.dataset.empty() && banda.tipo != TTipoBanda::Dados) Falha(no, "dataset em banda que não é de dados");
  banda.altura = Tamanho(no, "altura");
  for (const pugi::xml_node& filho : no.children()) {
    // Loose text between the elements is a node too; it is skipped, while an unknown element is
    // refused by LeObjetoLayout.
    if (filho.type() != pugi::node_element) continue;
    if (std::string_view(filho.name()) == "banda") {
      // Tested before the child is read, so the error names the misplaced child and not its
      // parent.
      if (banda.tipo != TTipoBanda::Dados) Falha(filho, "banda dentro de banda que não é de dados");
      banda.filhas.push_back(LeBanda(filho, true));
    } else {
      banda.objetos.push_back(LeObjetoLayout(filho));
    }
  }
  return banda;
}

}  // namespace

TLayoutRelatorio ParseLayout(std::string_view xml) {
  pugi::xml_document documento;
  // load_buffer parses a copy of its own, so xml is not changed.
  const pugi::xml_parse_result lido = documento.load_buffer(xml.data(), xml.size());
  if (!lido) throw TErroLayout(std::string("XML inválido: ") + lido.description());
  const pugi::xml_node raiz = documento.child("relatorio");
  if (!raiz) throw TErroLayout("falta o elemento <relatorio>");

  TLayoutRelatorio layout;
  // Missing attributes keep the defaults that TLayoutRelatorio starts with.
  layout.largura = NumeroAtributo(raiz, "largura", layout.largura);
  layout.altura = NumeroAtributo(raiz, "altura", layout.altura);
  layout.margemEsq = NumeroAtributo(raiz, "margem_esq", layout.margemEsq);
  layout.margemDir = NumeroAtributo(raiz, "margem_dir", layout.margemDir);
  layout.margemSup = NumeroAtributo(raiz, "margem_sup", layout.margemSup);
  layout.margemInf = NumeroAtributo(raiz, "margem_inf", layout.margemInf);
  // The margins must leave some width and height: 210 wide with margins of 10 and 10 leaves 190.
  // Negative margins are refused as well, since they would enlarge the area beyond the page.
  if (layout.largura - layout.margemEsq - layout.margemDir <= 0 ||
      layout.altura - layout.margemSup - layout.margemInf <= 0 || layout.margemEsq < 0 || layout.margemDir < 0 ||
      layout.margemSup < 0 || layout.margemInf < 0) {
    Falha(raiz, "página sem área útil");
  }
  for (const pugi::xml_node& filho : raiz.children()) {
    if (filho.type() != pugi::node_element) continue;
    const std::string_view elemento = filho.name();
    if (elemento == "variaveis") {
      // Only variavel elements are visited; anything else inside variaveis is passed over. A name
      // given twice is listed twice.
      for (const pugi::xml_node& variavel : filho.children("variavel")) {
        const std::string nome = variavel.attribute("nome").value();
        if (nome.empty()) Falha(variavel, "variável sem nome");
        layout.variaveis.push_back(nome);
      }
    } else if (elemento == "banda") {
      layout.bandas.push_back(LeBanda(filho, false));
    } else {
      Falha(filho, "elemento desconhecido");
    }
  }
  return layout;
}

TLayoutRelatorio LeLayout(const std::string& caminho) {
  const std::string nativo = paths::Resolve(caminho);
  const std::optional<std::string> bytes = fs::ReadWholeFile(nativo);
  // Shows the path as it was stored, not the resolved one. Thrown outside the try, so the handler
  // below does not put the file name before it again.
  if (!bytes) throw TErroLayout("Arquivo não encontrado: " + caminho);
  try {
    return ParseLayout(*bytes);
  } catch (const TErroLayout& erro) {
    // ParseLayout does not know the file, so its name is added here, as in "modelo.fr3: <banda>:
    // altura negativo".
    throw TErroLayout(paths::FileName(caminho) + ": " + erro.what());
  }
}

}  // namespace fumetra::services::relatorio
