/*
 * Copies the vehicle answers and the station's configuration into plain value records, so a later
 * change to either does not reach limits inputs already built.
 */
#include "limits/limites_contexto.h"

#include "config/conf_geral.h"
#include "numbers/date_time.h"
#include "runtime/runtime.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

TVeiculoLimites VeiculoLimites(const TSelVeic& s) {
  TVeiculoLimites v;
  v.Tipo = s.Tipo();
  v.Ano = s.Ano();
  v.Cilindradas = s.Cilindradas();
  v.Tempos = s.Tempos();
  v.NacImport = s.NacImport();
  v.Catalisador = s.Catalisador();
  v.Refrigeracao = s.Refrigeracao();
  v.DigitarRotacao = s.DigitarRotacao();
  v.RotacaoPorFaixa = s.RotacaoPorFaixa();
  v.ConfDiesel = s.ConfDiesel();
  return v;
}

// Leitura is not set here and stays null, which selects the newest generation's reading; a caller
// wanting another must set it afterwards.
TAmbienteLimites AmbienteLimites(config::TConfGeral& conf) {
  TAmbienteLimites a;
  a.Equipamento = conf.Equipamento();
  a.DiretorioNorma = conf.Regional().NormaAtual.Diretorio;
  a.Altitude = conf.Regional().Altitude;
  a.AnoAtual = numbers::DecodeDateTime(runtime::Current().Now()).year;
  return a;
}

}  // namespace fumetra::normframework
