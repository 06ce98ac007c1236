#pragma once
// The station's serial port under the gas-analyser driver: one port opened for this process alone,
// raw 8N1, short time-outs, frames written whole, and reads of whatever has arrived (at most 32
// bytes a read). All waiting beyond one read is the caller's. Port names COM1..COM256 map to
// devices through the installation's data/conf/portas.ini (see serial/port_names.h).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fumetra::services {

using TArrayByte = std::vector<uint8_t>;

// A fault while reading ("104") or while sizing the read buffer ("105"); the messages are keys of
// the station's catalogue.
class EComunicacao : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TComunicacao {
 public:
  static constexpr size_t kMaxLeitura = 32;

  // installationFolder: where data/conf/portas.ini is read.
  explicit TComunicacao(std::string installationFolder);
  ~TComunicacao();
  TComunicacao(const TComunicacao&) = delete;
  TComunicacao& operator=(const TComunicacao&) = delete;

  // Opens the port for this process alone (a port another holder has is refused). A failed open
  // keeps the port this object had; a successful one closes it and configures the new one: raw
  // 8N1 at baudRate (0 keeps the line's speed), both directions purged. False when the open or
  // the configuration failed (after a failed configuration the new port stays open until
  // Desconecta).
  bool Conecta(std::string_view nomePorta, int baudRate);
  void Desconecta();

  // Writes the frame, continuing from where a partial write stopped, until all is written or a
  // write writes nothing. Returns the number of bytes written.
  int EnviaBuffer(const TArrayByte& bytes);

  // One read of up to 32 bytes: returns as soon as the line is quiet for 1 ms after a byte, or
  // after 1 ms per asked byte + 1 ms. The buffer holds what came; when something came, the
  // output is drained (nothing received is discarded). Throws EComunicacao on a read fault.
  uint32_t LerSerialFrame(TArrayByte& buffer);

  // Lists COM1..COM256 that can be opened now (each is closed again at once); pending window
  // messages run after every try.
  void BuscaPortasDisponiveis();

  const std::vector<std::string>& PortasDisp() const { return fPortas_; }
  // The device path of the open port; empty when none is open.
  const std::string& PortaConectada() const { return fPortaConectada_; }
  bool Aberta() const { return hCom_ >= 0; }

 private:
  void Fecha();
  std::string installationFolder_;
  int hCom_ = -1;
  std::vector<std::string> fPortas_;
  std::string fPortaConectada_;
};

}  // namespace fumetra::services
