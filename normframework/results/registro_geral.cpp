/*
 * Builds the general record of a test: vehicle, instrument, regulation, date and the sheet layout
 * a report is printed with. SalvaResultados calls SalvaGeral once for the test folder and, if the
 * index is readable, again for the index, with the same code, so both hold the same description.
 * Layout is reached through teste.Escrita(), the writer object chosen for the test.
 */
#include "results/arquivo_resultado.h"
#include "results/escrita_resultados.h"
#include "results/registros_teste.h"

namespace fumetra::normframework {
namespace {

// The template folder of a test the gas analyser measured. The diesel folder holds the
// opacimeter's sheets, which print no gas: a diesel-category vehicle tested with the gas analyser
// gets the car's folder, like any category without a folder of its own.
std::string_view PastaDaCategoriaGases(TCategoriaVeiculo tipo) {
  switch (tipo) {
    // Each name carries its backslashes on both sides because Layout joins the parts without
    // adding any.
    case TCategoriaVeiculo::Moto: return "\\Moto\\";
    case TCategoriaVeiculo::Utilitario: return "\\Utilitario\\";
    case TCategoriaVeiculo::Caminhao: return "\\Caminhao\\";
    default: return "\\Carro\\";
  }
}

std::string CombustiveisDoVeiculo(const TSelVeic& selVeic) {
  std::string texto;
  for (const config::TCombustivel& combustivel : selVeic.Combustiveis().Items()) {
    // The separator waits until there is text, so one fuel stands alone and two give "A / B". A
    // vehicle without fuels yields an empty text.
    if (!texto.empty()) texto += " / ";
    texto += combustivel.Descricao;
  }
  return texto;
}

}  // namespace

std::string TEscritaResultados::Layout(const TesteEmGravacao& teste) const {
  const bool gases = teste.conf.Equipamento() == domain::TEquipamento::eqK7;
  // The instrument is looked at before the vehicle: with anything but eqK7 the category is
  // ignored, so even a car gets the diesel sheets.
  const std::string_view categoria = gases ? PastaDaCategoriaGases(teste.selVeic.Tipo()) : "\\Diesel\\";
  return teste.conf.Regional().NormaAtual.DiretorioRelativo + std::string(categoria) + teste.modeloRelDir;
}

void SalvaGeral(const std::string& arquivo, TesteEmGravacao& teste, uint32_t codigo) {
  teste.geral.Comentarios.clear();
  ArquivoResultado f(arquivo);
  const size_t r = f.NovoRegistro(codigo);
  // The name serves twice, as the stored text and as the end of the message key "resTeste" +
  // equip, so renaming an instrument also changes which message is looked up.
  const std::string equip = teste.conf.NomeEquipamento();
  f.Inteiro(r, "tipo_teste", static_cast<int64_t>(teste.TipoTeste()));
  f.Texto(r, "equip", equip);
  f.Texto(r, "teste", teste.textos.Mensagem("resTeste" + equip));
  f.Texto(r, "altitude", teste.conf.Regional().AltitudeDesc);
  // A continuous test has no verdict, so its record leaves this field unwritten.
  if (teste.Oficial()) f.Texto(r, "resultado", teste.textos.Resultado(teste.geral.Resultado));
  f.Texto(r, "tipo_veic", teste.textos.Veiculo(teste.selVeic.Tipo()));
  f.Texto(r, "combust", CombustiveisDoVeiculo(teste.selVeic));
  f.Inteiro(r, "ano", teste.selVeic.Ano());
  f.Inteiro(r, "tempos", teste.selVeic.Tempos());
  f.Texto(r, "placa", teste.selVeic.Placa());
  f.Texto(r, "marca", teste.selVeic.Marca());
  f.Texto(r, "modelo", teste.selVeic.Modelo());
  f.Inteiro(r, "qtd_escap", teste.selVeic.NumEscapamentos());
  f.Texto(r, "cil", teste.selVeic.CilindradasDesc());
  f.Texto(r, "proprietario", teste.selVeic.Proprietario());
  // SalvaResultados sets DataHora once before any writer runs, which keeps this date equal in both
  // records and in line with the official folder's name.
  f.Texto(r, "data", numbers::FormatDateTimeText(teste.geral.DataHora));
  f.Texto(r, "coment", teste.geral.Comentarios);
  f.Texto(r, "norma", teste.conf.Regional().NormaAtual.Descricao);
  f.Texto(r, "layout", teste.Escrita().Layout(teste));
  f.GravaComCK(codigo);
}

}  // namespace fumetra::normframework
