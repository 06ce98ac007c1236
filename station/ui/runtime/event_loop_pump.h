#pragma once
// The station's pump: every wait of the services and drivers lets the Qt event loop run through
// fumetra::runtime, so a window's button can end a running routine.
namespace fumetra::ui {

// Makes the system runtime's Pump() process pending Qt events. Call once the application exists.
void InstalaBombaEventos();

}  // namespace fumetra::ui
