/*
 * Exposes the host's std::function handlers to the plug-in as plain function pointers paired with
 * an object pointer. Each event gets its own Trampoline::Call, which converts the arguments, runs
 * the handler found through a member pointer, converts the result and stops exceptions.
 * BindCallbacks registers these pairs, so the handlers object is used again whenever the plug-in
 * calls back.
 */
#include "pluginhost/callback_binding.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "boundary/callback_slots.h"

namespace fumetra::pluginhost {
namespace {

using boundary::CParam;
using boundary::Incoming;
using boundary::Result;

// Lets a string literal serve as a template argument; N counts the terminating zero, which view()
// leaves out.
template <size_t N>
struct EventName {
  constexpr EventName(const char (&text)[N]) { std::copy_n(text, N, value); }
  constexpr std::string_view view() const { return {value, N - 1}; }
  char value[N];
};

// The value the plug-in receives when a handler fails.
template <class R, EventName Event>
typename Result<R>::C FailureValue() {
  if constexpr (std::is_same_v<R, domain::TResultado>) {
    return FUMETRA_tErrDesconhecido;
  } else if constexpr (Event.view() == "SolicitaSelecionador" || Event.view() == "SolicitaPreInspecao") {
    return 2;
  } else if constexpr (!std::is_void_v<R>) {
    return {};
  }
}

// Runs inside a noexcept call, so an exception from the reporting handler is swallowed here rather
// than ending the program.
void Report(PluginHandlers& handlers, std::string_view event, std::string_view what) noexcept {
  if (!handlers.OnHandlerException) return;
  try {
    handlers.OnHandlerException(event, what);
  } catch (...) {
  }
}

template <class F>
struct Trampoline;

template <class R, class... A>
struct Trampoline<std::function<R(A...)>> {
  template <std::function<R(A...)> domain::TDllCallbacks::*Member, EventName Event>
  static typename Result<R>::C Call(void* object, CParam<A>... args) noexcept {
    auto& handlers = *static_cast<PluginHandlers*>(object);
    try {
      // The converted arguments stay in this tuple while the handler uses them. Done runs after
      // the handler returns and is skipped when it throws.
      std::tuple<Incoming<A>...> held(args...);
      const auto& handler = handlers.*Member;
      if constexpr (std::is_void_v<R>) {
        std::apply([&](auto&... h) { handler(h.cpp()...); }, held);
        std::apply([](auto&... h) { (h.Done(), ...); }, held);
      } else {
        const R result = std::apply([&](auto&... h) { return handler(h.cpp()...); }, held);
        std::apply([](auto&... h) { (h.Done(), ...); }, held);
        return Result<R>::ToC(result);
      }
    } catch (const std::exception& e) {
      Report(handlers, Event.view(), e.what());
    } catch (...) {
      Report(handlers, Event.view(), "unknown exception");
    }
    return FailureValue<R, Event>();
  }
};

}  // namespace

// Whether a handler is assigned is decided here: one set later goes uncalled until the binding is
// repeated, and one emptied later throws when called and yields the failure value.
void BindCallbacks(const PluginExports& exports, PluginHandlers& handlers) {
#define FUMETRA_BIND_CALLBACK(event)                                                                  \
  {                                                                                                   \
    using Handler = Trampoline<domain::TOnDll##event>;                                                \
    const bool assigned = static_cast<bool>(handlers.OnDll##event);                                   \
    exports.SetOnDll##event(assigned ? &Handler::Call<&domain::TDllCallbacks::OnDll##event, #event> : nullptr, \
                            assigned ? &handlers : nullptr);                                          \
  }
  FUMETRA_PLUGIN_CALLBACKS(FUMETRA_BIND_CALLBACK)
#undef FUMETRA_BIND_CALLBACK
}

}  // namespace fumetra::pluginhost
