#pragma once
// Events of the two instrument drivers and their windows. An event is raised only while its
// function is assigned (not empty).
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "domain/enumerations.h"
#include "domain/records.h"
#include "domain/status_word.h"

namespace fumetra::domain {

using TOnStatus = std::function<void(const TStatusWord& Status)>;     // a status answer was decoded
using TOnErro = std::function<void()>;                                // a condition that stops a test
using TOnLeitura = std::function<void()>;                             // a new reading is available
using TOnEstanqueidade = std::function<bool(uint32_t TempoRestanteMs)>;  // leak test: seal the probe; 0 ends it
using TOnAquecimento = std::function<void(bool _Status)>;             // warm-up wait started / ended
using TOnCalibrando = std::function<void(bool _Status)>;              // a gas calibration started / ended
using TOnAutoZero = std::function<void(bool _Status)>;                // an auto-zero started / ended
using TOnStatusCalibracao = std::function<void(bool Status)>;         // calibration state
using TOnNovoO2 = std::function<void(bool _Status)>;                  // an O2 sensor change started / ended
using TOnPurga = std::function<void(bool _Status)>;                   // a purge started / ended
using TOnCount = std::function<void(uint32_t _Count, TModoCount _Modo)>;  // count-down or progress
using TOnEndCount = std::function<void()>;                            // the count-down is over
using TOnInterrompido = std::function<void()>;                        // the operator interrupted a routine
using TOnCustomException = std::function<void(uint32_t _CodErro)>;    // an error numbered by a message key
using TOnMsgAguarde = std::function<void(const std::string& _Msg)>;   // please-wait text; empty closes it
using TOnWriteDebug = std::function<void(std::span<const uint8_t> Frame)>;  // simulator: a frame sent
using TOnReadDebug = std::function<TResultado(PArrayByte Frame)>;     // simulator: the answer to it
using TOnGetDebugOpa = std::function<void(TMedicoesOpa& _Medicao, bool _Pico)>;  // simulator: opacimeter values
using TOnCalibracao = std::function<double()>;                        // asks for a calibration value
using TOnsolicitaForm =
    std::function<int32_t(const std::string& _Node, bool _LibraryNorma, const std::string& _IniResultado)>;

}  // namespace fumetra::domain
