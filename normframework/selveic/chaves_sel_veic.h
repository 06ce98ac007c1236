#pragma once
// The part of SelVeic.ini that differs between the framework generations: the vehicle keys that
// the newest generation has and an older one has not, and the fuels of an answer that names none.
// This class is the newest generation's; an older generation's (geracoes/<generation>/) derives
// from it and overrides what it reads and writes differently.
namespace fumetra::ini {
class IniDocument;
}

namespace fumetra::config {
class TCombustiveis;
}

namespace fumetra::normframework {

class TSelVeic;

class TChavesSelVeic {
 public:
  virtual ~TChavesSelVeic() = default;
  // Catalisador, NacImport and inj_ar_turbo of section Veiculo.
  virtual void LeChavesVeiculo(const ini::IniDocument& arquivo, TSelVeic& selVeic) const;
  virtual void GravaChavesVeiculo(ini::IniDocument& arquivo, const TSelVeic& selVeic) const;
  // The fuels of an answer without any: one fuel of code 1.
  virtual void CompletaCombustiveis(config::TCombustiveis& combustiveis) const;
};

// The newest generation's keys.
const TChavesSelVeic& ChavesSelVeicAtual();

}  // namespace fumetra::normframework
