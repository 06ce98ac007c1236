#pragma once
// Preparing a report: the layout's bands bound to the data and the variables, laid out on pages
// (see relatorio_preparado.h for the result).
//
// Page header bands open every page and the page footer closes it; the title band follows the
// first page's header; data bands repeat per row (their child bands after each row); the summary
// ends the report. A band that does not fit below the last one starts a new page; a band taller
// than a whole page fills the page it starts on and goes on over the next pages, divided between
// lines of its growing texts (see banda_pronta.h), each page under its header.
#include "report/layout/dados_relatorio.h"
#include "report/layout/layout_relatorio.h"
#include "report/layout/medidor_texto.h"
#include "report/layout/relatorio_preparado.h"
#include "report/layout/variaveis_relatorio.h"

namespace fumetra::services::relatorio {

TRelatorioPreparado PreparaRelatorio(const TLayoutRelatorio& layout, const TDadosRelatorio& dados,
                                     const TVariaveisRelatorio& variaveis, const TMedidorTexto& medidor);

}  // namespace fumetra::services::relatorio
