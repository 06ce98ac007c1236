#pragma once
// The workshop data in section [Oficina] of empresa.ini: written by the configuration screens,
// read by the report. The configuration store itself does not keep them.
#include <string_view>

#include "domain/records.h"

namespace fumetra::config {

// Keys Nome, Endereco, Outros (into Informacoes) and Logotipo: the logo's file name in the
// installation's "\imgs\" folder, "oficina.bmp" when missing or empty.
domain::TDadosOficina LerDadosOficina(std::string_view iniEmpresa);
// One replacement of the file; false when it could not be written (a value with a line break is
// refused: store multi-line texts with the line-break mark).
bool GravaDadosOficina(std::string_view iniEmpresa, const domain::TDadosOficina& dados);

}  // namespace fumetra::config
