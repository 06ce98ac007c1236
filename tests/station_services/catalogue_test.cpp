/*
 * Checks how a message key becomes the text shown to the operator. A form looks a key up in the
 * three-language catalogue first and in data/conf/msgs.ini after that, while a translator serves
 * one window and follows the process-wide dispatcher. The dispatcher's language is shared state:
 * creating a form or calling SetIdioma on it changes what later lookups return. The last two tests
 * cover button captions and language codes, which work on their own values and so need no fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "messages/button_captions.h"
#include "messages/language_form.h"
#include "messages/station_catalogue.h"
#include "support/temp_tree.h"

namespace {

using namespace fumetra::services;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

// Every test leaves the process-wide dispatcher in the default language.
class Catalogue : public ::testing::Test {
 protected:
  // A language left over from one test would otherwise be the starting language of the translators
  // built in the next.
  void TearDown() override { Dispatcher().SetIdioma("Português"); }
};

struct KeyCase {
  const char* chave;
  const char* idioma;
  std::string esperado;
};

TEST_F(Catalogue, GetMsgGivesTheKeysTextInTheCurrentLanguageWithBreaksAsCR) {
  // The comparison is exact, so leading \r, double spaces and the space before a \r are part of
  // the expected text. Changing a catalogue text means changing its row here too.
  const KeyCase cases[] = {
      {"1501", "English", "No Serial Porta available"},
      {"1501", "Português", "Porta serial não disponível"},
      {"btnParar", "Español", "Pariar"},
      {"msgAutoZeroOk", "English", "Autozero performed sucessfully"},
      {"msgCalOk", "English", "\rSuccessfully performed calibration!"},
      {"msgO2Ok", "Español", "Sensor de O2 instalado com sucesso."},
      {"111", "Español", "Error en la transmisión de datos ...\rApague y encienda el dispositivo y vuelva a intentarlo."},
      {"msgInfoCalibração", "Português",
       "Mantenha a sonda fora do escapamento.\rLimpe todas as lentes, coloque somente as \rlentes de proteção e "
       "prossiga com o  filtro \rde referência(lente de calibração) fora do \requipamento."},
      {"abrSegundos", "English", "sec"},
      {"102", "English", "Zero division not allowed"},
  };
  TempDir dir;
  std::string configurado;
  // The lambda captures configurado by reference, so the form sees each later assignment without
  // being rebuilt.
  TfrmIdioma form(dir.Path(), [&] { return configurado; });
  for (const KeyCase& c : cases) {
    configurado = c.idioma;
    // One form serves all the rows, so each FormCreate has to switch the catalogue away from the
    // language of the row before, as from English to Português for key 1501.
    form.FormCreate(c.idioma);
    EXPECT_EQ(form.GetMsg(c.chave), c.esperado) << c.chave << " in " << c.idioma;
  }
}

TEST_F(Catalogue, HoldsEveryKeyWithThreeTexts) {
  const TCatalogo& catalogo = CatalogoEstacao();
  // Pins the size of the catalogue: adding or removing a key has to change this number.
  EXPECT_EQ(catalogo.Tamanho(), 55u);
  for (const char* key : {"msgAtualXEncontradoK7", "msgBackup", "msgMsgInicial", "msgRetireSonda", "titNovoO2",
                          "strConfirmacao", "101", "112", "1401", "1402"}) {
    for (int idioma = 0; idioma < 3; ++idioma) {
      const auto text = catalogo.Texto(key, idioma);
      // ASSERT rather than EXPECT, because the next line dereferences the optional.
      ASSERT_TRUE(text.has_value()) << key;
      EXPECT_FALSE(text->empty()) << key;
    }
  }
}

TEST_F(Catalogue, EmptyTextFallsBackToPortuguese) {
  // Texts stand in the order Portuguese, English, Spanish. The English one is empty here, so index
  // 1 yields the text at index 0, "Título".
  const TCatalogo catalogo{{"lblTitulo", {"Título", "", "Título ES"}}};
  EXPECT_EQ(catalogo.Texto("lblTitulo", IndiceIdioma("English")), "Título");
  EXPECT_EQ(catalogo.Texto("lblTitulo", IndiceIdioma("Español")), "Título ES");
  // An unknown key gives no value rather than an empty string, so a caller can tell it from a key
  // with a text.
  EXPECT_FALSE(catalogo.Texto("semChave", 0).has_value());
}

TEST_F(Catalogue, MsgsIniServesKeysTheCatalogueLacksAsStored) {
  TempDir dir;
  WriteText(dir / "data/conf/msgs.ini",
            "[msgNotDigitarRPM]\r\nDescricaoPT=A rotação¤é captada\r\nDescricaoEN=Captured¤by the instrument\r\n"
            "[1501]\r\nDescricaoEN=never used: the catalogue has this key\r\n");
  std::string configurado = "English";
  TfrmIdioma form(dir.Path(), [&] { return configurado; });
  form.FormCreate(configurado);
  // Text from msgs.ini keeps its ¤, whereas TraduzTexto turns that sign into \r.
  EXPECT_EQ(form.GetMsg("msgNotDigitarRPM"), "Captured¤by the instrument");
  // Section names in msgs.ini match without regard to case.
  EXPECT_EQ(form.GetMsg("MSGNOTDIGITARRPM"), "Captured¤by the instrument");
  // The catalogue wins over the [1501] section written above.
  EXPECT_EQ(form.GetMsg("1501"), "No Serial Porta available");
  EXPECT_EQ(form.GetMsg("chaveInexistente"), "");
  configurado = "Español";  // no DescricaoES
  form.FormCreate(configurado);
  // A missing column gives an empty string. The fallback to Portuguese applies to empty catalogue
  // texts, not to msgs.ini.
  EXPECT_EQ(form.GetMsg("msgNotDigitarRPM"), "");
  // A language name the configuration does not know reads the Portuguese column of msgs.ini and
  // leaves the catalogue in its current language.
  configurado = "english";
  form.FormCreate(configurado);
  EXPECT_EQ(form.GetMsg("msgNotDigitarRPM"), "A rotação¤é captada");
  EXPECT_EQ(form.GetMsg("1501"), "Puerta serial no disponible");
}

TEST_F(Catalogue, MsgsIniFollowsTheLanguageTheConfigurationHoldsAtEachLookup) {
  TempDir dir;
  WriteText(dir / "data/conf/msgs.ini", "[msgSoNoIni]\r\nDescricaoPT=Texto\r\nDescricaoES=Texto ES\r\n");
  std::string configurado = "Português";
  TfrmIdioma form(dir.Path(), [&] { return configurado; });
  form.FormCreate(configurado);
  EXPECT_EQ(form.GetMsg("msgSoNoIni"), "Texto");
  // A language changed later (the configuration window's Ok) applies to the next lookup, while
  // the form was created with the language of start-up.
  configurado = "Español";
  // FormCreate is not called again, so the new language can reach the form only through the
  // lambda.
  EXPECT_EQ(form.GetMsg("msgSoNoIni"), "Texto ES");
}

TEST_F(Catalogue, TraduzTextoGivesKeysTextOrTheTextItself) {
  TTradutor tradutor(CatalogoEstacao());
  Dispatcher().SetIdioma("English");
  EXPECT_EQ(TraduzTexto(&tradutor, "titPurga"), "Purge");
  EXPECT_EQ(TraduzTexto(&tradutor, "msgConecteGarrafa"), "\rConnect the gas bottle and adjust the\rflow to the nominal value.");
  // Text that is no key passes through, but its ¤ still becomes \r.
  EXPECT_EQ(TraduzTexto(&tradutor, "Texto pronto¤segunda linha"), "Texto pronto\rsegunda linha");
  // Without a translator there is nothing to look up, and the key itself comes back.
  EXPECT_EQ(TraduzTexto(nullptr, "titPurga"), "titPurga");
}

TEST_F(Catalogue, OneSwitchRetranslatesEveryOpenWindow) {
  TTradutor primeira(CatalogoEstacao());
  // Held by pointer so that the test can destroy this translator while the other one lives on.
  auto segunda = std::make_unique<TTradutor>(CatalogoEstacao());
  int primeiraAlterada = 0, segundaAlterada = 0;
  primeira.SetOnIdiomaAlterado([&] { ++primeiraAlterada; });
  segunda->SetOnIdiomaAlterado([&] { ++segundaAlterada; });

  Dispatcher().SetIdioma("Español");
  EXPECT_EQ(primeira.Idioma(), "Español");
  EXPECT_EQ(segunda->Idioma(), "Español");
  EXPECT_EQ(primeiraAlterada, 1);
  EXPECT_EQ(segundaAlterada, 1);

  // The switch that follows must not reach the destroyed translator, while primeira still has to
  // be notified.
  segunda.reset();  // a closed window is no longer switched
  Dispatcher().SetIdioma("English");
  EXPECT_EQ(primeiraAlterada, 2);

  // Names match by exact case. An unknown one must not fire the callback either, so the count
  // stays at 2.
  Dispatcher().SetIdioma("english");  // no such language: nothing changes
  EXPECT_EQ(primeira.Idioma(), "English");
  EXPECT_EQ(primeiraAlterada, 2);

  TTradutor nova(CatalogoEstacao());  // a window opened later starts in the current language
  EXPECT_EQ(nova.Idioma(), "English");
}

TEST(ButtonCaptions, ByLanguageNameOrCodeAndUnchangedForOtherValues) {
  TMensagens mensagens;
  EXPECT_TRUE(mensagens.Legendas().Vazias());
  // A fresh object has no captions, and an unknown name does not load a default set.
  mensagens.SetIdioma("english");
  EXPECT_TRUE(mensagens.Legendas().Vazias());
  mensagens.SetIdioma("ES");
  EXPECT_EQ(mensagens.Legendas().sim, "&Sí");
  EXPECT_EQ(mensagens.Legendas().tentarNovamente, "&Vuelva a Intentar");
  mensagens.SetIdioma("English");
  EXPECT_EQ(mensagens.Legendas().nao, "&No");
  EXPECT_EQ(mensagens.Legendas().ok, "&OK");
  // The unknown name is stored and reported by Idioma(), yet the captions stay those of English,
  // the last language recognised.
  mensagens.SetIdioma("Klingon");
  EXPECT_EQ(mensagens.Idioma(), "Klingon");
  EXPECT_EQ(mensagens.Legendas().cancelar, "&Cancel");
  mensagens.SetIdioma("Português");
  EXPECT_EQ(mensagens.Legendas().nao, "&Não");
  EXPECT_EQ(mensagens.Legendas().tentarNovamente, "&Tentar Novamente");
}

TEST(LanguageCode, FromTheConfiguredName) {
  EXPECT_EQ(SiglaDoIdioma("Português"), "PT");
  EXPECT_EQ(SiglaDoIdioma("English"), "EN");
  EXPECT_EQ(SiglaDoIdioma("Español"), "ES");
  // Unlike the captions, which accept "ES" as well, this takes exact names, and whatever it
  // doesn't recognise, the empty string included, becomes PT.
  EXPECT_EQ(SiglaDoIdioma("english"), "PT");
  EXPECT_EQ(SiglaDoIdioma(""), "PT");
}

}  // namespace
