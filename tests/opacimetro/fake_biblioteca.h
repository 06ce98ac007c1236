#pragma once
// An in-process smokemeter library for the driver's unit tests: answers scripted per function,
// every call written to a journal shared by the two libraries of a driver, so the order of the
// calls across both libraries can be checked.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "opacimetro/biblioteca_opa.h"

namespace fumetra::testing {

using Diario = std::vector<std::string>;

class FakeBiblioteca : public fumetra::services::opacimetro::TBibliotecaOpa {
 public:
  FakeBiblioteca(std::string nome, std::shared_ptr<Diario> diario, bool carregada = true)
      : nome_(std::move(nome)), diario_(std::move(diario)), carregada_(carregada) {}

  bool Carregada() const override { return carregada_; }

  int32_t IniciaOpacimetro(int32_t hInst, const std::string& porta, TurvalinkWindowProc janela, void** hwnd,
                           int32_t* codigoMsg) override {
    Anota("Init " + porta);
    if (janela != nullptr) respostaJanela = janela(nullptr, 1128, 0, 0);
    instancia = hInst;
    *hwnd = nullptr;
    *codigoMsg = 1128;
    return inicia ? inicia(porta) : -10;
  }
  int32_t FinalizaOpacimetro(uint32_t tempoMs) override {
    Anota("End " + std::to_string(tempoMs));
    return finaliza;
  }
  int32_t StatusOpacimetro(int32_t& status) override {
    Anota("WarmUp");
    if (lancaEm == "WarmUp") throw fumetra::services::opacimetro::EFuncaoAusente("WarmUp");
    std::pair<int32_t, int32_t> r = aquecimento.empty() ? aquecido : aquecimento.front();
    if (!aquecimento.empty()) aquecimento.pop_front();
    status = r.second;
    return r.first;
  }
  int32_t AutoZero() override {
    Anota("AutoZero");
    if (lancaEm == "AutoZero") throw fumetra::services::opacimetro::EFuncaoAusente("AutoZero");
    return autoZero;
  }
  int32_t Medicao(int32_t mascara, double& v1, double& v2, double& v3, double& v4) override {
    Anota("GetMeasure " + std::to_string(mascara));
    if (lancaEm == "GetMeasure") throw fumetra::services::opacimetro::EFuncaoAusente("GetMeasure");
    return medicao ? medicao(mascara, v1, v2, v3, v4) : 0;
  }
  int32_t CalibraOpacimetro(double filtro, int32_t& passo) override {
    Anota("CalibrateOpa " + std::to_string(passo));
    filtroRecebido = filtro;
    return calibra ? calibra(passo) : -14;
  }

  // Scripts.
  std::function<int32_t(const std::string& porta)> inicia;
  int32_t finaliza = 0;
  std::deque<std::pair<int32_t, int32_t>> aquecimento;  // (code, state) per WarmUp call
  std::pair<int32_t, int32_t> aquecido{-13, 2};         // once the script is used up
  int32_t autoZero = 0;
  std::function<int32_t(int32_t, double&, double&, double&, double&)> medicao;
  std::function<int32_t(int32_t& passo)> calibra;
  std::string lancaEm;  // the function that raises EFuncaoAusente

  // Seen.
  intptr_t respostaJanela = 0;
  int32_t instancia = -1;
  double filtroRecebido = 0;

 private:
  void Anota(const std::string& chamada) { diario_->push_back(nome_ + " " + chamada); }
  std::string nome_;
  std::shared_ptr<Diario> diario_;
  bool carregada_;
};

}  // namespace fumetra::testing
