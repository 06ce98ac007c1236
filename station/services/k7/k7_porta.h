#pragma once
// The port object under the gas-analyser driver: what the driver needs of the station's serial
// port (serial/comunicacao.h), behind an interface so that the driver's logic is tested with a
// scripted line and virtual time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fumetra::services::k7 {

class K7Porta {
 public:
  virtual ~K7Porta() = default;
  virtual bool Conecta(std::string_view nomePorta, int baudRate) = 0;
  virtual void Desconecta() = 0;
  // Bytes written (fewer than the frame's length when the line took only part of it).
  virtual int EnviaBuffer(const std::vector<uint8_t>& bytes) = 0;
  // One read of what arrived, at most 32 bytes; waits briefly when nothing is there. Throws
  // EComunicacao when the line fails.
  virtual uint32_t LerSerialFrame(std::vector<uint8_t>& buffer) = 0;
  // Lists the ports COM1..COM256 that can be opened now.
  virtual void BuscaPortasDisponiveis() = 0;
  virtual const std::vector<std::string>& PortasDisp() const = 0;
  // The device path of the open port; empty when none is open.
  virtual const std::string& PortaConectada() const = 0;
};

using K7FabricaPorta = std::function<std::unique_ptr<K7Porta>()>;

// Port objects over the station's serial port, mapping COMn through the installation's port table.
K7FabricaPorta FabricaPortaSerial(std::string installationFolder);

}  // namespace fumetra::services::k7
