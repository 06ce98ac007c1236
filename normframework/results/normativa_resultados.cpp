// The engine's side of saving a test: it lends its records, texts and switches to the writers.
#include <dlfcn.h>

#include "engine/normativa.h"
#include "runtime/runtime.h"
#include "results/salva_resultados.h"
#include "system/file_version.h"

namespace fumetra::normframework {
namespace {

// The version of the file this code was loaded from (the plug-in; the program in in-process use).
std::string VersaoDesteModulo() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&VersaoDesteModulo), &info) == 0 || info.dli_fname == nullptr) return {};
  return system::GetVersaoArquivo(info.dli_fname);
}

}  // namespace

TesteEmGravacao TNormativa::TesteParaGravacao() {
  TextosResultado textos{
      [this](std::string_view chave) { return GetMensagem(chave); },
      [this](TResultadoTeste resultado) {
        std::string texto;
        ResultadoToMsg(resultado, texto);
        return texto;
      },
      [this](TCategoriaVeiculo categoria) {
        std::string texto;
        VeiculoToMsg(categoria, texto);
        return texto;
      }};
  TesteEmGravacao teste(config::TConfGeral::GI(), TSelVeic::GI(), *fGeral, fLeiturasOficiais, fPreInspecao, fInspecao,
                        std::move(textos));
  teste.rpmEnabled = fRpmEnabled;
  teste.tempEnabled = fTempEnabled;
  teste.limitesOfMediaEscap = FLimitesOfMediaEscap;
  teste.rpmRegistradoML = fRpmRegistradoML;
  teste.rpmRegistradoRC = fRpmRegistradoRC;
  teste.valorCampoAdd1 = fValorCampoAdd1;
  teste.valorCampoAddDebug = FValorCampoAddDebug;
  teste.modeloRelDir = FModeloRelDir;
  teste.versaoDll = VersaoDesteModulo();
  teste.agora = runtime::Current().Now();
  teste.escrita = &EscritaResultados();
  teste.mediasEscapamentos = FMediaGasesEscapamentos;
  teste.showResultado = fCallbacks.OnDllShowResultado;
  teste.avisaErro = [this](const std::string& texto) { MostraErro(texto); };
  return teste;
}

uint32_t TNormativa::SalvaResultados() {
  TesteEmGravacao teste = TesteParaGravacao();
  return normframework::SalvaResultados(teste);
}

}  // namespace fumetra::normframework
