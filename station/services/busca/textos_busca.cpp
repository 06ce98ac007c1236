/*
 * Supplies the search's captions and messages as a table from key to text, each in Portuguese,
 * English and Spanish order, and puts a number into a text that has a place for one. The number
 * goes into a copy, so the shared table stays as it was built. The two functions depend on no call
 * order.
 */
#include "busca/textos_busca.h"

namespace fumetra::services::busca {

const TCatalogo& CatalogoBusca() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The language runs this initialisation once even when several threads arrive together.
  static const TCatalogo catalogo{
      {"frmBuscaRelatorios", {"Relatórios", "Reports", "Informes"}},
      {"titCod", {"Código", "Code", "Código"}},
      {"titPlaca", {"Placa", "Plate", "Placa"}},
      {"titProprietario", {"Proprietário", "Owner", "Propietario"}},
      {"titResultado", {"Resultado", "Result", "Resultado"}},
      {"titData", {"data", "data", "data"}},
      {"titTeste", {"teste", "teste", "teste"}},
      {"ledPesquisar", {"Procurar", "Search", "Buscar"}},
      {"adbVisualizar", {"&Visualizar", "&View", "&Ver"}},
      {"adbFechar", {"&Fechar", "&Close", "&Cerrar"}},
      {"mnuDetalhes", {"Detalhes", "Details", "Detalles"}},
      {"lblQtdRes", {"Testes na lista: %s", "Tests listed: %s", "Pruebas en la lista: %s"}},
      {"strRelCorrompido", {"Relatório corrompido!", "Corrupted report!", "Informe corrompido!"}},
      {"strIndiceIlegivel",
       {"O índice de resultados não pode ser lido: a busca não mostra os testes. Os testes continuam nas suas pastas.",
        "The results index cannot be read: the search shows no test. The tests are still in their folders.",
        "El índice de resultados no se puede leer: la búsqueda no muestra las pruebas. Las pruebas siguen en sus "
        "carpetas."}},
      {"strConfirmaExclusao",
       {"Deseja realmente apagar o relatório nº %s?", "Do you really want to delete then report?",
        "¿Estás seguro que quieres eliminar el informe?"}},
      // The message dialog's titles.
      {"strErro", {"Erro", "Error", "Error"}},
      {"strConfirmacao", {"Confirmação", "Confirmation", "Confirmación"}},
      {"strAviso", {"Aviso", "Warning", "Aviso"}},
  };
  return catalogo;
}

std::string FormataConfirmacao(std::string_view texto, int64_t cod) {
  std::string resultado(texto);
  const size_t pos = resultado.find("%s");
  // The 2 is the length of "%s". Just the first mark is replaced: "Tests listed: %s" with 12 gives
  // "Tests listed: 12".
  if (pos != std::string::npos) resultado.replace(pos, 2, std::to_string(cod));
  return resultado;
}

}  // namespace fumetra::services::busca
