#pragma once
// File versions. The project's programs and libraries carry their version in an ELF note
// (owner "Fumetra", type 1: major, minor, release, build), read here from the file without
// loading it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace fumetra::system {

using VersaoArquivo = std::array<uint32_t, 4>;  // major, minor, release, build

// The note of the file, or nothing for a file without one (or not an ELF file, or unreadable).
std::optional<VersaoArquivo> LerVersaoArquivo(const std::string& caminho);

// "%d.%d%d" of major, minor and release (2.1.5.0 gives "2.15", 1.0.12.3 gives "1.012").
std::string TextoVersao(const VersaoArquivo& versao);

// The version text of the file at a native path; "" when it carries no version.
std::string GetVersaoArquivo(const std::string& caminho);

}  // namespace fumetra::system
