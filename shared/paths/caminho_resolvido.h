#pragma once
// A stored path used at every access (a configuration file): resolved against the disk until a
// file is found there, then kept, so that each access does not match the path component by
// component again.
#include <string>
#include <utility>

namespace fumetra::paths {

class TCaminhoResolvido {
 public:
  TCaminhoResolvido() = default;
  explicit TCaminhoResolvido(std::string armazenado) : armazenado_(std::move(armazenado)) {}

  const std::string& Armazenado() const { return armazenado_; }
  // The native path: resolved again at every call while no file is at the result, kept once one is.
  const std::string& Nativo() const;

 private:
  std::string armazenado_;
  mutable std::string nativo_;
  mutable bool encontrado_ = false;
};

}  // namespace fumetra::paths
