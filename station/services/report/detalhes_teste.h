#pragma once
// The details of a stored test (software version, fuel system, explanatory texts and the
// diagnostic block) from its info.xml, with the record's integrity check.
#include <cstdint>
#include <string>

#include "domain/records.h"

namespace fumetra::services::relatorio {

inline constexpr std::string_view kCrcErro = "CRC ERROR";

// A file without records gives empty texts and CRCValido true, and so does a file with records
// but none of this code. A record whose CK does not verify gets CR and "CRC ERROR" after `extra`
// and CRCValido false. A file that cannot be read returns what was read so far (CRCValido false).
domain::TDetalhesTeste CarregaDatalhes(const std::string& dirRelatorio, int64_t cod);

// The details window's text: "Software Version: " and the version, a line break, then `Extra`
// with every "<br>" turned into a line break.
std::string TextoDetalhes(const domain::TDetalhesTeste& detalhes);

}  // namespace fumetra::services::relatorio
