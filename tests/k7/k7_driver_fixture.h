#pragma once
// A gas-analyser driver on virtual time over a scripted line, with its own log file and a record
// of the events it raises.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_bench_line.h"
#include "ini/ini_file.h"
#include "k7/equipamento_k7.h"
#include "log/log.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace fumetra::testing {

struct FixedTimes : fumetra::services::k7::K7Tempos {
  uint32_t estanqueidade = 3000, autoZero = 2000, calibraO2 = 2000, purga = 1500;
  uint32_t TimeEstanqueidade() const override { return estanqueidade; }
  uint32_t TimeAutoZero() const override { return autoZero; }
  uint32_t TimeCalibraO2() const override { return calibraO2; }
  uint32_t TimePurga() const override { return purga; }
};

class K7Driver : public ::testing::Test {
 protected:
  explicit K7Driver(fumetra::tools::k7emu::BenchSettings settings = {}) : line(std::move(settings)) {
    log.SetArquivoLog(dir.Path() + "/Log/log.ini");
    times = std::make_shared<FixedTimes>();
    fumetra::services::k7::K7Ambiente ambiente{line.Factory(), times, &log};
    k7 = std::make_unique<fumetra::services::k7::TEquipamentoK7>(std::move(ambiente));
    k7->OnCustomException = [this](uint32_t code) { customExceptions.push_back(code); };
    k7->OnCount = [this](uint32_t value, fumetra::domain::TModoCount modo) {
      if (modo == fumetra::domain::TModoCount::mdPorcent) percents.push_back(value);
    };
  }

  // Scripted answers often capture a test's locals; the driver's last request (outputs off, when
  // it goes away) is answered by the bench model.
  // Event handlers too: the driver is destroyed after the test's locals.
  void TearDown() override {
    line.responder = nullptr;
    if (!k7) return;
    k7->SetDebug(false);
    k7->OnWriteDebug = nullptr;
    k7->OnReadDebug = nullptr;
    k7->OnStatus = nullptr;
    k7->OnErro = nullptr;
    k7->OnLeitura = nullptr;
    k7->OnEstanqueidade = nullptr;
    k7->OnAquecimento = nullptr;
    k7->OnCalibracao = nullptr;
    k7->OnAutoZero = nullptr;
    k7->OnNovoO2 = nullptr;
    k7->OnPurga = nullptr;
    k7->OnEndCount = nullptr;
    k7->OnInterrompido = nullptr;
    k7->OnMsg = nullptr;
    k7->OnMsgAguarde = nullptr;
  }

  // name=value lines of every log section except the header, in file order.
  std::vector<std::string> LogLines() const {
    fumetra::ini::IniFile file(log.ArquivoLog());
    std::vector<std::string> lines;
    for (const std::string& section : file.ReadSections()) {
      if (section == "InfGerais") continue;
      for (const std::string& line : file.ReadSectionLines(section)) lines.push_back(line);
    }
    return lines;
  }

  bool Logged(const std::string& line) const {
    const auto lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  FakeRuntime runtime;
  TempDir dir;
  fumetra::services::TLog log;
  FakeBenchLine line;
  std::shared_ptr<FixedTimes> times;
  std::unique_ptr<fumetra::services::k7::TEquipamentoK7> k7;
  std::vector<uint32_t> customExceptions;
  std::vector<uint32_t> percents;
};

}  // namespace fumetra::testing
