#include "results/arquivo_resultado.h"
#include "results/registros_teste.h"

namespace fumetra::normframework {
namespace {

// The answer part of a "name=value" entry; an entry without '=' is all answer.
std::string_view Resposta(std::string_view entrada) {
  const size_t igual = entrada.find('=');
  return igual == std::string_view::npos ? entrada : entrada.substr(igual + 1);
}

}  // namespace

void SalvaInspecao(const std::string& arquivo, TesteEmGravacao& teste, uint32_t codigo) {
  ArquivoResultado f(arquivo);
  if (teste.Oficial()) {
    for (const auto* lista : {&teste.preInspecao, &teste.inspecao}) {
      for (const std::string& entrada : *lista) f.Texto(f.NovoRegistro(codigo), "desc", Resposta(entrada));
    }
  }
  f.Grava();
}

}  // namespace fumetra::normframework
