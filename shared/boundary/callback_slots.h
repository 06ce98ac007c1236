#pragma once
// The plug-in's side of the callbacks: a setter export receives a (function, object) pair from the
// host and stores it as a C++ callback, which converts its arguments to their boundary form for
// each call and the result back. A pair with a null function leaves the callback unassigned.
//
//   void SetOnDllMsg(fumetra_TOnDllMsg fn, void* object) {
//     GuardedCall([&] { AssignCallback(engine.Callbacks().OnDllMsg, fn, object); });
//   }
#include <tuple>
#include <type_traits>

#include "boundary/boundary_values.h"
#include "domain/plugin_callbacks.h"

namespace fumetra::boundary {

// The C++ callback types and the boundary's function types describe the same calls.
#define FUMETRA_CHECK_CALLBACK_TYPE(event)                                                             \
  static_assert(std::is_same_v<CFunctionOf<domain::TOnDll##event>::type, fumetra_TOnDll##event>, \
                "callback " #event " differs between the C++ types and the boundary header");
FUMETRA_PLUGIN_CALLBACKS(FUMETRA_CHECK_CALLBACK_TYPE)
#undef FUMETRA_CHECK_CALLBACK_TYPE

template <class R, class... A>
void AssignCallback(std::function<R(A...)>& slot, std::type_identity_t<CFunction<R, A...>> function, void* object) {
  if (!function) {
    slot = nullptr;
    return;
  }
  slot = [function, object](A... args) -> R {
    std::tuple<Outgoing<A>...> held(args...);
    if constexpr (std::is_void_v<R>) {
      std::apply([&](auto&... h) { function(object, h.c()...); }, held);
      std::apply([](auto&... h) { (h.Done(), ...); }, held);
    } else {
      const auto result = std::apply([&](auto&... h) { return function(object, h.c()...); }, held);
      std::apply([](auto&... h) { (h.Done(), ...); }, held);
      return Result<R>::FromC(result);
    }
  };
}

}  // namespace fumetra::boundary
