#pragma once
// A wait that keeps the windows alive: it lets pending window messages run while the time passes,
// and ends early when the operator's action (a Cancel that clears a loop flag) says so.
#include <cstdint>
#include <functional>

#include "runtime/runtime.h"

namespace fumetra::runtime {

// Waits `ms` milliseconds, pumping in between. `continua`, when given, is asked after every pump;
// its false ends the wait at once. True when the whole time passed.
bool EsperaBombeando(Runtime& runtime, uint32_t ms, const std::function<bool()>& continua = {});

}  // namespace fumetra::runtime
