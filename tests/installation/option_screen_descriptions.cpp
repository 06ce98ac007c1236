/*
 * Reads an option-screen description and gathers what its screens write, together with the faults
 * found on the way. LeDescricaoOpcoes loads the XML and runs one VerificaNode for each screen;
 * these add to the same DescricaoOpcoes. Faults are collected as texts instead of stopping the
 * reading, so one run can report several. Keys pass through Chave, which makes lookups independent
 * of letter case.
 */
#include "option_screen_descriptions.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace fumetra::testing {

namespace {

constexpr const char* kIdiomas[] = {"PT", "EN", "ES"};

// The lambda takes an unsigned char because tolower is undefined for negative values, which
// accented letters can have as plain char.
std::string Minusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A missing child and an empty one both give "", so the checks built on this treat them alike.
std::string Texto(const pugi::xml_node& no, const char* filho) { return no.child(filho).text().get(); }

// Accepts digits with an optional leading minus: "-5" passes, while "", "-", "+5" and " 5" do not.
bool Inteiro(const std::string& s) {
  if (s.empty()) return false;
  const size_t inicio = s[0] == '-' ? 1 : 0;
  return inicio < s.size() && std::all_of(s.begin() + inicio, s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Checks one screen node the way the screen engine builds it; a fault would leave the screen
// half-built in front of the operator.
class VerificaNode {
 public:
  VerificaNode(const pugi::xml_node& node, const std::string& dirImagens, DescricaoOpcoes& saida)
      : node_(node), dirImagens_(dirImagens), saida_(saida), nome_(node.name()) {}

  void Executa() {
    for (const char* idioma : kIdiomas) ExigeTexto(node_, std::string("titulo_") + idioma);
    for (const char* chave : {"height", "width", "qtd_grupos"}) ExigeInteiro(node_, chave);
    const std::string qtd = Texto(node_, "qtd_grupos");
    // Without a readable group count there is nothing to walk through. ExigeInteiro has already
    // recorded the fault, so none is added here.
    if (!Inteiro(qtd)) return;
    const bool combust = nome_ == "combust";
    const bool pronto = Texto(node_, "pronto_teste") == "1";
    if (pronto) Grava(Chave("Teste", "ProntoPraTeste"));
    for (int i = 1; i <= std::stoi(qtd); ++i) {
      const pugi::xml_node grupo = node_.child(("grupo_" + std::to_string(i)).c_str());
      // A gap in the numbering is recorded and the walk goes on, so later groups are still checked
      // and their keys still recorded.
      if (!grupo) {
        Falha("grupo_" + std::to_string(i) + " missing");
        continue;
      }
      Grupo(grupo, combust);
    }
    // Must come after the groups, since Grupo fills nomesObjetos_ with the control names that the
    // focus is checked against.
    const std::string foco = Texto(node_, "focus");
    if (!foco.empty() && !nomesObjetos_.count(foco)) Falha("focus names no control: " + foco);
  }

 private:
  void Grupo(const pugi::xml_node& grupo, bool combust) {
    const pugi::xml_node master = grupo.child("grupo_master");
    const pugi::xml_node btn = grupo.child("grupo_btn");
    const std::string nomeMaster = Texto(master, "nome");
    if (nomeMaster.empty()) Falha("group container without a name");
    // The height is demanded just for a container aligned to the top; likewise the button panel
    // needs a width when aligned to the left.
    if (Texto(master, "align") == "top") ExigeInteiro(master, "height");
    ExigeInteiro(btn, "obrigatorio");
    const std::string secao = Texto(btn, "sessao");
    const std::string ident = Texto(btn, "ident");
    const std::string painel = Texto(btn, "nome");
    if (!painel.empty() && !paineis_.insert(painel).second) Falha("group panel named twice: " + painel);
    if (Texto(btn, "align") == "left") ExigeInteiro(btn, "width");
    // The fuel group has a fixed panel and section and writes the keys 0 and 1 in place of an
    // ident. It returns before the object checks, so its controls are not examined and it never
    // enters obrigatoriasPorNode.
    if (combust) {
      if (painel != "pnlOpcoes_01_01" || secao != "Combustiveis") Falha("fuel group must be pnlOpcoes_01_01 in Combustiveis");
      Grava(Chave(secao, "0"));
      Grava(Chave(secao, "1"));
      return;
    }
    if (secao.empty() || ident.empty()) Falha("group without section or key");
    bool temBotao = false;
    bool temResposta = false;
    for (const pugi::xml_node& obj : btn.child("objetos").children()) {
      const std::string tipo = Texto(obj, "tipo");
      const std::string nome = Texto(obj, "nome");
      // Unnamed controls are allowed; a name that is given must be unique across the whole screen,
      // not just within its group.
      if (!nome.empty() && !nomesObjetos_.insert(nome).second) Falha("control named twice: " + nome);
      for (const char* chave : {"top", "left", "width", "height"}) ExigeInteiro(obj, chave);
      if (tipo == "btn") {
        ExigeInteiro(obj, "valor");
        for (const char* idioma : kIdiomas) ExigeTexto(obj, std::string("titulo_") + idioma);
        temBotao = temResposta = true;
      } else if (tipo == "edt_int") {
        for (const char* chave : {"font_size", "valor_default"}) ExigeInteiro(obj, chave);
        for (const char* chave : {"lim_sup", "lim_inf"}) ExigeTexto(obj, chave);
        temResposta = true;
      } else if (tipo == "edt_str" || tipo == "memo") {
        for (const char* chave : {"font_size", "max_length"}) ExigeTexto(obj, chave);
        temResposta = true;
      } else if (tipo == "btn_updwn") {
        // An arrow button needs its picture on disk but does not count as an answer: a group
        // holding nothing else is reported below as giving none.
        const std::string glyph = Texto(obj, "glyph");
        if (!std::filesystem::is_regular_file(dirImagens_ + "/" + glyph)) Falha("missing picture " + glyph);
      } else {
        Falha("object of unknown type " + tipo);
      }
    }
    if (!temResposta) Falha("group " + ident + " gives no answer");
    // Recorded even when the group has faults, so a layout fault does not also show up as a
    // missing key.
    Grava(Chave(secao, ident));
    if (Texto(btn, "obrigatorio") == "1") saida_.obrigatoriasPorNode[nome_].insert(Chave(secao, ident));
    // A group with buttons also writes a description: ident Cilindradas yields cilindradas and
    // cilindradas_desc. Groups with just edit fields yield the first alone.
    if (temBotao) Grava(Chave(secao, ident + "_desc"));
  }

  void Grava(const ChaveIni& chave) {
    saida_.chavesGravadas.insert(chave);
    saida_.chavesPorNode[nome_].insert(chave);
  }
  void ExigeTexto(const pugi::xml_node& no, const std::string& filho) {
    if (Texto(no, filho.c_str()).empty()) Falha(std::string(no.name()) + "/" + filho + " empty");
  }
  void ExigeInteiro(const pugi::xml_node& no, const char* filho) {
    if (!Inteiro(Texto(no, filho))) Falha(std::string(no.name()) + "/" + filho + " is not a whole number");
  }
  void Falha(const std::string& texto) { saida_.falhas.push_back(saida_.arquivo + ": " + nome_ + ": " + texto); }

  // A pugixml node is a handle into its document, and the two members below it are references, so
  // the checker must not outlive the document, the folder name or the result.
  const pugi::xml_node node_;
  const std::string& dirImagens_;
  DescricaoOpcoes& saida_;
  const std::string nome_;
  std::set<std::string> nomesObjetos_;
  std::set<std::string> paineis_;
};

}  // namespace

ChaveIni Chave(std::string secao, std::string chave) { return {Minusculas(std::move(secao)), Minusculas(std::move(chave))}; }

DescricaoOpcoes LeDescricaoOpcoes(const std::string& arquivo, const std::string& dirImagens) {
  DescricaoOpcoes saida;
  saida.arquivo = std::filesystem::path(arquivo).filename().string();
  pugi::xml_document doc;
  if (const pugi::xml_parse_result r = doc.load_file(arquivo.c_str()); !r) {
    saida.falhas.push_back(saida.arquivo + ": " + r.description());
    return saida;
  }
  for (const pugi::xml_node& node : doc.document_element().children()) {
    // Skips anything that is not an element, such as stray text, which would otherwise be checked
    // as a screen without a name.
    if (node.type() != pugi::node_element) continue;
    if (std::string_view(node.name()) == "btn_comuns") continue;
    // The screen is listed before it is checked, so a faulty one still counts as present.
    saida.nodes.insert(node.name());
    VerificaNode(node, dirImagens, saida).Executa();
  }
  return saida;
}

}  // namespace fumetra::testing
