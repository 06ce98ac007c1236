/*
 * Adapts the station's TComunicacao to the K7Porta interface: each port object owns one and
 * forwards its calls unchanged, and the factory builds a new object each time it is called.
 */
#include "k7/k7_porta.h"
#include "serial/comunicacao.h"

namespace fumetra::services::k7 {
namespace {

class PortaSerial : public K7Porta {
 public:
  explicit PortaSerial(std::string installationFolder) : com_(std::move(installationFolder)) {}
  bool Conecta(std::string_view nomePorta, int baudRate) override { return com_.Conecta(nomePorta, baudRate); }
  void Desconecta() override { com_.Desconecta(); }
  int EnviaBuffer(const std::vector<uint8_t>& bytes) override { return com_.EnviaBuffer(bytes); }
  uint32_t LerSerialFrame(std::vector<uint8_t>& buffer) override { return com_.LerSerialFrame(buffer); }
  void BuscaPortasDisponiveis() override { com_.BuscaPortasDisponiveis(); }
  const std::vector<std::string>& PortasDisp() const override { return com_.PortasDisp(); }
  const std::string& PortaConectada() const override { return com_.PortaConectada(); }

 private:
  TComunicacao com_;
};

}  // namespace

K7FabricaPorta FabricaPortaSerial(std::string installationFolder) {
  return [folder = std::move(installationFolder)]() -> std::unique_ptr<K7Porta> {
    // The folder is copied, not moved out, because the driver drops its port after a failed search
    // and calls the factory again.
    return std::make_unique<PortaSerial>(folder);
  };
}

}  // namespace fumetra::services::k7
