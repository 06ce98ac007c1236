/*
 * Loads a smokemeter library and forwards each TBibliotecaOpa call to the function exported under
 * the matching name. The constructor fills the function pointers through CarregaFuncoes, and every
 * call passes its pointer through Exige before using it. What differs between the two libraries is
 * kept in Tipos and two helpers: ChamaInicia passes the port in the form each expects, and
 * ComValor adapts the width of an integer result.
 */
#include "opacimetro/nevoa.h"

#include <dlfcn.h>

#include <algorithm>
#include <tuple>
#include <type_traits>

#include "pluginhost/plugin_library.h"

namespace fumetra::services::opacimetro {

std::array<unsigned char, 256> PortaComoShortString(std::string_view porta) {
  std::array<unsigned char, 256> texto{};
  // The limit lets the length fit in one byte and the text in the 255 bytes after it; a longer
  // name is cut. "COM12" gives 5, the five characters and zeros to the end.
  const size_t n = std::min<size_t>(porta.size(), 255);
  texto[0] = static_cast<unsigned char>(n);
  std::copy_n(porta.begin(), n, texto.begin() + 1);
  return texto;
}

namespace detail {

int32_t TiposTurvalink1::ChamaInicia(Inicia f, int32_t hInst, const std::string& porta, TurvalinkWindowProc janela,
                                     void** hwnd, int32_t* codigoMsg) {
  // The buffer is local, so the pointer given to the library is valid only during this call.
  const std::array<unsigned char, 256> texto = PortaComoShortString(porta);
  return f(hInst, texto.data(), janela, hwnd, codigoMsg);
}

int32_t TiposTurvalink2::ChamaInicia(Inicia f, int32_t hInst, const std::string& porta, TurvalinkWindowProc janela,
                                     void** hwnd, int32_t* codigoMsg) {
  return f(hInst, porta.c_str(), janela, hwnd, codigoMsg);
}

}  // namespace detail

namespace {

// The type that the last (pointer) argument of a library function points to: the warm-up state
// and the calibration step are a byte in one library and an integer in the other.
template <class F>
struct Apontado;
// Takes the argument types apart and picks the last one, so a function type without arguments does
// not compile here.
template <class R, class... A>
struct Apontado<R (*)(A...)> {
  using type = std::remove_pointer_t<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>>;
};

// Turns a missing export into an exception before the null pointer could be called.
template <class F>
F Exige(F funcao, const char* nome) {
  if (funcao == nullptr) throw EFuncaoAusente(nome);
  return funcao;
}

// Calls f(antes..., &valor) with valor in the library's own width.
template <class F, class... Antes>
int32_t ComValor(F f, int32_t& valor, Antes... antes) {
  // The value goes both ways: the caller's number is passed in through v, and whatever the library
  // leaves there is copied back, even when the result is an error code.
  auto v = static_cast<typename Apontado<F>::type>(valor);
  const int32_t resultado = f(antes..., &v);
  valor = static_cast<int32_t>(v);
  return resultado;
}

template <class F>
void Liga(void* handle, const char* nome, F& funcao) {
  funcao = reinterpret_cast<F>(::dlsym(handle, nome));
}

}  // namespace

template <class Tipos>
TNevoa<Tipos>::TNevoa(std::string dllName) : vDllName(std::move(dllName)) {
  CarregaFuncoes();
}

template <class Tipos>
TNevoa<Tipos>::~TNevoa() {
  // Copying is deleted, so a handle has one owner and is closed once.
  if (vDllHandle != nullptr) ::dlclose(vDllHandle);
}

template <class Tipos>
void TNevoa<Tipos>::CarregaFuncoes() {
  const std::string arquivo = pluginhost::PluginFilePath(vDllName);
  // RTLD_NOW makes unresolved functions fail here and not in the middle of a later call.
  // RTLD_LOCAL keeps the symbols of the two libraries, which share export names, from being used
  // to resolve each other's.
  vDllHandle = ::dlopen(arquivo.c_str(), RTLD_NOW | RTLD_LOCAL);
  vDllCarregada = vDllHandle != nullptr;
  if (!vDllCarregada) return;
  Liga(vDllHandle, "InitSmokeMeter", fIniciaOpacimetro);
  Liga(vDllHandle, "EndSmokeMeter", fFinalizaOpacimetro);
  Liga(vDllHandle, "ResetSmokeMeter", fReiniciaOpacimetro);
  Liga(vDllHandle, "WarmUp", fStatusOpacimetro);
  Liga(vDllHandle, "AutoZero", fAutoZero);
  Liga(vDllHandle, "GetFan", fVentiladorLigado);
  Liga(vDllHandle, "GetMeasure", fMedicao);
  Liga(vDllHandle, "CalibrateOpa", fCalibraOpacimetro);
}

template <class Tipos>
int32_t TNevoa<Tipos>::IniciaOpacimetro(int32_t hInst, const std::string& porta, TurvalinkWindowProc janela,
                                        void** hwnd, int32_t* codigoMsg) {
  return Tipos::ChamaInicia(Exige(fIniciaOpacimetro, "InitSmokeMeter"), hInst, porta, janela, hwnd, codigoMsg);
}

template <class Tipos>
int32_t TNevoa<Tipos>::FinalizaOpacimetro(uint32_t tempoMs) {
  return Exige(fFinalizaOpacimetro, "EndSmokeMeter")(static_cast<int>(tempoMs));
}

template <class Tipos>
int32_t TNevoa<Tipos>::StatusOpacimetro(int32_t& status) {
  return ComValor(Exige(fStatusOpacimetro, "WarmUp"), status);
}

template <class Tipos>
int32_t TNevoa<Tipos>::AutoZero() {
  return Exige(fAutoZero, "AutoZero")();
}

template <class Tipos>
int32_t TNevoa<Tipos>::Medicao(int32_t mascara, double& v1, double& v2, double& v3, double& v4) {
  return Exige(fMedicao, "GetMeasure")(mascara, &v1, &v2, &v3, &v4);
}

template <class Tipos>
int32_t TNevoa<Tipos>::CalibraOpacimetro(double filtro, int32_t& passo) {
  // filtro is passed before passo because ComValor puts the pointer to the value last.
  return ComValor(Exige(fCalibraOpacimetro, "CalibrateOpa"), passo, filtro);
}

// The member bodies are visible only in this source, and the header declares both instantiations
// extern, so they must be produced here for other sources to link.
template class TNevoa<detail::TiposTurvalink1>;
template class TNevoa<detail::TiposTurvalink2>;

}  // namespace fumetra::services::opacimetro
