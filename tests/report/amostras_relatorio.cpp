/*
 * Writes one invented stored test per sample into an installation's result store and notes, while
 * writing, what its printed sheet has to show. GravaAmostra settles the code and the folder, saves
 * the general record and its index entry, then calls GravaLeituras and GravaInformacoes to add the
 * readings, information and inspection files to that folder. The three share one TTesteGravado:
 * pasta, cod and oficial must be set before the two helpers run, while valores and textos grow
 * with each shown field. Packets start from the stage's empty templates, so a field name used here
 * has to exist there.
 */
#include "amostras_relatorio.h"

#include <set>

#include "datapacket/data_packet.h"
#include "datapacket/packet_writer.h"
#include "fs/file_io.h"
#include "ini/ini_file.h"
#include "numbers/number_format.h"
#include "paths/path_resolver.h"
#include "report/pasta_relatorio.h"
#include "report_fixture.h"

namespace fumetra::testing {
namespace {

using datapacket::DataPacket;
namespace rel = services::relatorio;

// Stored by official tests only, one answer per row of inspecao.xml, and each answer is then
// expected whole on the sheet.
const std::vector<std::string> kInspecao = {"Pneus em bom estado", "Sem vazamento no sistema de escapamento",
                                            "Tampa do bocal de óleo presente", "Filtro de ar sem obstrução"};

// The answer reaches beyond the test type: an official test keeps its code (others are stored
// under 0), has a result and inspection rows, and its opacity readings carry timing.
bool Oficial(TTipoAmostra tipo) {
  return tipo == TTipoAmostra::CarroOficial || tipo == TTipoAmostra::MotoOficial ||
         tipo == TTipoAmostra::DieselOficial;
}

// Selects the opacity readings template and the "Opa" instrument; a type left out here is written
// as a gas test.
bool Opacidade(TTipoAmostra tipo) {
  return tipo == TTipoAmostra::DieselOficial || tipo == TTipoAmostra::OpacidadeContinuo ||
         tipo == TTipoAmostra::OpacidadeSimples;
}

// The last return takes whatever the two checks above let through, today GasesContinuo and
// OpacidadeContinuo; a new sample type would also be stored as a continuous test unless it is
// added above.
int64_t TipoTeste(TTipoAmostra tipo) {
  if (Oficial(tipo)) return rel::kTesteOficial;
  if (tipo == TTipoAmostra::GasesSimples || tipo == TTipoAmostra::OpacidadeSimples) return rel::kTesteSimples;
  return rel::kTesteContinuo;
}

// Sets a reading's field and notes what the sheet shows for it; a value of 0 shows as a dash.
class TLeituraGravada {
 public:
  // Keeps references to the packet and to the test record, so both must outlive this object, and
  // the row must already have been appended.
  TLeituraGravada(DataPacket& leituras, size_t linha, TTesteGravado& teste) : l_(leituras), r_(linha), t_(teste) {}
  // With `mostrado` false the value is still stored, it is just not expected on the sheet. Only an
  // exact 0 becomes the dash; 0.001 would be noted as a formatted number.
  void Real(const std::string& campo, double valor, bool mostrado = true) {
    l_.SetReal(r_, l_.FieldIndex(campo), valor);
    Mostra(valor == 0 ? "—" : numbers::FormatFixed(valor, 2), mostrado);
  }
  // Whole numbers in a real field (speeds and temperatures of the opacity readings).
  void Inteiro(const std::string& campo, int64_t valor, bool mostrado = true) {
    // The field's kind in the template decides how the number is stored, so callers need not know
    // whether a speed is an integer or a real field. The expected text has no decimals either way,
    // and unlike Real a 0 is noted as a number.
    if (datapacket::IsIntegerKind(l_.Fields()[l_.FieldIndex(campo)].kind)) {
      l_.SetInteger(r_, l_.FieldIndex(campo), valor);
    } else {
      l_.SetReal(r_, l_.FieldIndex(campo), static_cast<double>(valor));
    }
    Mostra(numbers::FormatInt(valor), mostrado);
  }

 private:
  void Mostra(const std::string& texto, bool mostrado) {
    // Repeated texts are kept, so the list has one entry per shown value and not per distinct
    // text.
    if (mostrado) t_.valores.push_back(texto);
  }
  DataPacket& l_;
  size_t r_;
  TTesteGravado& t_;
};

// One gas reading: the idle sample, the accelerated one for a car, the idle table's limits.
void LeituraGases(TLeituraGravada& l, const TAmostra& amostra, int r, bool acelerada) {
  // Base values of one phase. The prefix is joined with a common suffix to name the field, so
  // "ml_" and "hc" give ml_hc.
  struct Fase {
    const char* prefixo;
    int rpm, temp;
    double hc, co, co2, o2, nox, hcc, coc, dil, fdil, lambda;
  };
  // The two phases differ in each of these values, so a sheet that prints one phase in the other's
  // column is noticed.
  const Fase ml{"ml_", 812, 88, 123.45, 0.37, 14.61, 0.42, 85.12, 383.17, 0.41, 15.02, 1.02, 1.01};
  const Fase ma{"ma_", 2514, 91, 98.76, 0.29, 14.83, 0.51, 143.27, 301.44, 0.33, 15.14, 1.08, 0.97};
  for (const Fase* f : {&ml, &ma}) {
    // Motorcycles and free gas tests have no accelerated sample; their ma_ fields stay null
    // instead of becoming 0, which would be expected as a dash.
    if (f == &ma && !acelerada) continue;
    const std::string p = f->prefixo;
    // The reading's index shifts the values so that a car's two exhausts can be told apart: for r
    // = 1 the idle speed goes from 812 to 813, HC from 123.45 to 133.45 and CO from 0.37 to 0.39.
    l.Inteiro(p + "rpm", f->rpm + r);
    l.Inteiro(p + "rpm_min_lido", 781 + r);  // the same lowest and highest speed for both phases
    l.Inteiro(p + "rpm_max_lido", 2633 + r);
    l.Inteiro(p + "temp", f->temp + r);
    l.Real(p + "hc", f->hc + 10 * r);
    l.Real(p + "co", f->co + 0.02 * r);
    l.Real(p + "co2", f->co2 + 0.1 * r);
    l.Real(p + "o2", f->o2 + 0.02 * r);
    l.Real(p + "nox", f->nox + 10 * r);
    l.Real(p + "hcc", f->hcc + 10 * r);
    l.Real(p + "coc", f->coc + 0.02 * r);
    l.Real(p + "dil", f->dil + 0.1 * r);
    l.Real(p + "fdil", f->fdil + 0.04 * r);
    // Older generations leave lambda null, so nothing is noted for it.
    if (amostra.geracaoNova) l.Real(p + "lambda", f->lambda + 0.03 * r);
  }
  // Unchecked limits are 0. A free test shows the limits it stored as well. A regulation that
  // does not judge the vehicle's dilution shows no dilution limit.
  const bool diluicao = amostra.categoria.find("no_dil") == std::string::npos;
  l.Real("fdil_lim", 2.5);
  // The 0 is stored in either case; when the category contains "no_dil", only the expected dash is
  // dropped.
  l.Real("dil_lim", 0, diluicao);
  // The two generations get different limits (100 and 0.3 against 700 and 0.5), so a limit taken
  // from the wrong one shows up on the sheet.
  l.Real("hcc_lim", amostra.geracaoNova ? 100 : 700);
  l.Real("coc_lim", amostra.geracaoNova ? 0.3 : 0.5);
  l.Real("hc_lim", 0);
  l.Real("co_lim", 0);
  l.Real("o2_lim", 0);
  // The range limits and the lambda limit stay null for older generations. For a "no_dil" category
  // the minimum of 6 is stored but not expected.
  if (amostra.geracaoNova) {
    l.Real("dil_lim_min", 6, diluicao);
    l.Real("dil_lim_max", 0, diluicao);
    l.Real("nox_lim_min", 0);
    l.Real("nox_lim_max", 0);
    l.Real("lambda_lim", 1.03);
  }
}

// One opacity reading of `picos` accelerations whose peaks never agree.
void LeituraOpacidade(TLeituraGravada& l, int picos, bool oficial) {
  // Odd peaks lie near 3 and even ones near 1.2: 3.02, 1.25, 3.04, 1.27 and so on. Neighbours are
  // therefore 1.77 or 1.79 apart, well over the variation limit of 0.5 set below.
  for (int n = 1; n <= picos; ++n) {
    const std::string i = std::to_string(n);
    l.Real("opac_" + i, (n % 2 ? 3.01 : 1.23) + 0.01 * n);
    // A free test keeps only its latest sample, with no timing.
    if (oficial) {
      // The numbers follow the peak: the first gets 1.60, 3107 and 2903, the second 1.70, 3114 and
      // 2906, so swapped columns or rows do not pass.
      l.Real("acel_" + i, 1.5 + 0.1 * n);
      l.Inteiro("rpm_max_" + i, 3100 + 7 * n);
      l.Inteiro("rpm_min_" + i, 2900 + 3 * n);
    }
    l.Inteiro("temp_" + i, 80 + n);
  }
  l.Inteiro("ml_min", 650);
  l.Inteiro("ml_max", 900);
  l.Inteiro("rc_min", 2800);
  l.Inteiro("rc_max", 3200);
  l.Real("opac_lim", 1.5);
  // A free test stores these two limits as well, but its sheet is not expected to print them.
  l.Real("var_lim", 0.5, oficial);
  l.Real("acel_lim", 2, oficial);
  if (oficial) {
    // Constants, not results worked out from the peaks; they do not follow a change made in the
    // loop above.
    l.Real("opac_media", 2.21);
    l.Real("var_obtida", 1.77);
  }
}

// Takes the number of peaks from the regulation's own diesel limits, with 10 as the fallback. The
// readings template needs numbered fields up to that count, because the loop in LeituraOpacidade
// writes opac_1 to opac_N.
int PicosMaximos(const std::string& instalacao, const TAmostra& amostra) {
  const ini::IniFile limites(paths::ResolveIn(instalacao, "\\data\\Normas\\" + amostra.norma + "\\Diesel\\Limites_Geral.ini"));
  return limites.ReadInteger("EnsaioOpac", "QtdMedicoesMax", 10);
}

void GravaLeituras(const std::string& instalacao, const TAmostra& amostra, TTesteGravado& teste) {
  const bool opacidade = Opacidade(amostra.tipo);
  DataPacket leituras = ModeloVazio(opacidade ? "leituras_opa.xml" : "leituras_k7.xml");
  // Has to agree with the qtd_escap that GravaAmostra stores: one row per exhaust, two for an
  // official car.
  const int quantas = amostra.tipo == TTipoAmostra::CarroOficial ? 2 : 1;
  for (int r = 0; r < quantas; ++r) {
    const size_t linha = leituras.AppendRow();
    // Links the reading to its general record; for a free test this is 0 in both.
    leituras.SetInteger(linha, leituras.FieldIndex("cod"), teste.cod);
    TLeituraGravada l(leituras, linha, teste);
    if (teste.oficial) {
      // Exhausts are numbered from 1, so row 0 is exhaust 1. The first fails and the second
      // passes, which leaves the overall "Reprovado" of the general record true for one exhaust as
      // well as for two.
      leituras.SetInteger(linha, leituras.FieldIndex("escap"), r + 1);
      leituras.SetText(linha, leituras.FieldIndex("resultado"), r == 0 ? "Reprovado" : "Aprovado");
      if (!opacidade) leituras.SetText(linha, leituras.FieldIndex("combust"), "Gasolina");
    }
    if (opacidade) {
      // An official diesel test fills as many peaks as its regulation allows; a free one has a
      // single sample.
      LeituraOpacidade(l, amostra.tipo == TTipoAmostra::DieselOficial ? PicosMaximos(instalacao, amostra) : 1,
                       teste.oficial);
    } else {
      LeituraGases(l, amostra, r, amostra.tipo == TTipoAmostra::CarroOficial);
    }
  }
  // Comes after the loop because the integrity code is made from the saved file, which must
  // already hold the rows.
  GravaComCK(leituras, teste.pasta + "\\leituras.xml", teste.cod);
}

void GravaInformacoes(TTesteGravado& teste) {
  DataPacket info = ModeloVazio("info.xml");
  const size_t n = info.AppendRow();
  info.SetInteger(n, info.FieldIndex("cod"), teste.cod);
  info.SetText(n, info.FieldIndex("softversion"), "2.15");
  info.SetText(n, info.FieldIndex("alimentacao"), "Injeção eletrônica multiponto");
  // One field holds two lines. They are expected as separate texts below, since the line break
  // itself cannot be looked for on the sheet.
  info.SetText(n, info.FieldIndex("info"), "Rotação digitada pelo operador\r\nReprovado por gases\r\n");
  GravaComCK(info, teste.pasta + "\\info.xml", teste.cod);
  teste.textos.insert(teste.textos.end(), {"Injeção eletrônica multiponto", "Rotação digitada pelo operador",
                                           "Reprovado por gases", "2.15"});

  DataPacket inspecao = ModeloVazio("inspecao.xml");
  if (teste.oficial) {
    for (const std::string& resposta : kInspecao) {
      const size_t r = inspecao.AppendRow();
      inspecao.SetInteger(r, inspecao.FieldIndex("cod"), teste.cod);
      inspecao.SetText(r, inspecao.FieldIndex("desc"), resposta);
      teste.textos.push_back(resposta);
    }
  }
  // A free test gets this file too, with no rows. It is saved without an integrity code, unlike
  // the other records of the folder.
  datapacket::SaveDataPacket(inspecao, teste.pasta + "\\inspecao.xml");
}

}  // namespace

// Googletest finds this function through the argument's namespace, so it must stay in the one that
// declares TAmostra.
void PrintTo(const TAmostra& amostra, std::ostream* saida) { *saida << amostra.nome; }

// Seven regulations give three samples each and three of them two diesel samples more, 27 in all;
// the six special cases at the end make 33. The names must stay distinct because the copied PDFs
// are named after them.
std::vector<TAmostra> Amostras() {
  std::vector<TAmostra> amostras;
  const std::set<std::string> novas = {"Cendoro", "Arvelo"};
  // Regulations with diesel samples; the official one reads its peak count from the regulation's
  // Diesel folder.
  const std::set<std::string> diesel = {"Cendoro", "Bracela", "Dumeli"};
  for (const std::string norma : {"Arvelo", "Bracela", "Cendoro", "Dumeli", "Esparo", "Fiorane", "Galvio"}) {
    const bool nova = novas.count(norma) > 0;
    amostras.push_back({norma + "_carro", norma, "Carro", TTipoAmostra::CarroOficial, nova});
    amostras.push_back({norma + "_moto", norma, "Moto", TTipoAmostra::MotoOficial, nova});
    amostras.push_back({norma + "_continuo_carro", norma, "Carro", TTipoAmostra::GasesContinuo, nova});
    if (diesel.count(norma)) {
      amostras.push_back({norma + "_diesel", norma, "Diesel", TTipoAmostra::DieselOficial, nova});
      amostras.push_back({norma + "_continuo_diesel", norma, "Diesel", TTipoAmostra::OpacidadeContinuo, nova});
    }
  }
  // A template folder one level below Carro. Its name contains "no_dil", the mark LeituraGases
  // looks for to leave the dilution limits out of the expected values.
  amostras.push_back({"Arvelo_carro_turbo", "Arvelo", "Carro\\modelo_rel_no_dil", TTipoAmostra::CarroOficial, true});
  amostras.push_back({"Cendoro_continuo_utilitario", "Cendoro", "Utilitario", TTipoAmostra::GasesContinuo, true});
  amostras.push_back({"Cendoro_continuo_caminhao", "Cendoro", "Caminhao", TTipoAmostra::GasesContinuo, true});
  amostras.push_back({"Cendoro_carro_comentario_longo", "Cendoro", "Carro", TTipoAmostra::CarroOficial, true, true});
  amostras.push_back({"simples_gases", "Cendoro", "Carro", TTipoAmostra::GasesSimples, true});
  amostras.push_back({"simples_opacidade", "Cendoro", "Diesel", TTipoAmostra::OpacidadeSimples, true});
  return amostras;
}

TTesteGravado GravaAmostra(const std::string& instalacao, const TAmostra& amostra, int64_t cod) {
  TTesteGravado teste;
  teste.oficial = Oficial(amostra.tipo);
  // Free tests are stored under code 0 whatever `cod` is; the parameter then only makes the plate
  // differ.
  teste.cod = teste.oficial ? cod : 0;
  const int64_t tipoTeste = TipoTeste(amostra.tipo);
  const std::string resultados = instalacao + "\\data\\Resultados";
  // Code 7 gives AMO1007, so official samples with different codes get different result folders
  // although they share one date.
  const std::string placa = "AMO" + std::to_string(1000 + cod);
  const std::string data = "05/03/2016 14:07:09";
  // The optional is read without a check, so the date must keep this form: a malformed one yields
  // no folder. Free tests share the folder "continuo", so writing a second one replaces the files
  // of the first.
  teste.pasta = *rel::GetDirTeste(resultados, tipoTeste, placa, data);
  fs::CreateDirectories(paths::Resolve(teste.pasta));

  DataPacket geral = ModeloVazio("geral.xml");
  const size_t g = geral.AppendRow();
  // Sets a text field of the general record and notes it as expected unless it is empty or
  // `mostrado` is false.
  const auto texto = [&](const char* campo, const std::string& valor, bool mostrado = true) {
    geral.SetText(g, geral.FieldIndex(campo), valor);
    if (mostrado && !valor.empty()) teste.textos.push_back(valor);
  };
  const bool opacidade = Opacidade(amostra.tipo);
  geral.SetInteger(g, geral.FieldIndex("cod"), teste.cod);
  geral.SetInteger(g, geral.FieldIndex("tipo_teste"), tipoTeste);
  geral.SetInteger(g, geral.FieldIndex("ano"), 2011);
  geral.SetInteger(g, geral.FieldIndex("tempos"), 4);
  geral.SetInteger(g, geral.FieldIndex("qtd_escap"), amostra.tipo == TTipoAmostra::CarroOficial ? 2 : 1);
  texto("equip", opacidade ? "Opa" : "K7", false);
  texto("teste", opacidade ? "Teste de opacidade" : "Teste de gases");
  texto("altitude", "850 m");
  if (teste.oficial) texto("resultado", "Reprovado");
  // Opacity tests store an empty vehicle type, which is set but not expected. The other samples
  // are "Carro", including those that use the Utilitario and Caminhao templates.
  texto("tipo_veic", amostra.tipo == TTipoAmostra::MotoOficial ? "Moto" : opacidade ? "" : "Carro");
  texto("combust", opacidade ? "Diesel" : "Gasolina");
  texto("placa", placa);
  texto("marca", "Fabricante Exemplo");
  texto("modelo", "Modelo Sedã 1.6 Flex");
  texto("cil", "1.600 cc");
  texto("proprietario", kProprietarioLongo);
  texto("data", data);
  std::vector<std::string> linhas = kComentario;
  if (amostra.comentarioLongo) {
    for (int n = 6; n <= 90; ++n) linhas.push_back("Linha " + std::to_string(n) + " do relato da inspeção visual");
  }
  std::string comentario;
  // The separator goes between lines only: the text is still empty at the first one.
  for (const std::string& linha : linhas) comentario += (comentario.empty() ? "" : "\r\n") + linha;
  // Stored as one text but expected line by line, as the next statement notes.
  texto("coment", comentario, false);
  teste.textos.insert(teste.textos.end(), linhas.begin(), linhas.end());
  texto("norma", amostra.norma + " - inspeção veicular");
  // The record's template folder, with a backslash at both ends because it is appended directly to
  // the installation's path, for example \data\Normas\Cendoro\Carro\.
  texto("layout", "\\data\\Normas\\" + amostra.norma + "\\" + amostra.categoria + "\\", false);
  GravaComCK(geral, teste.pasta + "\\geral.xml", teste.cod);
  AcrescentaAoIndice(geral, g, resultados + "\\indice.xml");
  // Expected although no field written here holds it: the serial number belongs to the test's
  // instrument.
  teste.textos.push_back(opacidade ? "Nr. Série: OPA-000456" : "Nr. Série: K7-000123");
  // Free tests have code 0 and are not expected to show a report number.
  if (teste.oficial) teste.textos.push_back("Relatório nº " + std::to_string(teste.cod));

  GravaLeituras(instalacao, amostra, teste);
  GravaInformacoes(teste);
  return teste;
}

}  // namespace fumetra::testing
