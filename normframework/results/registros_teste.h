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
// leituras_media.xml of an official test judged on the average over its exhausts: the template
// leituras_media_k7.xml put into the test folder, then one record per fuel of the vehicle. Writes
// nothing for another test, or when the template folder has no such template.
void SalvaLeiturasMedia(const std::string& pastaTeste, const std::string& pastaModelos, TesteEmGravacao& teste,
                        uint32_t codigo);

// The report-template folder of the test, relative to the installation folder.
std::string LayoutDoTeste(const TesteEmGravacao& teste);

}  // namespace fumetra::normframework
