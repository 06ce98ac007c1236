#pragma once
// The two smokemeter library files, loaded by path and bound by export name: TNevoa2 for
// Turvalink_2 (turvalink_api.h), TNevoa1 for Turvalink_1 (turvalink1_api.h). A file that cannot
// be loaded leaves the binding empty; an export that is missing leaves its function empty, and a
// call to it raises EFuncaoAusente. The library is unloaded with the object.
#include <array>
#include <string>
#include <string_view>

#include "opacimetro/biblioteca_opa.h"
#include "opacimetro/turvalink1_api.h"

namespace fumetra::services::opacimetro {

// The port name as a short string: a length byte (at most 255) and the characters.
std::array<unsigned char, 256> PortaComoShortString(std::string_view porta);

namespace detail {

// What differs between the two libraries' functions.
struct TiposTurvalink1 {
  using Inicia = Turvalink1InitSmokeMeter;
  using Finaliza = Turvalink1EndSmokeMeter;
  using Reinicia = Turvalink1ResetSmokeMeter;
  using Status = Turvalink1WarmUp;
  using AutoZero = Turvalink1AutoZero;
  using Ventilador = Turvalink1GetFan;
  using Medicao = Turvalink1GetMeasure;
  using Calibra = Turvalink1CalibrateOpa;
  static int32_t ChamaInicia(Inicia f, int32_t hInst, const std::string& porta, TurvalinkWindowProc janela,
                             void** hwnd, int32_t* codigoMsg);
};

struct TiposTurvalink2 {
  using Inicia = decltype(&::InitSmokeMeter);
  using Finaliza = decltype(&::EndSmokeMeter);
  using Reinicia = decltype(&::ResetSmokeMeter);
  using Status = decltype(&::WarmUp);
  using AutoZero = decltype(&::AutoZero);
  using Ventilador = decltype(&::GetFan);
  using Medicao = decltype(&::GetMeasure);
  using Calibra = decltype(&::CalibrateOpa);
  static int32_t ChamaInicia(Inicia f, int32_t hInst, const std::string& porta, TurvalinkWindowProc janela,
                             void** hwnd, int32_t* codigoMsg);
};

}  // namespace detail

template <class Tipos>
class TNevoa : public TBibliotecaOpa {
 public:
  // dllName: the stored path ("...\bin\library_opa\Turvalink_2.dll" loads Turvalink_2.so).
  explicit TNevoa(std::string dllName);
  ~TNevoa() override;
  TNevoa(const TNevoa&) = delete;
  TNevoa& operator=(const TNevoa&) = delete;

  bool Carregada() const override { return vDllCarregada; }
  const std::string& NomeDll() const { return vDllName; }

  int32_t IniciaOpacimetro(int32_t hInst, const std::string& porta, TurvalinkWindowProc janela, void** hwnd,
                           int32_t* codigoMsg) override;
  int32_t FinalizaOpacimetro(uint32_t tempoMs) override;
  int32_t StatusOpacimetro(int32_t& status) override;
  int32_t AutoZero() override;
  int32_t Medicao(int32_t mascara, double& v1, double& v2, double& v3, double& v4) override;
  int32_t CalibraOpacimetro(double filtro, int32_t& passo) override;

 private:
  void CarregaFuncoes();

  std::string vDllName;
  void* vDllHandle = nullptr;
  bool vDllCarregada = false;
  typename Tipos::Inicia fIniciaOpacimetro = nullptr;
  typename Tipos::Finaliza fFinalizaOpacimetro = nullptr;
  typename Tipos::Reinicia fReiniciaOpacimetro = nullptr;  // bound, never called
  typename Tipos::Status fStatusOpacimetro = nullptr;
  typename Tipos::AutoZero fAutoZero = nullptr;
  typename Tipos::Ventilador fVentiladorLigado = nullptr;  // bound, never called
  typename Tipos::Medicao fMedicao = nullptr;
  typename Tipos::Calibra fCalibraOpacimetro = nullptr;
};

using TNevoa1 = TNevoa<detail::TiposTurvalink1>;
using TNevoa2 = TNevoa<detail::TiposTurvalink2>;

extern template class TNevoa<detail::TiposTurvalink1>;
extern template class TNevoa<detail::TiposTurvalink2>;

}  // namespace fumetra::services::opacimetro
