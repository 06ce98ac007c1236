/*
 * Turns the text of an update control file into either a complete list of files or one refusal
 * text, and keeps the last update's date and the server address in an options INI file. Parsing
 * stops at the first fault and hands over the list only at the end, so a caller never receives
 * part of one. The size and digest stored while parsing are what a download is later compared
 * with. Versions are compared by whole days.
 */
#include "atualizacao/arquivo_controle.h"

#include <cmath>

#include "ini/ini_document.h"
#include "ini/ini_file.h"
#include "numbers/number_format.h"
#include "paths/path_resolver.h"
#include "text/case_fold.h"

namespace fumetra::services::atualizacao {
namespace {

// Names the section both in the control file and in the options file.
constexpr std::string_view kSecaoUpdate = "update";

constexpr size_t kDigitosSha256 = 64;

// "hh:nn" as a fraction of a day: read on day 0 (30/12/1899) by the date-time parser.
std::optional<numbers::DateTime> LeHora(std::string_view texto) {
  return numbers::ParseDateTimeText("30/12/1899 " + std::string(texto));
}

// The digest in lower case, or nothing when it is not 64 hexadecimal digits.
std::optional<std::string> Sha256Normalizado(std::string_view texto) {
  if (texto.size() != kDigitosSha256) return std::nullopt;
  std::string digest(texto);
  for (char& c : digest) {
    // Lowering comes before the check, so the result holds lower case only and two digests can be
    // compared as plain text.
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  return digest;
}

// A size in bytes: decimal digits only.
std::optional<uint64_t> LeTamanho(std::string_view texto) {
  // Eighteen digits stay below 10^18, well under the limit of uint64_t, so the sum below cannot
  // overflow.
  if (texto.empty() || texto.size() > 18) return std::nullopt;
  uint64_t valor = 0;
  for (const char c : texto) {
    if (c < '0' || c > '9') return std::nullopt;
    valor = valor * 10 + static_cast<uint64_t>(c - '0');
  }
  return valor;
}

}  // namespace

TLeituraControle LeArquivoControle(std::string_view texto) {
  const ini::IniDocument ini(texto);
  TLeituraControle leitura;
  const std::optional<numbers::DateTime> data =
      numbers::ParseDateTimeText(ini.Value(kSecaoUpdate, "date").value_or(std::string()));
  if (!data) {
    leitura.erro = "Data da versão ausente ou inválida";
    return leitura;
  }
  TArquivoControle controle;
  controle.dataVersao = *data;
  // A missing or empty time leaves the version at midnight, while one that is present but
  // unreadable refuses the file.
  if (const std::optional<std::string> hora = ini.Value(kSecaoUpdate, "time"); hora && !hora->empty()) {
    const std::optional<numbers::DateTime> h = LeHora(*hora);
    if (!h) {
      leitura.erro = "Hora da versão inválida: " + *hora;
      return leitura;
    }
    // Adds a fraction of a day: 08:30 is 8.5 / 24, about 0.354, so the whole part still gives the
    // date.
    controle.dataVersao += *h;
  }
  // A missing count reads as 0 and gives a valid update without files; text that is not a number
  // becomes -1 and is refused.
  const int32_t quantidade = numbers::ParseInt32Or(ini.Value("files", "count").value_or("0"), -1);
  if (quantidade < 0) {
    leitura.erro = "Quantidade de arquivos inválida";
    return leitura;
  }
  // Sections are numbered from 1 without gaps: with count=2 a missing [file2] refuses the whole
  // file for lack of a url, and a [file3] is ignored.
  for (int32_t n = 1; n <= quantidade; ++n) {
    const std::string secao = "file" + std::to_string(n);
    TArquivoAtualizacao arquivo;
    arquivo.url = ini.Value(secao, "url").value_or(std::string());
    arquivo.destino = ini.Value(secao, "target").value_or(std::string());
    if (arquivo.url.empty() || arquivo.destino.empty()) {
      leitura.erro = "Arquivo " + std::to_string(n) + " sem url ou target";
      return leitura;
    }
    if (!DestinoSeguro(arquivo.destino)) {
      leitura.erro = "Destino fora da instalação: " + arquivo.destino;
      return leitura;
    }
    const std::optional<uint64_t> tamanho = LeTamanho(text::Trim(ini.Value(secao, "size").value_or(std::string())));
    const std::optional<std::string> sha256 = Sha256Normalizado(text::Trim(ini.Value(secao, "sha256").value_or(std::string())));
    if (!tamanho || !sha256) {
      // When both values are bad, the text names the size.
      leitura.erro = "Arquivo " + std::to_string(n) + (tamanho ? " sem sha256 válido" : " sem size válido");
      return leitura;
    }
    arquivo.tamanho = *tamanho;
    arquivo.sha256 = *sha256;
    controle.arquivos.push_back(std::move(arquivo));
  }
  leitura.controle = std::move(controle);
  return leitura;
}

std::string UrlArquivoControle(std::string_view servidor, std::string_view dirEmpresa) {
  while (!servidor.empty() && servidor.back() == '/') servidor.remove_suffix(1);
  std::string empresa(dirEmpresa);
  for (char& c : empresa) {
    // Only A to Z change, whatever the locale; "OEM1" ends up as "update_fumetra_oem1.inf".
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return std::string(servidor) + "/atualizacao/fumetra/" + std::string(kMarcaArquivoControle) + empresa + ".inf";
}

bool HaNovaVersao(numbers::DateTime dataVersao, numbers::DateTime ultimaAtualizacao) {
  // The time of day is dropped on both sides: with 15/11 stored, a version of 15/11 at 08:30 is
  // not new, and one of 16/11 at 00:00 is.
  return std::floor(dataVersao) > std::floor(ultimaAtualizacao);
}

bool EhArquivoControle(std::string_view nomeArquivo) {
  return text::FindIgnoreCase(NomeSemPasta(nomeArquivo), kMarcaArquivoControle) != std::string_view::npos;
}

bool DestinoSeguro(std::string_view destino) {
  if (destino.empty() || destino.front() == '/' || destino.front() == '\\') return false;
  // A colon is refused anywhere in the target, which covers drive letters such as "C:".
  if (destino.find(':') != std::string_view::npos) return false;
  size_t inicio = 0;
  // The <= gives an empty last component its turn, so "bin\" is refused after "bin" passes. In
  // "bin\..\x" the second component stops the check.
  while (inicio <= destino.size()) {
    const size_t fim = destino.find_first_of("\\/", inicio);
    const std::string_view parte = destino.substr(inicio, fim == std::string_view::npos ? std::string_view::npos : fim - inicio);
    if (parte == ".." || parte.empty() || parte == ".") return false;
    if (fim == std::string_view::npos) break;
    inicio = fim + 1;
  }
  return true;
}

std::string ConfereArquivo(const TArquivoAtualizacao& publicado, uint64_t tamanho, std::string_view sha256) {
  const std::string nome = NomeSemPasta(publicado.url);
  if (tamanho != publicado.tamanho) {
    return nome + ": tamanho " + std::to_string(tamanho) + " em vez de " + std::to_string(publicado.tamanho);
  }
  // A digest that is not 64 hexadecimal digits normalises to nothing, which never equals the
  // published text, so it is refused too. The published one must already be in lower case, as the
  // parser stores it.
  if (Sha256Normalizado(sha256) != publicado.sha256) return nome + ": SHA-256 diferente do publicado";
  return std::string();
}

std::string NomeSemPasta(std::string_view caminho) {
  // The query goes first because it may hold slashes itself: "a/b.bin?x=/y" must give "b.bin", not
  // "y".
  caminho = caminho.substr(0, caminho.find_first_of("?#"));
  const size_t separador = caminho.find_last_of("\\/");
  return std::string(separador == std::string_view::npos ? caminho : caminho.substr(separador + 1));
}

numbers::DateTime DataUltimaAtualizacao(const std::string& iniOpcoes) {
  const std::string texto = ini::IniFile(paths::Resolve(iniOpcoes)).ReadString(kSecaoUpdate, "date", "");
  // With 0, day 30/12/1899, HaNovaVersao takes any version of a later day as new.
  return numbers::ParseDateTimeText(texto).value_or(0);
}

bool GravaDataAtualizacao(const std::string& iniOpcoes, numbers::DateTime data) {
  // Only the date is written, so a later read returns the day without the version's time, which is
  // all that HaNovaVersao compares.
  return ini::IniFile(paths::Resolve(iniOpcoes)).WriteString(kSecaoUpdate, "date", numbers::FormatDate(data));
}

std::string ServidorAtualizacao(const std::string& iniOpcoes) {
  const std::string servidor =
      text::Trim(ini::IniFile(paths::Resolve(iniOpcoes)).ReadString(kSecaoUpdate, "servidor", ""));
  // Trimming comes first, so an entry made only of blanks also selects the default server.
  return servidor.empty() ? std::string(kServidorPadrao) : servidor;
}

}  // namespace fumetra::services::atualizacao
