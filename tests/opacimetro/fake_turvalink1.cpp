// A stand-in for the first model family's smokemeter library (Turvalink_1, not part of this
// system), with the types the station binds it by. It answers InitSmokeMeter with 0 on the port
// named by FAKE_TURVALINK1_PORT and -10 elsewhere, and keeps a journal of its calls, which the
// tests read through FakeTurvalink1Journal.
#include <cstdlib>
#include <string>

#include "opacimetro/turvalink1_api.h"

namespace {
std::string& Journal() {
  static std::string journal;
  return journal;
}
bool open = false;
}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* FakeTurvalink1Journal() { return Journal().c_str(); }

__attribute__((visibility("default"))) int InitSmokeMeter(int, const unsigned char* port, Turvalink1WindowProc proc,
                                                          void** window, int* message) {
  const std::string name(reinterpret_cast<const char*>(port) + 1, port[0]);
  Journal() += "Init " + name + ";";
  if (open) return -13;
  const char* answering = std::getenv("FAKE_TURVALINK1_PORT");
  if (answering == nullptr || name != answering) return -10;
  open = true;
  *window = nullptr;
  *message = 1128;
  if (proc != nullptr && proc(nullptr, 1128, 0, 0) != 1) Journal() += "WndProc!=1;";
  return 0;
}

__attribute__((visibility("default"))) int EndSmokeMeter(int timeMs) {
  Journal() += "End " + std::to_string(timeMs) + ";";
  const bool was = open;
  open = false;
  return was ? 0 : -14;
}

__attribute__((visibility("default"))) int ResetSmokeMeter(void) { return 0; }

__attribute__((visibility("default"))) int WarmUp(int32_t* state) {
  Journal() += "WarmUp;";
  if (!open) return -14;
  *state = 2;
  return -13;
}

__attribute__((visibility("default"))) int AutoZero(void) {
  Journal() += "AutoZero;";
  return open ? 0 : -14;
}

__attribute__((visibility("default"))) int GetFan(int32_t* state) {
  *state = 1;
  return 0;
}

__attribute__((visibility("default"))) int GetMeasure(int flags, double* first, double* second, double* third,
                                                      double* fourth) {
  Journal() += "GetMeasure " + std::to_string(flags) + ";";
  if (!open) return -14;
  *first = 1, *second = 2, *third = 3, *fourth = 4;
  return 0;
}

__attribute__((visibility("default"))) int CalibrateOpa(double, int32_t* step) {
  Journal() += "CalibrateOpa " + std::to_string(*step) + ";";
  return -14;
}

}  // extern "C"
