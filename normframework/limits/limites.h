#pragma once
// TLimites: the limits and procedure settings of one official reading, read from the vehicle
// category's Limites_Geral.ini and, for the gas analyser, the fuel's Limites_Comb<code>.ini.
// Created zeroed with its reading, filled once by CarregaLimites, changed afterwards only through
// the cut-off window. Fields that the loader does not read for the instrument keep their zero.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/enumerations.h"
#include "limits/documento_limites.h"
#include "records/framework_enumerations.h"
#include "limits/limites_tipos.h"
#include "limits/limites_veiculo.h"

namespace fumetra::normframework {

class TLimites {
 public:
  // Loads every field for a vehicle of type Categoria and the fuel code CombAtual (0 and no table
  // file with the opacimeter). True when the table search chose a section; always false with the
  // opacimeter. Missing files, sections and keys give the defaults; nothing is reported.
  bool CarregaLimites(TCategoriaVeiculo Categoria, int32_t CombAtual, const TVeiculoLimites& veiculo,
                      const TAmbienteLimites& ambiente);

  // The same from already loaded files (null: the file does not exist). Table is not read for
  // the opacimeter. The notes, when given, learn what the loader met in each file: whatever the
  // test does not read (another section, a key no loader of the generation reads) is never met.
  bool CarregaLimites(const ini::IniDocument* geral, const ini::IniDocument* tabela, const TVeiculoLimites& veiculo,
                      const TAmbienteLimites& ambiente, TNotasLimites* notasGeral = nullptr,
                      TNotasLimites* notasTabela = nullptr);

  // TabelaML for rNil and rML, TabelaMA for rMA; rCorte has no gas table and leaves Tabela alone.
  void ReadTabela(TTipoRotacao Rpm, TTabelaLimite& Tabela) const;

  // Cut-off speed v: the cut-off window v - RCLimInf .. v + RCLimSup (MLMin .. 7000 for 0); the
  // accelerated window of a diesel reading is the cut-off window.
  void SetRotacaoCorte(uint32_t v);
  uint32_t RotacaoCorte() const { return RotCort; }
  // A typed cut-off range.
  void SetFaixaCorte(uint32_t Min, uint32_t Max);

  const TEnsaio& EnsaioMA() const { return fEnsaioMA; }
  const TEnsaio& EnsaioML() const { return fEnsaioML; }
  const TEnsaioOpacidade& EnsaioOpac() const { return fEnsaioOpac; }
  const TDiluicao& Diluicao() const { return fDiluicao; }
  const TRecalcular& Recalcular() const { return fRecalcular; }
  uint32_t MLMin() const { return fMLMin; }
  uint32_t MLMax() const { return fMLMax; }
  const TPreTeste& PreTeste() const { return fPreTeste; }
  const TFumacaPreta& FumacaPreta() const { return fFumacaPreta; }
  const std::vector<std::string>& MsgsAddPreTeste() const { return fMsgsAddPreTeste; }
  const TTeste& Teste() const { return fTeste; }
  uint32_t MLVariacaoMax() const { return fMLVariacaoMax; }
  uint32_t MAMin() const { return fMAMin; }
  uint32_t MAMax() const { return fMAMax; }
  uint16_t MLLimSup() const { return fMLLimSup; }
  uint16_t MLLimInf() const { return fMLLimInf; }
  uint32_t RCMin() const { return RCMin_; }
  uint32_t RCMax() const { return RCMax_; }
  uint32_t RCLimSup() const { return RCLimSup_; }
  uint32_t RCLimInf() const { return RCLimInf_; }
  TTipoToleranciaML TipoToleranciaML() const { return fTipoToleranciaML; }
  uint32_t TimeMaxInML() const { return fTimeMaxInML; }
  bool WaitEstabML() const { return fWaitEstabML; }
  double OpacMax() const { return fOpacMax; }
  uint32_t TempoMaxDesacel() const { return fTempoMaxDesacel; }
  uint32_t TempoMaxAcel() const { return fTempoMaxAcel; }
  uint32_t TempoMaxAcelValidacao() const { return fTempoMaxAcelValidacao; }
  bool AguardaSaidaML() const { return fAguardaSaidaML; }
  uint16_t TentativasDesacel() const { return fTentativasDesacel; }
  uint16_t TentativasEstabilizacao() const { return fTentativasEstabilizacao; }
  const TTemperatura& Temperatura() const { return fTemperatura; }
  uint32_t TempoDescont2500() const { return fTempoDescont2500; }
  uint32_t HCMaxDescont() const { return fHCMaxDescont; }
  uint32_t HCMaxEquip() const { return fHCMaxEquip; }
  // The routine named in [Rotinas] BuscaLimites and the table section it chose ("" = none).
  const std::string& BuscaLimites() const { return fBuscaLimites; }
  const std::string& SecaoEscolhida() const { return fSecaoEscolhida; }

 private:
  void LeRotacaoGeral(const TDocumentoLimites& geral, const TVeiculoLimites& veiculo, bool analisadorGases);
  void AplicaToleranciaAdicional();
  void LeGeral(const TDocumentoLimites& geral, const TVeiculoLimites& veiculo, const TLeituraLimites& leitura);

  TEnsaio fEnsaioMA;
  TEnsaio fEnsaioML;
  TEnsaioOpacidade fEnsaioOpac;
  TTabelaLimite TabelaML;
  TTabelaLimite TabelaMA;
  TDiluicao fDiluicao;
  TRecalcular fRecalcular;
  uint32_t fMLMin = 0;
  uint32_t fMLMax = 0;
  TPreTeste fPreTeste;
  TFumacaPreta fFumacaPreta;
  std::vector<std::string> fMsgsAddPreTeste;  // the loader leaves it empty
  TTeste fTeste;
  uint32_t fMLVariacaoMax = 0;
  uint32_t fMAMin = 0;
  uint32_t fMAMax = 0;
  uint16_t fMLLimSup = 0;
  uint16_t fMLLimInf = 0;
  uint32_t RotCort = 0;
  uint32_t RCMin_ = 0;
  uint32_t RCMax_ = 0;
  uint32_t RCLimSup_ = 0;
  uint32_t RCLimInf_ = 0;
  TTipoToleranciaML fTipoToleranciaML = TTipoToleranciaML::tolCalculada;
  uint32_t fTimeMaxInML = 0;
  bool fWaitEstabML = false;
  double fOpacMax = 0;
  uint32_t fTempoMaxDesacel = 0;
  uint32_t fTempoMaxAcel = 0;
  uint32_t fTempoMaxAcelValidacao = 0;
  bool fAguardaSaidaML = false;
  uint16_t fTentativasDesacel = 0;
  uint16_t fTentativasEstabilizacao = 0;
  TTemperatura fTemperatura;
  uint32_t fTempoDescont2500 = 0;
  uint32_t fHCMaxDescont = 0;
  uint32_t fHCMaxEquip = 0;
  std::string fBuscaLimites;
  std::string fSecaoEscolhida;
};

}  // namespace fumetra::normframework
