#pragma once
// One smokemeter library as the opacimeter driver uses it: the functions it calls, each
// answering the library's own code (0 or negative). TNevoa1 and TNevoa2 bind the two library
// files; tests give the driver their own.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "turvalink_api.h"

namespace fumetra::services::opacimetro {

// A call to a function that the loaded library does not export. The driver treats it like any
// other exception of a library call.
class EFuncaoAusente : public std::runtime_error {
 public:
  explicit EFuncaoAusente(const std::string& funcao) : std::runtime_error("função ausente: " + funcao) {}
};

class TBibliotecaOpa {
 public:
  virtual ~TBibliotecaOpa() = default;

  // The library file was loaded; calls to a library that was not are never made.
  virtual bool Carregada() const = 0;

  // InitSmokeMeter: port "COMn"; the support window and the message number come back.
  virtual int32_t IniciaOpacimetro(int32_t hInst, const std::string& porta, TurvalinkWindowProc janela,
                                   void** hwnd, int32_t* codigoMsg) = 0;
  virtual int32_t FinalizaOpacimetro(uint32_t tempoMs) = 0;                        // EndSmokeMeter
  virtual int32_t StatusOpacimetro(int32_t& status) = 0;                           // WarmUp
  virtual int32_t AutoZero() = 0;                                                  // AutoZero
  virtual int32_t Medicao(int32_t mascara, double& v1, double& v2, double& v3, double& v4) = 0;  // GetMeasure
  virtual int32_t CalibraOpacimetro(double filtro, int32_t& passo) = 0;            // CalibrateOpa
};

}  // namespace fumetra::services::opacimetro
