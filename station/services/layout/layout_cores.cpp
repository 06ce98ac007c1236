/*
 * Builds the whole colour layout from one reading of the ini file. The document is loaded once,
 * and two helpers then turn a named section into a panel's or a button's colour set, so windows
 * that share a kind of control differ only in the section name passed. Defaults come from freshly
 * constructed structs, which keeps the default values in the header alone. The result is a plain
 * value with no tie to the file, so a later change to the file shows only after another read.
 */
#include "layout/layout_cores.h"

#include "config/ini_values.h"

namespace fumetra::services {

namespace {

using config::LerInteiro;
using config::LerTexto;

TColorSmooth LerPainel(const ini::IniDocument& doc, std::string_view secao) {
  // An untouched instance supplies the fallback of each key, so changing a default in the struct
  // is enough to change it here. The members that are not read keep their initial values in cores.
  const TColorSmooth padrao;
  TColorSmooth cores;
  cores.FontColor = LerInteiro(doc, secao, "FontColor", padrao.FontColor);
  cores.FontColorStart = LerInteiro(doc, secao, "FontColorStart", padrao.FontColorStart);
  cores.FontColorEnd = LerInteiro(doc, secao, "FontColorEnd", padrao.FontColorEnd);
  cores.Color = LerInteiro(doc, secao, "Color", padrao.Color);
  cores.ColorTo = LerInteiro(doc, secao, "ColorTo", padrao.ColorTo);
  cores.ColorMirror = LerInteiro(doc, secao, "ColorMirror", padrao.ColorMirror);
  cores.ColorMirrorTo = LerInteiro(doc, secao, "ColorMirrorTo", padrao.ColorMirrorTo);
  return cores;
}

// Works as LerPainel does, with the keys of a button. GlowPercentage is stored as read, with no
// range applied here.
TBotao LerBotao(const ini::IniDocument& doc, std::string_view secao) {
  const TBotao padrao;
  TBotao cores;
  cores.GlowPercentage = LerInteiro(doc, secao, "GlowPercentage", padrao.GlowPercentage);
  cores.FontColor = LerInteiro(doc, secao, "FontColor", padrao.FontColor);
  cores.BevelColor = LerInteiro(doc, secao, "BevelColor", padrao.BevelColor);
  cores.ColorEnabled = LerInteiro(doc, secao, "ColorEnabled", padrao.ColorEnabled);
  cores.ColorDisabled = LerInteiro(doc, secao, "ColorDisabled", padrao.ColorDisabled);
  cores.ColorSelected = LerInteiro(doc, secao, "ColorSelected", padrao.ColorSelected);
  cores.ColorNotSelected = LerInteiro(doc, secao, "ColorNotSelected", padrao.ColorNotSelected);
  return cores;
}

}  // namespace

// The comparison is exact, so "en" in lower case gives the Portuguese caption. An empty English or
// Spanish caption is returned empty, without falling back. The reference points into this object
// and must not outlive it.
const std::string& TTitulo::Caption(std::string_view siglaIdioma) const {
  if (siglaIdioma == "EN") return fCaptionEN;
  if (siglaIdioma == "ES") return fCaptionES;
  return fCaptionPT;
}

TLayoutCores LerLayoutCores(const ini::IniFile& arquivo) {
  const ini::IniDocument doc = arquivo.ReadDocument();
  TLayoutCores cores;
  // Section names ignore case, so "titulo" holds both the captions and the title strip's colours.
  cores.Titulo.fCaptionPT = LerTexto(doc, "titulo", "DescricaoPT", "");
  cores.Titulo.fCaptionEN = LerTexto(doc, "titulo", "DescricaoEN", "");
  cores.Titulo.fCaptionES = LerTexto(doc, "titulo", "DescricaoES", "");
  cores.Titulo.fPanel = LerPainel(doc, "Titulo");
  cores.BarraGeral = LerPainel(doc, "BarraGeral");
  cores.BarraJanelas = LerPainel(doc, "BarraJanelas");
  // The section name is shorter than the member's; renaming either one must not change the text
  // used as the file's key.
  cores.BotoesControlePrincipal = LerBotao(doc, "BotoesControle");
  cores.BotoesBarra = LerBotao(doc, "BotoesBarra");
  cores.BotoesJanela = LerBotao(doc, "BotoesJanela");
  cores.BotoesAtivacao = LerBotao(doc, "BotoesAtivacao");
  cores.Janelas = LerPainel(doc, "Janelas");
  cores.JanelaParam = LerPainel(doc, "JanelaParam");
  const TPageControl padrao;
  cores.PageControl.BackGroundColor = LerInteiro(doc, "PageControl", "BackGroundColor", padrao.BackGroundColor);
  cores.PageControl.BackGroundColorTo = LerInteiro(doc, "PageControl", "BackGroundColorTo", padrao.BackGroundColorTo);
  // The buttons of the pages have a section of their own, apart from the tab background's.
  cores.PageControl.Botoes = LerBotao(doc, "BotoesPageControl");
  return cores;
}

}  // namespace fumetra::services
