/*
 * Holds the process's one display pointer, null until installed; the installer keeps the object
 * alive.
 */
#include "messages/exibicao_mensagens.h"

namespace fumetra::services {
namespace {
TExibicaoMensagens* gExibicao = nullptr;
}  // namespace

void InstalaExibicaoMensagens(TExibicaoMensagens* exibicao) { gExibicao = exibicao; }
TExibicaoMensagens* ExibicaoMensagens() { return gExibicao; }

}  // namespace fumetra::services
