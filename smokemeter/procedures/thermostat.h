#pragma once
// The thermostat: a 2000 ms timer that resends the outputs, supervises the supply voltage and the
// status bits on every second tick and switches the heaters between the limits.
namespace turvalink {

// -13 when running, -31 under the heater lock-out, -28 when no timer could be set; else 0.
int StartThermostat();
// -14 when not running, -28 when the timer would not die, -29 when the heaters would not go off.
int StopThermostat();
// One tick (the timer's procedure).
void ThermostatTick();

}  // namespace turvalink
