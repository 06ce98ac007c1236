#pragma once
// The writers of the records of one test. Each opens its file (stored path), drops the records
// with code 0, appends the test's records, stamps the first of them with its integrity code
// (not in inspecao.xml) and replaces the file once. Errors of the data-packet layer (a missing
// file, a field the template lacks, a failed write) are thrown to the caller.
#include <cstdint>
#include <string>

#include "results/teste_em_gravacao.h"

namespace fumetra::normframework {

// geral.xml of the test folder and the index record (the same record). The official test's
// verdict must be consolidated before.
void SalvaGeral(const std::string& arquivo, TesteEmGravacao& teste, uint32_t codigo);
void SalvaInfo(const std::string& arquivo, TesteEmGravacao& teste, uint32_t codigo);
// Official tests: the pre-inspection answers, then the inspection answers.
void SalvaInspecao(const std::string& arquivo, TesteEmGravacao& teste, uint32_t codigo);
// One record per reading; the readings' verdicts must be consolidated before.
void SalvaLeiturasGases(const std::string& arquivo, TesteEmGravacao& teste, uint32_t codigo);
void SalvaLeiturasOpacidade(const std::string& arquivo, TesteEmGravacao& teste, uint32_t codigo);

// info.xml's extra block: the station's five lines (installation folder, instrument, system, user
// and computer names), and the lines of the readings whose optional purge was cancelled.
std::string BlocoExtraDaEstacao(const TesteEmGravacao& teste);
std::string LinhasPurgaCancelada(const TesteEmGravacao& teste);

}  // namespace fumetra::normframework
