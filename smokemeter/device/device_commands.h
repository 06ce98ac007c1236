#pragma once
// The opacimeter's commands over the frame layer, each with the attempts of a device command (the
// port purged after the last failure). Results are SmokeMeterResult codes; mirrors and kept copies
// change only after the device acknowledged, except WriteOutputs, which keeps its byte first.
#include <cstdint>

#include "formulas/channels.h"
#include "formulas/e2_words.h"

namespace turvalink {

int ReadStatus(uint8_t* status);                      // 0x80

// Outputs (0x81; the wire carries the lamp bit inverted). Under the heater lock-out a byte with
// the heater bit answers -31: WriteOutputs and RefreshOutputs send nothing, SetOutputBits purges
// the port first.
int WriteOutputs(uint8_t outputs);
int SetOutputBits(uint8_t bits, uint8_t* newOutputs = nullptr);
int ClearOutputBits(uint8_t bits, uint8_t* newOutputs = nullptr);
uint8_t GetOutputs();
int RefreshOutputs();

// 0x82; with the simulation setting on, the cached block without a command.
int ReadAnalog(AnalogBlock* block);
int ReadE2(int address, E2Word* word);                // 0x86
int WriteE2(int address, const E2Word& word);         // 0x85
int ReadChamberCod(uint32_t* code);                   // 0x88
int WriteChamberCod(uint32_t code);                   // 0x89
int RCFilterOn();                                     // 0x95, sets gbRCFilter
int RCFilterOff();                                    // 0x96, clears gbRCFilter
// 0x87: the delivered light value (formula, at least 1); the bounds follow the raw value.
int ReadOpacity(int* light);
// 0x83 and 0x92 (echo 0x83), decoded with the divisor and the hold.
int ReadRPM(double* rpm);
int ReadRPMHold(double* rpm);
int ReadDurationCommand(int16_t* byte, int16_t* value);  // 0x97

}  // namespace turvalink
