#pragma once
// The update control file that the update server publishes for each OEM under
// "/atualizacao/fumetra/update_fumetra_<oem>.inf", and the decisions taken on it. The file is an
// INI text:
//
//   [update]
//   date=15/11/2026        ; version date, dd/mm/yyyy
//   time=08:30             ; optional, hh:nn
//   [files]
//   count=2
//   [file1]
//   url=Fumetra_new        ; absolute http(s) address, or relative to the control file's address
//   target=bin\Fumetra_new ; where it goes, relative to the installation folder
//   size=4194304           ; its size in bytes
//   sha256=9f86d0…         ; its SHA-256 digest, 64 hexadecimal digits
//
// The file comes from the network, so it is checked whole before anything is downloaded: a target
// must stay inside the installation folder (an absolute path, a drive or a ".." component refuses
// the whole file), and every file must carry its size and digest. A downloaded file whose size or
// digest differs from them is refused, and then nothing of the update is installed
// (docs/update-control-file.md).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/date_time.h"

namespace fumetra::services::atualizacao {

struct TArquivoAtualizacao {
  std::string url;
  std::string destino;  // stored form, relative to the installation folder
  uint64_t tamanho = 0;
  std::string sha256;   // 64 lower-case hexadecimal digits
};

struct TArquivoControle {
  numbers::DateTime dataVersao = 0;
  std::vector<TArquivoAtualizacao> arquivos;
};

// The parsed file, or the reason it was refused.
struct TLeituraControle {
  std::optional<TArquivoControle> controle;
  std::string erro;
};
TLeituraControle LeArquivoControle(std::string_view texto);

inline constexpr std::string_view kServidorPadrao = "http://atualizacao.fumetra.com.br";
inline constexpr std::string_view kMarcaArquivoControle = "update_fumetra_";

// server + "/atualizacao/fumetra/update_fumetra_" + the OEM folder in lower case + ".inf"; a
// trailing '/' of the server is dropped.
std::string UrlArquivoControle(std::string_view servidor, std::string_view dirEmpresa);

// True when the announced version is of a later day than the last accepted update (0: none).
bool HaNovaVersao(numbers::DateTime dataVersao, numbers::DateTime ultimaAtualizacao);

// True for the control file's own name (progress and completion of it are not shown).
bool EhArquivoControle(std::string_view nomeArquivo);

// A relative path without "..", drive or leading separator.
bool DestinoSeguro(std::string_view destino);

// Whether a downloaded file is the one published: empty when its size and digest (hexadecimal, any
// case) are those of the control file, else the reason it is refused.
std::string ConfereArquivo(const TArquivoAtualizacao& publicado, uint64_t tamanho, std::string_view sha256);

// The file name of a path or address, without its folder (either separator) and query.
std::string NomeSemPasta(std::string_view caminho);

// res_opcoes.ini, section "update": "date" (the last accepted update, dd/mm/yyyy; 0 when absent or
// unreadable) and "servidor" (the update server's address; kServidorPadrao when absent or empty).
numbers::DateTime DataUltimaAtualizacao(const std::string& iniOpcoes);
bool GravaDataAtualizacao(const std::string& iniOpcoes, numbers::DateTime data);
std::string ServidorAtualizacao(const std::string& iniOpcoes);

}  // namespace fumetra::services::atualizacao
