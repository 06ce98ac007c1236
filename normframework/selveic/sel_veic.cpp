/*
 * Loads the operator's answers from the vehicle answers file into one shared object and writes
 * part of them back. SetDir has to come first, because ReadConf and WriteConf both resolve the
 * file name it builds. ReadConf takes one document from the file and converts its values through
 * the answers helpers. The key object returned by Chaves() handles the generation's own keys in
 * both directions.
 */
#include "selveic/sel_veic.h"

#include "config/ini_values.h"
#include "fs/file_io.h"
#include "ini/ini_file.h"
#include "numbers/number_format.h"
#include "paths/path_resolver.h"
#include "selveic/answer_values.h"

namespace fumetra::normframework {
namespace {

constexpr const char* kVeiculo = "Veiculo";
constexpr const char* kTeste = "Teste";
constexpr const char* kCombustiveis = "Combustiveis";

// Speeds used while they are not typed by the operator: the whole idle range, no cut-off.
constexpr uint32_t kMLMinCapturada = 100;
constexpr uint32_t kMLMaxCapturada = 7000;

}  // namespace

// SetChaves keeps only an address, so the key object must outlive its use here.
const TChavesSelVeic& TSelVeic::Chaves() const { return fChaves ? *fChaves : ChavesSelVeicAtual(); }

TSelVeic& TSelVeic::GI() {
  static TSelVeic instance;
  return instance;
}

void TSelVeic::SetDir(const std::string& dir) {
  fDir = dir;
  fs::CreateDirectories(paths::Resolve(dir));
  // The name is kept unresolved; reading and writing pass it through paths::Resolve each time.
  fFileName = dir + "\\SelVeic.ini";
}

void TSelVeic::ReadConf() {
  using config::LerBooleano;
  using config::LerInteiro;
  using config::LerTexto;
  const ini::IniDocument file = ini::IniFile(paths::Resolve(fFileName)).ReadDocument();

  // The cast does not check for a known category: 9 stays 9 and 300 becomes 255, so a switch on
  // the type needs a default branch.
  fTipo = static_cast<TCategoriaVeiculo>(answers::Ordinal(LerInteiro(file, kVeiculo, "Tipo", 0)));
  fNumEscapamentos = answers::Word(LerInteiro(file, kVeiculo, "NumEscapamentos", 1));
  fRefrigeracao = static_cast<TRefrigeracao>(answers::Ordinal(LerInteiro(file, kVeiculo, "Refrigeracao", 1)));
  fAno = answers::Cardinal(LerInteiro(file, kVeiculo, "Ano", 1900));
  // Keys the generation does not have read as nothing.
  fNacImport = 0;
  fCatalisador = false;
  fInjArTurbo = false;
  // Must follow the three resets above, which would otherwise wipe what the key object sets.
  Chaves().LeChavesVeiculo(file, *this);
  fTempos = answers::Word(LerInteiro(file, kVeiculo, "NrTempos", 4));
  fPlaca = LerTexto(file, kVeiculo, "placa", "");
  fMarca = LerTexto(file, kVeiculo, "marca", "");
  fModelo = LerTexto(file, kVeiculo, "modelo", "");
  fProprietario = LerTexto(file, kVeiculo, "proprietario", "");
  fDigitarRotacao = LerInteiro(file, kVeiculo, "DigitarRotacao", 1);
  fRotacaoPorFaixa = LerInteiro(file, kVeiculo, "RotCorte_tp", 0);
  fSisAlimentacao = LerTexto(file, kVeiculo, "alimentacao_desc", "");
  fTipoTeste = static_cast<domain::TTipoTeste>(answers::Ordinal(LerInteiro(file, kTeste, "Tipo", 0)));
  fCilindradas = answers::Cilindradas(LerInteiro(file, kVeiculo, "Cilindradas", -1));
  fCilindradasDesc = LerTexto(file, kVeiculo, "Cilindradas_Desc", "");

  // Both conditions use fields read earlier in this method, so those reads must stay above. In a
  // test that is not official, typed speeds in the file are ignored and the idle window is 100 to
  // 7000.
  if (fDigitarRotacao == 1 && fTipoTeste == domain::TTipoTeste::Oficial) {
    auto typed = [&](const char* key) { return answers::RotacaoDigitada(LerTexto(file, kVeiculo, key, "0")); };
    fConfDiesel.MLMin = typed("MLMin");
    fConfDiesel.MLMax = typed("MLMax");
    fConfDiesel.RotCorte = typed("RotCorte");
    fConfDiesel.RotCorteMin = typed("RCMin");
    fConfDiesel.RotCorteMax = typed("RCMax");
  } else {
    fConfDiesel.MLMin = kMLMinCapturada;
    fConfDiesel.MLMax = kMLMaxCapturada;
    fConfDiesel.RotCorte = 0;  // the cut-off range keeps what an earlier read gave it
  }
  fConfDiesel.OpacMax = answers::OpacidadeDigitada(LerTexto(file, kVeiculo, "OpacMax", "0"));
  fProntoPraTeste = LerBooleano(file, kTeste, "ProntoPraTeste", false);

  // The instance is reused between reads, so without clearing, the fuels of the previous answer
  // would pile up.
  fCombustiveis.Clear();
  for (int32_t key = 0;; ++key) {
    const auto codigo = file.Value(kCombustiveis, numbers::FormatInt(key));
    // The first missing number ends the list: with keys 0, 1 and 3, two fuels are read and key 3
    // is ignored.
    if (!codigo) break;
    // A code that does not parse still adds a fuel, with code 0, so the fallback for an empty list
    // is not used then.
    fCombustiveis.Add(answers::CombustivelDoCodigo(answers::Word(numbers::ParseInt32Or(*codigo, 0))));
  }
  if (fCombustiveis.Empty()) Chaves().CompletaCombustiveis(fCombustiveis);
}

bool TSelVeic::WriteConf() const {
  return ini::IniFile(paths::Resolve(fFileName)).Edit([&](ini::IniDocument& file) {
    // Erased before the new list is written: if three fuels shrink to one, the old keys 1 and 2
    // would otherwise be read back.
    file.EraseSection(kCombustiveis);
    file.SetValue(kVeiculo, "Tipo", numbers::FormatInt(static_cast<uint8_t>(fTipo)));
    file.SetValue(kVeiculo, "NumEscapamentos", numbers::FormatInt(fNumEscapamentos));
    file.SetValue(kVeiculo, "Ano", numbers::FormatInt(fAno));
    Chaves().GravaChavesVeiculo(file, *this);
    for (int i = 0; i < fCombustiveis.Count(); ++i) {
      // Numbering from 0 without gaps is what the loop in ReadConf relies on.
      file.SetValue(kCombustiveis, numbers::FormatInt(i), numbers::FormatInt(fCombustiveis.Comb(i)->Codigo));
    }
    return true;
  });
}

}  // namespace fumetra::normframework
