#pragma once
// How each C++ parameter and result type of the callbacks crosses the boundary. For every
// parameter type T there are two holders:
//   Outgoing<T>: on the caller's side, holds the C form of a C++ argument for the call
//                (c()), and after a successful call writes an in-out argument back (Done()).
//   Incoming<T>: on the callee's side, holds the C++ form of a C argument (cpp()), and after the
//                handler succeeded writes an in-out argument back into the C record (Done()).
// Results cross through Result<R>::ToC / FromC. Enumerations and Booleans are one byte; a byte
// that names no enumerator is kept as it is (an older plug-in hands unknown codes back unchanged).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "boundary/fumetra_plugin.h"
#include "boundary/leitura_mirror.h"
#include "domain/leitura_equip.h"

namespace fumetra::boundary {

// Values that cross by value.
template <class T>
struct Value;

template <class E>
  requires std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, uint8_t>
struct Value<E> {
  using C = uint8_t;
  static C ToC(E value) { return static_cast<C>(value); }
  static E FromC(C value) { return static_cast<E>(value); }
};

template <>
struct Value<bool> {
  using C = fumetra_Boolean;
  static C ToC(bool value) { return value ? 1 : 0; }
  static bool FromC(C value) { return value != 0; }
};

template <class N>
  requires std::is_same_v<N, uint32_t> || std::is_same_v<N, int32_t> || std::is_same_v<N, double>
struct Value<N> {
  using C = N;
  static C ToC(N value) { return value; }
  static N FromC(C value) { return value; }
};

template <class R>
struct Result : Value<R> {};

template <>
struct Result<void> {
  using C = void;
};

template <class T>
class Outgoing {
 public:
  explicit Outgoing(T value) : c_(Value<T>::ToC(value)) {}
  typename Value<T>::C c() const { return c_; }
  void Done() {}

 private:
  typename Value<T>::C c_;
};

template <class T>
class Incoming {
 public:
  explicit Incoming(typename Value<T>::C value) : value_(Value<T>::FromC(value)) {}
  T cpp() const { return value_; }
  void Done() {}

 private:
  T value_;
};

// Texts: UTF-8, borrowed for the call; a null text reads as empty.
template <>
class Outgoing<const std::string&> {
 public:
  explicit Outgoing(const std::string& text) : text_(text) {}
  const char* c() const { return text_.c_str(); }
  void Done() {}

 private:
  const std::string& text_;
};

template <>
class Incoming<const std::string&> {
 public:
  explicit Incoming(const char* text) : text_(text ? text : "") {}
  const std::string& cpp() const { return text_; }
  void Done() {}

 private:
  std::string text_;
};

// The reading record: copied to its mirror for the call and back after it.
template <>
class Outgoing<domain::TLeituraEquip&> {
 public:
  explicit Outgoing(domain::TLeituraEquip& leitura) : leitura_(leitura) { CopyToMirror(leitura, mirror_); }
  fumetra_TLeituraEquip* c() { return &mirror_; }
  void Done() { CopyFromMirror(mirror_, leitura_); }

 private:
  domain::TLeituraEquip& leitura_;
  fumetra_TLeituraEquip mirror_;
};

template <>
class Incoming<domain::TLeituraEquip&> {
 public:
  explicit Incoming(fumetra_TLeituraEquip* mirror) : mirror_(mirror) {
    if (mirror_) CopyFromMirror(*mirror_, leitura_);
  }
  domain::TLeituraEquip& cpp() { return leitura_; }
  void Done() {
    if (mirror_) CopyToMirror(leitura_, *mirror_);
  }

 private:
  fumetra_TLeituraEquip* mirror_;
  domain::TLeituraEquip leitura_;
};

// Arrays: a pointer and a count, borrowed for the call.
template <>
class Outgoing<std::span<const std::string>> {
 public:
  explicit Outgoing(std::span<const std::string> texts) {
    pointers_.reserve(texts.size());
    for (const std::string& text : texts) pointers_.push_back(text.c_str());
  }
  fumetra_TextArray c() const { return {pointers_.data(), static_cast<uint32_t>(pointers_.size())}; }
  void Done() {}

 private:
  std::vector<const char*> pointers_;
};

template <>
class Incoming<std::span<const std::string>> {
 public:
  explicit Incoming(fumetra_TextArray texts) {
    if (!texts.items) return;
    texts_.reserve(texts.count);
    for (uint32_t i = 0; i < texts.count; ++i) texts_.emplace_back(texts.items[i] ? texts.items[i] : "");
  }
  std::span<const std::string> cpp() const { return texts_; }
  void Done() {}

 private:
  std::vector<std::string> texts_;
};

template <>
class Outgoing<std::span<const double>> {
 public:
  explicit Outgoing(std::span<const double> values) : values_(values) {}
  fumetra_RealArray c() const { return {values_.data(), static_cast<uint32_t>(values_.size())}; }
  void Done() {}

 private:
  std::span<const double> values_;
};

template <>
class Incoming<std::span<const double>> {
 public:
  explicit Incoming(fumetra_RealArray values)
      : values_(values.items ? std::span<const double>(values.items, values.count) : std::span<const double>()) {}
  std::span<const double> cpp() const { return values_; }
  void Done() {}

 private:
  std::span<const double> values_;
};

// The C form of a parameter type, and the C function type of a C++ callback signature.
template <class T>
using CParam = decltype(std::declval<Outgoing<T>&>().c());

template <class R, class... A>
using CFunction = typename Result<R>::C (*)(void* object, CParam<A>...);

template <class F>
struct CFunctionOf;
template <class R, class... A>
struct CFunctionOf<std::function<R(A...)>> {
  using type = CFunction<R, A...>;
};

}  // namespace fumetra::boundary
