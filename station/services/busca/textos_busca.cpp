#include "busca/textos_busca.h"

namespace fumetra::services::busca {

const TCatalogo& CatalogoBusca() {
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
      {"strRelCorrompido", {"Relatório corrompido!", "Corrupted report!", "Informe corrompido!"}},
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
  if (pos != std::string::npos) resultado.replace(pos, 2, std::to_string(cod));
  return resultado;
}

}  // namespace fumetra::services::busca
