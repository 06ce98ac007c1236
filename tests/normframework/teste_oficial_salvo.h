#pragma once
// Checks shared by the end-to-end tests of the regulation plug-ins: what one official test left in
// the result store, and the order of the callbacks in its transcript.
#include <string>
#include <vector>

#include "cenario_support.h"
#include "datapacket/data_packet.h"

namespace fumetra::normframework::testing {

// Every piece found in the text, in the order given.
void EsperaEmOrdem(const std::string& texto, const std::vector<std::string>& pecas);

// How often the piece occurs in the text (overlapping occurrences count).
size_t Ocorrencias(const std::string& texto, const std::string& trecho);

// The saved official test: its only folder, with its records verified and shown with code 1.
std::string TesteSalvo(const TExecucao& e);

// The test folder's leituras.xml.
datapacket::DataPacket Leituras(const TExecucao& e, const std::string& pasta);

// Runs a scenario on the plug-in that must end with the code and leave one saved test with the
// verdict; gives the test's folder in salvo.
TExecucao ExecutaSalvo(const char* cenario, const TPreparo& prepara, domain::TResultado codigo, const char* veredito,
                       const fumetra::testing::TempDir& pasta, std::string& salvo);

// Nothing in the index, no test folder, nothing shown.
void NadaSalvo(const TExecucao& e);

// The official test ended before its first step: no cooling form, no checklist, no purge, no reading.
void NadaAntesDoPrimeiroPasso(const TExecucao& e);

// The fast installation, with the opacimeter configured when asked; and with the regulation of
// the given folder under data\Normas current.
void Rapida(const std::string& instalacao);
void RapidaOpacimetro(const std::string& instalacao);
void UsaNorma(const std::string& instalacao, const std::string& norma);
// The fast installation (with the opacimeter when asked) on the regulation's folder, then the
// change the test makes to it.
TPreparo NaNorma(const std::string& norma, bool opacimetro, const std::function<void(const std::string&)>& altera);

}  // namespace fumetra::normframework::testing
