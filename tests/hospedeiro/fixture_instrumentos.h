/*
 * Gives test classes a ready set of instruments to inherit from. The constructor builds both
 * drivers over their fakes, Instrumentos passes them on as functions, and Ambiente adds capture
 * switches and recorders around those. A test steers the bench and the switches through the public
 * members and reads the recorders afterwards. The functions handed out capture this and look at
 * the members when called, so a change made in mid-test takes effect at once and the object must
 * outlive whoever holds them.
 */
#pragma once
// The instruments of the handler tests: a gas-analyser driver on a scripted line (the emulator's
// bench model) and an opacimeter driver over an in-process library, on the fake runtime; the
// handlers' environment records what they would show.
#include <memory>
#include <string>
#include <vector>

#include "fake_bench_line.h"
#include "fake_biblioteca.h"
#include "hospedeiro/manipuladores_instrumento.h"
#include "k7/equipamento_k7.h"
#include "leitura/leitura.h"
#include "log/log.h"
#include "opacimetro/opacimetro.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace fumetra::testing {

class InstrumentosFalsos {
 public:
  InstrumentosFalsos() {
    log.SetArquivoLog(dir / "Log/log.ini");
    k7 = std::make_unique<services::k7::TEquipamentoK7>(services::k7::K7Ambiente{line.Factory(), nullptr, &log});
    services::opacimetro::OpaAmbiente ambiente;
    auto n2 = std::make_unique<FakeBiblioteca>("N2", diario);
    // Ownership moves into the opacimeter driver below; this plain pointer stays behind so that
    // tests can still script the library's answers.
    nevoa2 = n2.get();
    ambiente.nevoa2 = std::move(n2);
    ambiente.nevoa1 = std::make_unique<FakeBiblioteca>("N1", diario, false);
    ambiente.log = &log;
    opa = std::make_unique<services::opacimetro::TOpacimetro>(0, std::move(ambiente));
    // The instrument is found on COM2 alone; any other port answers -10.
    nevoa2->inicia = [](const std::string& porta) { return porta == "COM2" ? 0 : -10; };
  }

  services::leitura::TInstrumentosLeitura Instrumentos() {
    services::leitura::TInstrumentosLeitura i;
    i.k7 = [this]() -> services::k7::TEquipamentoK7& { return *k7; };
    i.liberaK7 = [] {};
    i.opacimetro = [this]() -> services::opacimetro::TOpacimetro& { return *opa; };
    i.equipamento = [this] { return equipamento; };
    return i;
  }

  // The environment a test window gives, with capture switches and displays recorded here.
  services::hospedeiro::TAmbienteInstrumento Ambiente() {
    services::hospedeiro::TAmbienteInstrumento a;
    // Null until CriaFachada has run, which is how a test leaves the handlers without a facade.
    a.leitura = [this] { return fachada.get(); };
    a.instrumentos = Instrumentos();
    a.mensagemResultado = [this](domain::TResultado r) {
      // tErrNone is left out, so an empty list means that no other result was reported.
      if (r != domain::TResultado::tErrNone) mensagens.push_back(static_cast<int>(r));
    };
    a.rpmHabilitado = [this] { return rpmHabilitado; };
    a.tempHabilitado = [this] { return tempHabilitado; };
    a.noxHabilitado = [this] { return noxHabilitado; };
    a.atualizaPaineis = [this] { ++paineisAtualizados; };
    a.atualizaRpm = [this](uint32_t rpm) { gaugeRpm = rpm; };
    a.atualizaTemp = [this](uint16_t t) { sliderTemp = t; };
    a.estadoBomba = [this](const std::string& s) { estadoBomba = s; };
    return a;
  }

  void CriaFachada() { fachada = std::make_unique<services::leitura::TLeitura>(Instrumentos()); }

  // Members are destroyed in reverse order, so the runtime, the log and the line outlive the
  // drivers built on them.
  FakeRuntime runtime;
  TempDir dir;
  services::TLog log;
  FakeBenchLine line;
  std::unique_ptr<services::k7::TEquipamentoK7> k7;
  std::shared_ptr<Diario> diario = std::make_shared<Diario>();
  FakeBiblioteca* nevoa2 = nullptr;
  std::unique_ptr<services::opacimetro::TOpacimetro> opa;
  domain::TEquipamento equipamento = domain::TEquipamento::eqK7;
  std::unique_ptr<services::leitura::TLeitura> fachada;

  bool rpmHabilitado = true, tempHabilitado = true, noxHabilitado = false;
  std::vector<int> mensagens;
  int paineisAtualizados = 0;
  uint32_t gaugeRpm = 0;
  uint16_t sliderTemp = 0;
  std::string estadoBomba;
};

}  // namespace fumetra::testing
