/*
 * Checks how TSelVeic loads the vehicle and test answers from an ini file, converts them, and
 * writes some of them back. The fixture points the object at a temporary folder with SetDir, which
 * has to come before ReadConf or WriteConf; the tests then put raw text in the file, call ReadConf
 * and compare the getters. One object serves all reads within a test, so values kept from an
 * earlier read can be observed. Write tests compare the file's whole text, and the last test calls
 * the conversion functions directly with their boundary values.
 */
#include <gtest/gtest.h>

#include <string>

#include "fs/file_io.h"
#include "selveic/answer_values.h"
#include "selveic/sel_veic.h"
#include "support/temp_tree.h"

using fumetra::domain::TTipoTeste;
using fumetra::normframework::TCategoriaVeiculo;
using fumetra::normframework::TConfDiesel;
using fumetra::normframework::TRefrigeracao;
using fumetra::normframework::TSelVeic;
using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;
namespace answers = fumetra::normframework::answers;

namespace {

// An answers file in a throw-away installation; the folder is given as the plug-in gives it
// (native installation folder, stored tail).
class SelVeicFile : public ::testing::Test {
 protected:
  void SetUp() override { selVeic.SetDir(dir.Path() + "\\data\\personal"); }
  // The same file that SetDir names with backslashes, reached here by a separate path so that the
  // tests can read and write it without going through the class.
  std::string Native() const { return dir / "data/personal/SelVeic.ini"; }
  void Write(const std::string& text) { WriteText(Native(), text); }
  // Replaces the whole file, so keys from an earlier call are gone, while selVeic itself keeps its
  // state between calls.
  void Read(const std::string& text) {
    Write(text);
    selVeic.ReadConf();
  }
  // Keeps the list's order, which the callers compare along with the codes.
  std::vector<uint16_t> FuelCodes() const {
    std::vector<uint16_t> codes;
    for (const auto& fuel : selVeic.Combustiveis().Items()) codes.push_back(fuel.Codigo);
    return codes;
  }

  TempDir dir;
  TSelVeic selVeic;
};

TEST_F(SelVeicFile, SetDirCreatesTheFolderAndNamesTheFile) {
  EXPECT_TRUE(fumetra::fs::DirectoryExists(dir / "data/personal"));
  EXPECT_EQ(selVeic.Dir(), dir.Path() + "\\data\\personal");
  EXPECT_EQ(selVeic.FileName(), dir.Path() + "\\data\\personal\\SelVeic.ini");
}

TEST_F(SelVeicFile, MissingFileSectionsAndKeysGiveTheDefaults) {
  for (const char* text : {"", "[Outra]\r\nTipo=3\r\n", "[Veiculo]\r\n[Teste]\r\n[Combustiveis]\r\n"}) {
    SCOPED_TRACE(text);
    // The empty text is not written, so the first round runs with no file at all. The other rounds
    // have a foreign section, then the right sections without keys.
    if (*text) Write(text);
    selVeic.ReadConf();
    EXPECT_EQ(selVeic.Tipo(), TCategoriaVeiculo::Carro);
    EXPECT_EQ(selVeic.NumEscapamentos(), 1);
    EXPECT_EQ(selVeic.Refrigeracao(), TRefrigeracao::Outros);
    EXPECT_EQ(selVeic.Ano(), 1900u);
    EXPECT_EQ(selVeic.NacImport(), 1u);
    EXPECT_FALSE(selVeic.Catalisador());
    EXPECT_FALSE(selVeic.InjArTurbo());
    EXPECT_EQ(selVeic.Tempos(), 4);
    EXPECT_EQ(selVeic.Placa(), "");
    EXPECT_EQ(selVeic.Proprietario(), "");
    EXPECT_EQ(selVeic.DigitarRotacao(), 1);
    EXPECT_EQ(selVeic.RotacaoPorFaixa(), 0);
    EXPECT_EQ(selVeic.SisAlimentacao(), "");
    EXPECT_EQ(selVeic.TipoTeste(), TTipoTeste::Continuo);
    EXPECT_FALSE(selVeic.ProntoPraTeste());
    // -1 marks an unknown capacity, distinct from a stored 0.
    EXPECT_EQ(selVeic.Cilindradas(), -1);
    EXPECT_EQ(selVeic.CilindradasDesc(), "");
    EXPECT_EQ(selVeic.ConfDiesel().MLMin, 100u);
    EXPECT_EQ(selVeic.ConfDiesel().MLMax, 7000u);
    EXPECT_EQ(selVeic.ConfDiesel().RotCorte, 0u);
    EXPECT_EQ(selVeic.ConfDiesel().OpacMax, 0.0);
    EXPECT_EQ(FuelCodes(), std::vector<uint16_t>{1});
  }
}

TEST_F(SelVeicFile, ReadsEveryAnswerWithTheFilesKeySpellings) {
  // Section and key names are matched without regard to case: [veiculo] and TIPO here are
  // [Veiculo] and Tipo in the other tests. The typed speeds are taken up only because
  // DigitarRotacao and the test type are both 1.
  Read(
      "[veiculo]\r\n"
      "TIPO=2\r\nNumEscapamentos=2\r\nRefrigeracao=0\r\nAno=2011\r\nNacImport=2\r\nCatalisador=1\r\n"
      "inj_ar_turbo=5\r\nNrTempos=2\r\nplaca=ABC1D23\r\nmarca=Marca X\r\nmodelo=\"Modelo Y\"\r\n"
      "proprietario=Ana Lúcia\r\nDigitarRotacao=1\r\nRotCorte_tp=1\r\nalimentacao_desc=Injeção direta\r\n"
      "Cilindradas=1600\r\nCilindradas_Desc=1.6\r\n"
      "MLMin=650\r\nMLMax=900\r\nRotCorte=4500\r\nRCMin=4200\r\nRCMax=4800\r\nOpacMax=1,73\r\n"
      "[Teste]\r\nTipo=1\r\nProntoPraTeste=1\r\n"
      "[Combustiveis]\r\n0=3\r\n1=1\r\n");
  EXPECT_EQ(selVeic.Tipo(), TCategoriaVeiculo::Diesel);
  EXPECT_EQ(selVeic.NumEscapamentos(), 2);
  EXPECT_EQ(selVeic.Refrigeracao(), TRefrigeracao::Ar);
  EXPECT_EQ(selVeic.Ano(), 2011u);
  EXPECT_EQ(selVeic.NacImport(), 2u);
  EXPECT_TRUE(selVeic.Catalisador());
  // The stored 5 also reads as true, so the flag is not limited to 1.
  EXPECT_TRUE(selVeic.InjArTurbo());
  EXPECT_EQ(selVeic.Tempos(), 2);
  EXPECT_EQ(selVeic.Placa(), "ABC1D23");
  EXPECT_EQ(selVeic.Marca(), "Marca X");
  // The quotes around the stored value are stripped.
  EXPECT_EQ(selVeic.Modelo(), "Modelo Y");
  EXPECT_EQ(selVeic.Proprietario(), "Ana Lúcia");
  EXPECT_EQ(selVeic.RotacaoPorFaixa(), 1);
  EXPECT_EQ(selVeic.SisAlimentacao(), "Injeção direta");
  EXPECT_EQ(selVeic.Cilindradas(), 1600);
  EXPECT_EQ(selVeic.CilindradasDesc(), "1.6");
  EXPECT_EQ(selVeic.TipoTeste(), TTipoTeste::Oficial);
  EXPECT_TRUE(selVeic.ProntoPraTeste());
  const TConfDiesel& diesel = selVeic.ConfDiesel();
  EXPECT_EQ(diesel.MLMin, 650u);
  EXPECT_EQ(diesel.MLMax, 900u);
  EXPECT_EQ(diesel.RotCorte, 4500u);
  EXPECT_EQ(diesel.RotCorteMin, 4200u);
  EXPECT_EQ(diesel.RotCorteMax, 4800u);
  EXPECT_EQ(diesel.OpacMax, 1.73);
  // The fuels follow their key numbers, not the size of their codes.
  EXPECT_EQ(FuelCodes(), (std::vector<uint16_t>{3, 1}));
}

// Typed speeds are read only for an official test whose speeds are typed; otherwise the idle
// window is 100 ... 7000 rpm with no cut-off, and the cut-off range keeps what it had.
TEST_F(SelVeicFile, TypedSpeedsOnlyForAnOfficialTestWithTypedSpeeds) {
  const std::string speeds = "MLMin=650\r\nMLMax=900\r\nRotCorte=4500\r\nRCMin=4200\r\nRCMax=4800\r\n";
  Read("[Veiculo]\r\nDigitarRotacao=1\r\n" + speeds + "[Teste]\r\nTipo=1\r\n");
  // A nonzero cut-off range has to be in place first, since the cases below expect 4200 and 4800
  // to be there after each read.
  ASSERT_EQ(selVeic.ConfDiesel().RotCorteMin, 4200u);

  struct Case {
    const char* name;
    const char* digitar;
    const char* tipoTeste;
  };
  // A null pointer leaves the key out of the file instead of writing an empty value.
  const Case notTyped[] = {
      {"continuous test", "1", "0"},
      {"simple test", "1", "2"},
      {"captured speeds", "0", "1"},
      {"typed key missing defaults to typed, test type missing to continuous", nullptr, nullptr},
  };
  for (const Case& c : notTyped) {
    SCOPED_TRACE(c.name);
    std::string text = "[Veiculo]\r\n" + speeds;
    if (c.digitar) text += std::string("DigitarRotacao=") + c.digitar + "\r\n";
    if (c.tipoTeste) text += std::string("[Teste]\r\nTipo=") + c.tipoTeste + "\r\n";
    Read(text);
    EXPECT_EQ(selVeic.ConfDiesel().MLMin, 100u);
    EXPECT_EQ(selVeic.ConfDiesel().MLMax, 7000u);
    EXPECT_EQ(selVeic.ConfDiesel().RotCorte, 0u);
    EXPECT_EQ(selVeic.ConfDiesel().RotCorteMin, 4200u);
    EXPECT_EQ(selVeic.ConfDiesel().RotCorteMax, 4800u);
  }

  // With typed speeds in force a missing key overwrites the old value, so the lower cut-off edge
  // drops from 4200 to 0 instead of being kept.
  Read("[Veiculo]\r\nDigitarRotacao=1\r\nMLMin=700\r\n[Teste]\r\nTipo=1\r\n");
  EXPECT_EQ(selVeic.ConfDiesel().MLMin, 700u);
  EXPECT_EQ(selVeic.ConfDiesel().MLMax, 0u);  // a missing typed key reads as 0
  EXPECT_EQ(selVeic.ConfDiesel().RotCorteMin, 0u);
}

TEST_F(SelVeicFile, TypedValuesThatAreNotNumbersReadAsZero) {
  // Each value fails in its own way: letters, a minus sign, a decimal comma in a whole number,
  // nothing at all, a number beyond 32 bits, and two commas. None is read in part, so 4500,5 gives
  // 0 and not 4500.
  Read(
      "[Veiculo]\r\nDigitarRotacao=1\r\nMLMin=abc\r\nMLMax=-900\r\nRotCorte=4500,5\r\nRCMin=\r\n"
      "RCMax=99999999999\r\nOpacMax=1,2,3\r\n[Teste]\r\nTipo=1\r\n");
  const TConfDiesel& diesel = selVeic.ConfDiesel();
  EXPECT_EQ(diesel.MLMin, 0u);
  EXPECT_EQ(diesel.MLMax, 0u);  // negative: never a huge unsigned speed
  EXPECT_EQ(diesel.RotCorte, 0u);
  EXPECT_EQ(diesel.RotCorteMin, 0u);
  EXPECT_EQ(diesel.RotCorteMax, 0u);
  EXPECT_EQ(diesel.OpacMax, 0.0);
}

TEST_F(SelVeicFile, OpacMaxWithAPointReadsLikeTheSameValueWithAComma) {
  Read("[Veiculo]\r\nOpacMax=2.35\r\n");
  const double withPoint = selVeic.ConfDiesel().OpacMax;
  Read("[Veiculo]\r\nOpacMax=2,35\r\n");
  // EXPECT_EQ compares doubles exactly, so both spellings have to end in the same bits, not merely
  // close values.
  EXPECT_EQ(selVeic.ConfDiesel().OpacMax, withPoint);
  EXPECT_EQ(withPoint, 2.35);
}

TEST_F(SelVeicFile, CapacityCodes) {
  struct Case {
    const char* stored;
    int32_t cilindradas;
  };
  // Stored 1 and 2 are codes, for 0 and 250; the other numbers stand for themselves. Text that is
  // no number gives -1, as a missing key does.
  for (const Case& c : {Case{"1", 0}, Case{"2", 250}, Case{"1600", 1600}, Case{"-1", -1}, Case{"0", 0},
                        Case{"x", -1}}) {
    Read(std::string("[Veiculo]\r\nCilindradas=") + c.stored + "\r\n");
    EXPECT_EQ(selVeic.Cilindradas(), c.cilindradas) << c.stored;
  }
}

TEST_F(SelVeicFile, FuelsUpToTheFirstMissingKey) {
  struct Case {
    const char* section;
    std::vector<uint16_t> codes;
  };
  // Keys are tried from 0 upwards and the first gap ends the list: with 0 and 2 present, key 1 is
  // missing and code 3 is never reached. An empty value still counts as present and adds code 0
  // instead of the default fuel.
  const Case cases[] = {
      {"0=2\r\n2=3\r\n", {2}},
      {"0=2\r\n1=3\r\n2=1\r\n", {2, 3, 1}},
      {"1=3\r\n", {1}},  // no key 0: the default fuel
      {"0=\r\n", {0}},   // a key present with no code
  };
  for (const Case& c : cases) {
    Read(std::string("[Combustiveis]\r\n") + c.section);
    EXPECT_EQ(FuelCodes(), c.codes) << c.section;
  }
  Read("");  // a second read starts the list anew
  EXPECT_EQ(FuelCodes(), std::vector<uint16_t>{1});
}

TEST_F(SelVeicFile, OrdinalsOutsideAnEnumerationStayOutsideIt) {
  // Cut to one byte, 256 would become 0, which is a real cooling type, so values that do not fit
  // become 255. A 7 fits and stays 7, outside the enumeration, so code that switches on these
  // types must handle unknown values. Counts and years have no such marker, and negatives become
  // 0.
  Read("[Veiculo]\r\nTipo=7\r\nRefrigeracao=256\r\nNumEscapamentos=-2\r\nAno=-1\r\n[Teste]\r\nTipo=-1\r\n");
  EXPECT_EQ(static_cast<int>(selVeic.Tipo()), 7);
  EXPECT_EQ(static_cast<int>(selVeic.Refrigeracao()), 255);  // never wraps onto Ar
  EXPECT_EQ(static_cast<int>(selVeic.TipoTeste()), 255);
  EXPECT_EQ(selVeic.NumEscapamentos(), 0);
  EXPECT_EQ(selVeic.Ano(), 0u);
}

// WriteConf replaces the fuels and writes its six vehicle keys; every other line of the file,
// including the station's other answers, comments and line ends, stays as it was.
TEST_F(SelVeicFile, WriteConfTouchesOnlyItsOwnKeys) {
  Write(
      "; answers of the option screens\r\n"
      "[Veiculo]\r\n"
      "Tipo=0\r\nplaca=XYZ9A87\r\nano=1998\r\nMLMin=650\r\nOpacMax=1.5\r\n"
      "[Combustiveis]\r\n0=1\r\n1=2\r\n2=3\r\n"
      "[Teste]\r\nTipo=1\r\nProntoPraTeste=1\r\n");
  selVeic.ReadConf();
  selVeic.SetTipo(TCategoriaVeiculo::Moto);
  selVeic.SetAno(2020);
  selVeic.SetCatalisador(true);
  selVeic.SetNumEscapamentos(2);
  selVeic.SetNacImport(2);
  selVeic.SetInjArTurbo(false);
  fumetra::config::TCombustivel alcool;
  alcool.Codigo = 2;
  // The list loaded by ReadConf holds three fuels; without Clear the new one would be added after
  // them.
  selVeic.Combustiveis().Clear();
  selVeic.Combustiveis().Add(alcool);
  ASSERT_TRUE(selVeic.WriteConf());
  // Existing keys change in place and keep their spelling, as with ano, while missing ones are
  // appended to their section. The fuel section is removed and written again at the end. Left in
  // place, the old keys 1 and 2 would follow the new key 0 and be read as further fuels.
  EXPECT_EQ(ReadText(Native()),
            "; answers of the option screens\r\n"
            "[Veiculo]\r\n"
            "Tipo=1\r\nplaca=XYZ9A87\r\nano=2020\r\nMLMin=650\r\nOpacMax=1.5\r\n"
            "NumEscapamentos=2\r\nCatalisador=1\r\ninj_ar_turbo=0\r\nNacImport=2\r\n"
            "[Teste]\r\nTipo=1\r\nProntoPraTeste=1\r\n"
            "[Combustiveis]\r\n0=2\r\n");

  // A second object shows what the file holds, since the first would still have its values in
  // memory.
  TSelVeic again;
  again.SetDir(selVeic.Dir());
  again.ReadConf();
  EXPECT_EQ(again.Tipo(), TCategoriaVeiculo::Moto);
  EXPECT_EQ(again.Ano(), 2020u);
  EXPECT_EQ(again.Combustiveis().Count(), 1);
  EXPECT_EQ(again.Placa(), "XYZ9A87");
}

TEST_F(SelVeicFile, AFailedWriteLeavesTheFileAsItWas) {
  const std::string before = "[Veiculo]\r\nTipo=0\r\n[Combustiveis]\r\n0=1\r\n1=2\r\n";
  Write(before);
  selVeic.ReadConf();
  selVeic.SetTipo(TCategoriaVeiculo::Moto);
  // The hook lets each step pass except the rename, so the write fails at the point where the new
  // text would replace the old file.
  fumetra::fs::SetWriteFaultHookForTests(
      [](fumetra::fs::WriteStep step, const std::string&) { return step != fumetra::fs::WriteStep::Rename; });
  const bool written = selVeic.WriteConf();
  // Cleared before the checks, because the hook stays installed beyond this object and would make
  // later writes fail too.
  fumetra::fs::SetWriteFaultHookForTests(nullptr);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadText(Native()), before);  // neither the fuels erased nor the type half-written
}

TEST(SelVeicSingleton, GIIsOneInstance) { EXPECT_EQ(&TSelVeic::GI(), &TSelVeic::GI()); }

// Out-of-range numbers saturate instead of wrapping: as a 16-bit value 70000 would become 4464,
// but Word gives 65535. Negatives become 0 in Word and Cardinal but 255 in Ordinal, where 0 would
// be a valid choice.
TEST(AnswerValues, Conversions) {
  EXPECT_EQ(answers::Ordinal(0), 0);
  EXPECT_EQ(answers::Ordinal(255), 255);
  EXPECT_EQ(answers::Ordinal(256), 255);
  EXPECT_EQ(answers::Ordinal(-1), 255);
  EXPECT_EQ(answers::Word(70000), 65535);
  EXPECT_EQ(answers::Word(-3), 0);
  EXPECT_EQ(answers::Cardinal(-3), 0u);
  EXPECT_EQ(answers::Cardinal(2147483647), 2147483647u);
  struct Speed {
    const char* text;
    uint32_t rpm;
  };
  // Spaces around the digits are accepted, but a point or an exponent makes the whole text 0, so
  // 7.000 is never taken as 7 or 7000.
  for (const Speed& s : {Speed{"4500", 4500}, Speed{" 750 ", 750}, Speed{"-1", 0}, Speed{"7.000", 0}, Speed{"", 0},
                         Speed{"1e3", 0}}) {
    EXPECT_EQ(answers::RotacaoDigitada(s.text), s.rpm) << s.text;
  }
  struct Opacity {
    const char* text;
    double value;
  };
  // One point or one comma serves as decimal mark; both together are refused. The sign is kept,
  // and a value too large for a double gives 0 instead of infinity.
  for (const Opacity& o : {Opacity{"1.5", 1.5}, Opacity{"1,5", 1.5}, Opacity{"-0.5", -0.5}, Opacity{"abc", 0},
                           Opacity{"1.000,5", 0}, Opacity{"1e999", 0}}) {
    EXPECT_EQ(answers::OpacidadeDigitada(o.text), o.value) << o.text;
  }
}

}  // namespace
