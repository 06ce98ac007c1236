/*
 * Supplies a file window with places, listings, upward moves and names for new files, keeping no
 * state between calls. Mount points found in the mount table join the station's folder as places,
 * and the root of the chosen place then limits navigation. Paths are compared in canonical form,
 * and a failure while listing shows up as fewer entries, not as an exception.
 */
#include "arquivos/pasta_arquivos.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "text/case_fold.h"

namespace fumetra::services::arquivos {
namespace {

namespace stdfs = std::filesystem;

bool Octal(char c) { return c >= '0' && c <= '7'; }

// A field of /proc/mounts with its octal escapes ("\040") decoded.
std::string DecodificaCampo(std::string_view campo) {
  std::string texto;
  for (size_t i = 0; i < campo.size(); ++i) {
    // The bound admits an escape that ends the field. "\040" gives 0*64 + 4*8 + 0 = 32, a blank,
    // and the loop's own step completes the skip of four characters. An incomplete escape is
    // copied as it stands.
    if (campo[i] == '\\' && i + 4 <= campo.size() && Octal(campo[i + 1]) && Octal(campo[i + 2]) && Octal(campo[i + 3])) {
      texto += static_cast<char>((campo[i + 1] - '0') * 64 + (campo[i + 2] - '0') * 8 + (campo[i + 3] - '0'));
      i += 3;
    } else {
      texto += campo[i];
    }
  }
  return texto;
}

bool TerminaCom(const std::string& nome, const std::string& extensao) {
  if (nome.size() <= extensao.size()) return false;
  return text::FoldCase(nome.substr(nome.size() - extensao.size())) == text::FoldCase(extensao);
}

stdfs::path Canonico(const std::string& caminho) {
  std::error_code erro;
  // The weak form accepts a path whose last parts do not exist yet. On an error the path is only
  // tidied as text.
  const stdfs::path p = stdfs::weakly_canonical(caminho, erro);
  return erro ? stdfs::path(caminho).lexically_normal() : p;
}

}  // namespace

std::vector<std::string> MontagensRemoviveis(std::string_view procMounts) {
  std::vector<std::string> montagens;
  std::istringstream linhas{std::string(procMounts)};
  std::string linha;
  while (std::getline(linhas, linha)) {
    std::istringstream campos(linha);
    std::string dispositivo, ponto;
    // Blanks inside a mount point are still escaped here, so the split must come before decoding.
    if (!(campos >> dispositivo >> ponto)) continue;
    const std::string decodificado = DecodificaCampo(ponto);
    // A prefix test: the closing slash keeps out "/media" itself and names such as "/mediateca".
    if (decodificado.rfind("/media/", 0) == 0 || decodificado.rfind("/run/media/", 0) == 0) {
      montagens.push_back(decodificado);
    }
  }
  return montagens;
}

std::vector<TLocal> LocaisArquivos(const TLocal& estacao, const std::vector<std::string>& montagens) {
  std::vector<TLocal> locais{estacao};
  for (const std::string& m : montagens) {
    const std::string nome = stdfs::path(m).filename().string();
    // A mount point ending in a slash has no file name, so its whole path becomes the label.
    locais.push_back({nome.empty() ? m : nome, m});
  }
  return locais;
}

std::vector<TEntradaPasta> ListaPasta(const std::string& pasta, const std::vector<std::string>& extensoes) {
  std::vector<TEntradaPasta> pastas, arquivos;
  std::error_code erro;
  // An error part way ends the loop, and the entries read so far are still returned.
  for (stdfs::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
    const std::string nome = it->path().filename().string();
    if (nome.empty() || nome[0] == '.') continue;
    std::error_code tipo;
    // Links are followed, so a link to a folder is listed as a folder.
    if (it->is_directory(tipo)) {
      pastas.push_back({nome, true});
    } else if (std::any_of(extensoes.begin(), extensoes.end(), [&](const std::string& e) { return TerminaCom(nome, e); })) {
      arquivos.push_back({nome, false});
    }
  }
  const auto ordem = [](const TEntradaPasta& a, const TEntradaPasta& b) {
    const std::string fa = text::FoldCase(a.nome), fb = text::FoldCase(b.nome);
    // Names that differ only in case fall back to byte order, which keeps the sort deterministic:
    // "A.pdf" before "a.pdf".
    return fa != fb ? fa < fb : a.nome < b.nome;
  };
  std::sort(pastas.begin(), pastas.end(), ordem);
  std::sort(arquivos.begin(), arquivos.end(), ordem);
  pastas.insert(pastas.end(), arquivos.begin(), arquivos.end());
  return pastas;
}

bool DentroDe(const std::string& raiz, const std::string& caminho) {
  const stdfs::path r = Canonico(raiz), c = Canonico(caminho);
  auto ir = r.begin(), ic = c.begin();
  for (; ir != r.end(); ++ir, ++ic) {
    if (ir->empty()) continue;  // a trailing separator
    // Comparing whole components keeps "/media/usb2" out of "/media/usb", which a plain text
    // prefix would let in.
    if (ic == c.end() || *ir != *ic) return false;
  }
  return true;
}

std::string PastaAcima(const std::string& raiz, const std::string& pasta) {
  const stdfs::path acima = Canonico(pasta).parent_path();
  // The root and any folder whose parent lies outside it both lead to the root.
  if (!DentroDe(raiz, acima.string()) || Canonico(pasta) == Canonico(raiz)) return Canonico(raiz).string();
  return acima.string();
}

std::optional<std::string> NomeArquivoNovo(std::string_view digitado, std::string_view extensao) {
  const auto inicio = digitado.find_first_not_of(" \t");
  if (inicio == std::string_view::npos) return std::nullopt;
  const auto fim = digitado.find_last_not_of(" \t");
  std::string nome(digitado.substr(inicio, fim - inicio + 1));
  if (nome == "." || nome == "..") return std::nullopt;
  // Unsigned, because the bytes of accented UTF-8 letters could be negative as plain char and
  // count as control characters.
  for (const unsigned char c : nome) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return std::nullopt;
  }
  // With ".pdf", "laudo" becomes "laudo.pdf" and "laudo.PDF" stays; ".pdf" alone becomes
  // ".pdf.pdf", since a name must be longer than its extension.
  if (!TerminaCom(nome, std::string(extensao))) nome += extensao;
  return nome;
}

}  // namespace fumetra::services::arquivos
