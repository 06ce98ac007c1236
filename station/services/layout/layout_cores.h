#pragma once
// The station's colour layout as read from data\conf\layout.ini: the colour sets of the smooth
// panels and buttons of every window, the configuration window's tab colours and the main
// window's title in the three languages. Colours are Windows colour values (0x00BBGGRR) as the
// file stores them. A missing file or key gives the defaults.
#include <cstdint>
#include <string>
#include <string_view>

#include "ini/ini_file.h"

namespace fumetra::services {

// Colours of a smooth panel. ShadowColor and BorderColor are not read from the file.
struct TColorSmooth {
  int32_t FontColor = 0;
  int32_t FontColorStart = 0;
  int32_t FontColorEnd = 0;
  int32_t Color = 12632256;
  int32_t ColorTo = 12632256;
  int32_t ColorMirror = 12632256;
  int32_t ColorMirrorTo = 12632256;
  int32_t ShadowColor = 0;
  int32_t BorderColor = 0;
};

// Colours of smooth buttons.
struct TBotao {
  int32_t GlowPercentage = 100;
  int32_t FontColor = 16777215;
  int32_t BevelColor = 0;
  int32_t ColorEnabled = 0;
  int32_t ColorDisabled = 12632256;
  int32_t ColorSelected = 12632256;
  int32_t ColorNotSelected = 12632256;
};

// The configuration window's tab background and the buttons on its pages.
struct TPageControl {
  int32_t BackGroundColor = 5460819;
  int32_t BackGroundColorTo = 3815994;
  TBotao Botoes;
};

// The main window's title: one caption per language and the title strip's colours.
struct TTitulo {
  std::string fCaptionPT;
  std::string fCaptionEN;
  std::string fCaptionES;
  TColorSmooth fPanel;
  // The caption of a language code ("PT", "EN", "ES"); any other code gives the Portuguese one.
  const std::string& Caption(std::string_view siglaIdioma) const;
};

struct TLayoutCores {
  TTitulo Titulo;
  TColorSmooth BarraGeral;
  TColorSmooth Janelas;
  TColorSmooth JanelaParam;
  TColorSmooth BarraJanelas;
  TPageControl PageControl;
  TBotao BotoesControlePrincipal;
  TBotao BotoesBarra;
  TBotao BotoesJanela;
  TBotao BotoesAtivacao;
};

// Reads every colour set and the title from the file in one pass; what the file lacks keeps its
// default.
TLayoutCores LerLayoutCores(const ini::IniFile& arquivo);

}  // namespace fumetra::services
