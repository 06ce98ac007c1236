#include "atualizacao/instalacao_atualizacao.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <sstream>

#include "fs/file_io.h"
#include "fs/folder_ops.h"

namespace fumetra::services::atualizacao {
namespace {

constexpr const char* kCabecalho = "fumetra-instalacao 1";
constexpr const char* kDiario = "/instalacao.diario";
constexpr const char* kAnteriores = "/anteriores";

std::string Por() { return std::strerror(errno); }

// What the journal keeps: each target with the second name of the file it replaces (empty for a
// target that did not exist), and the folders the installation makes, outermost first.
struct Diario {
  struct Troca {
    std::string destino;
    std::string anterior;
  };
  std::vector<Troca> trocas;
  std::vector<std::string> pastasNovas;
};

std::string TextoDoDiario(const Diario& diario) {
  std::string texto = std::string(kCabecalho) + "\n";
  for (const Diario::Troca& troca : diario.trocas) texto += "arquivo\n" + troca.destino + "\n" + troca.anterior + "\n";
  for (const std::string& pasta : diario.pastasNovas) texto += "pasta\n" + pasta + "\n";
  return texto;
}

std::optional<Diario> LeDiario(const std::string& caminho) {
  const std::optional<std::string> texto = fs::ReadWholeFile(caminho);
  if (!texto) return std::nullopt;
  std::istringstream linhas(*texto);
  std::string linha;
  if (!std::getline(linhas, linha) || linha != kCabecalho) return std::nullopt;
  Diario diario;
  while (std::getline(linhas, linha)) {
    if (linha == "arquivo") {
      Diario::Troca troca;
      if (!std::getline(linhas, troca.destino) || !std::getline(linhas, troca.anterior)) return std::nullopt;
      diario.trocas.push_back(std::move(troca));
    } else if (linha == "pasta") {
      std::string pasta;
      if (!std::getline(linhas, pasta)) return std::nullopt;
      diario.pastasNovas.push_back(std::move(pasta));
    } else {
      return std::nullopt;
    }
  }
  return diario;
}

bool MesmoSistemaDeArquivos(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

// The folders missing above a target, outermost first; the nearest existing folder in `existente`.
std::vector<std::string> PastasQueFaltam(const std::string& destino, std::string& existente) {
  std::vector<std::string> faltam;
  std::string pasta = fs::ParentFolderOf(destino);
  while (!fs::DirectoryExists(pasta) && pasta != "/" && pasta != ".") {
    faltam.push_back(pasta);
    pasta = fs::ParentFolderOf(pasta);
  }
  existente = pasta;
  std::reverse(faltam.begin(), faltam.end());
  return faltam;
}

// Checks every file and plans the change; empty text when it can be made.
std::string Planeja(const std::string& pastaTemporaria, const std::vector<TArquivoInstalado>& arquivos, Diario& diario) {
  std::set<std::string> destinos;
  for (size_t n = 0; n < arquivos.size(); ++n) {
    const TArquivoInstalado& arquivo = arquivos[n];
    if (!destinos.insert(arquivo.destino).second) return "O arquivo " + arquivo.destino + " aparece duas vezes na atualização";
    if (fs::DirectoryExists(arquivo.destino)) return "Já existe uma pasta no lugar de " + arquivo.destino;
    if (!fs::FileExists(arquivo.baixado)) return "O arquivo baixado " + arquivo.baixado + " não existe";
    std::string existente;
    for (std::string& pasta : PastasQueFaltam(arquivo.destino, existente)) {
      if (std::find(diario.pastasNovas.begin(), diario.pastasNovas.end(), pasta) == diario.pastasNovas.end()) {
        diario.pastasNovas.push_back(std::move(pasta));
      }
    }
    if (!MesmoSistemaDeArquivos(arquivo.baixado, existente)) {
      return "A pasta temporária " + pastaTemporaria + " não está no mesmo disco que " + arquivo.destino;
    }
    const bool existe = fs::FileExists(arquivo.destino);
    diario.trocas.push_back({arquivo.destino, existe ? pastaTemporaria + kAnteriores + "/" + std::to_string(n + 1) : ""});
  }
  // Outer folders before inner ones, whatever target named them first.
  std::sort(diario.pastasNovas.begin(), diario.pastasNovas.end());
  return "";
}

// Puts back what the journal names; the texts of what could not be put back.
std::vector<std::string> DesfazTrocas(const Diario& diario) {
  std::vector<std::string> falhas;
  std::set<std::string> pastas;
  for (const Diario::Troca& troca : diario.trocas) {
    pastas.insert(fs::ParentFolderOf(troca.destino));
    if (troca.anterior.empty()) {
      // A new file, there only when the change reached it.
      if (fs::FileExists(troca.destino) && !fs::RemoveFile(troca.destino)) {
        falhas.push_back("não foi possível remover " + troca.destino + ": " + Por());
      }
    } else if (fs::FileExists(troca.anterior) && !fs::RenamePath(troca.anterior, troca.destino)) {
      // A second name of the target itself (the change had not reached it) renames to nothing.
      falhas.push_back("não foi possível recolocar " + troca.destino + ": " + Por());
    }
  }
  for (const std::string& pasta : pastas) {
    if (fs::DirectoryExists(pasta) && !fs::SyncFolder(pasta)) falhas.push_back("não foi possível gravar a pasta " + pasta + ": " + Por());
  }
  for (auto pasta = diario.pastasNovas.rbegin(); pasta != diario.pastasNovas.rend(); ++pasta) {
    if (!fs::DirectoryExists(*pasta)) continue;
    if (!fs::RemoveEmptyFolder(*pasta) || !fs::SyncFolder(fs::ParentFolderOf(*pasta))) {
      falhas.push_back("não foi possível remover a pasta " + *pasta + ": " + Por());
    }
  }
  return falhas;
}

std::string Juntos(const std::vector<std::string>& textos) {
  std::string junto;
  for (const std::string& texto : textos) junto += (junto.empty() ? "" : "; ") + texto;
  return junto;
}

// A failure part way: what was there is put back and the journal goes.
TResultadoInstalacao DesfazAposFalha(const std::string& pastaTemporaria, const Diario& diario, const std::string& motivo) {
  TResultadoInstalacao resultado;
  const std::vector<std::string> falhas = DesfazTrocas(diario);
  if (falhas.empty() && fs::RemoveFile(pastaTemporaria + kDiario)) {
    resultado.erro = motivo + "; nada foi instalado";
    return resultado;
  }
  resultado.erro = motivo + "; a instalação anterior não pôde ser recolocada por inteiro";
  if (!falhas.empty()) resultado.erro += " (" + Juntos(falhas) + ")";
  resultado.erro += "; ela será recolocada na próxima partida";
  resultado.pendente = fs::FileExists(pastaTemporaria + kDiario);
  return resultado;
}

}  // namespace

TResultadoInstalacao InstalaArquivos(const std::string& pastaTemporaria, const std::vector<TArquivoInstalado>& arquivos) {
  TResultadoInstalacao resultado;
  Diario diario;
  if (std::string erro = Planeja(pastaTemporaria, arquivos, diario); !erro.empty()) {
    resultado.erro = erro + "; nada foi instalado";
    return resultado;
  }
  const std::string caminhoDiario = pastaTemporaria + kDiario;
  if (!fs::CreateDirectories(pastaTemporaria + kAnteriores) || !fs::WriteFileAtomic(caminhoDiario, TextoDoDiario(diario))) {
    resultado.erro = "Não foi possível gravar em " + pastaTemporaria + ": " + Por() + "; nada foi instalado";
    fs::RemoveFile(caminhoDiario);
    return resultado;
  }
  // Nothing of the installation changes before this point. The targets' folders are made and every
  // file that is replaced keeps a second name, so that it can be put back.
  for (const std::string& pasta : diario.pastasNovas) {
    if (!fs::CreateFolder(pasta) || !fs::SyncFolder(fs::ParentFolderOf(pasta))) {
      return DesfazAposFalha(pastaTemporaria, diario, "Não foi possível criar a pasta " + pasta + ": " + Por());
    }
  }
  for (size_t n = 0; n < arquivos.size(); ++n) {
    const std::string& anterior = diario.trocas[n].anterior;
    if (anterior.empty()) continue;
    if (!fs::LinkFile(arquivos[n].destino, anterior)) {
      return DesfazAposFalha(pastaTemporaria, diario, "Não foi possível guardar " + arquivos[n].destino + ": " + Por());
    }
  }
  if (!fs::SyncFolder(pastaTemporaria + kAnteriores)) {
    return DesfazAposFalha(pastaTemporaria, diario, "Não foi possível gravar em " + pastaTemporaria + ": " + Por());
  }
  for (const TArquivoInstalado& arquivo : arquivos) {
    if (::chmod(arquivo.baixado.c_str(), arquivo.modo) != 0 || !fs::RenamePath(arquivo.baixado, arquivo.destino) ||
        !fs::SyncFolder(fs::ParentFolderOf(arquivo.destino))) {
      return DesfazAposFalha(pastaTemporaria, diario, "Não foi possível instalar " + arquivo.destino + ": " + Por());
    }
  }
  // The commit: without the journal nothing is put back any more.
  if (!fs::RemoveFile(caminhoDiario) && fs::FileExists(caminhoDiario)) {
    return DesfazAposFalha(pastaTemporaria, diario, "Não foi possível remover " + caminhoDiario + ": " + Por());
  }
  if (!fs::RemoveTree(pastaTemporaria)) {
    resultado.avisos.push_back("A pasta temporária da atualização, " + pastaTemporaria + ", não pôde ser removida: " + Por());
  }
  return resultado;
}

fs::CleanupReport RecuperaInstalacaoInterrompida(const std::string& pastaTemporaria) {
  fs::CleanupReport relatorio;
  if (!fs::DirectoryExists(pastaTemporaria)) return relatorio;
  const std::string caminhoDiario = pastaTemporaria + kDiario;
  if (fs::FileExists(caminhoDiario)) {
    const std::optional<Diario> diario = LeDiario(caminhoDiario);
    if (!diario) {
      // Written whole or not at all: a journal that does not read is not this program's.
      relatorio.Failed("Diário de instalação ilegível mantido: " + caminhoDiario);
      return relatorio;
    }
    const std::vector<std::string> falhas = DesfazTrocas(*diario);
    if (!falhas.empty()) {
      relatorio.Failed("Atualização interrompida: a instalação anterior não pôde ser recolocada por inteiro (" +
                       Juntos(falhas) + ")");
      return relatorio;  // the journal stays for the next start
    }
    if (!fs::RemoveFile(caminhoDiario)) {
      relatorio.Failed("Atualização interrompida desfeita, mas " + caminhoDiario + " não pôde ser removido: " + Por());
      return relatorio;
    }
    relatorio.Done("Atualização interrompida: a instalação anterior foi recolocada");
  }
  if (fs::RemoveTree(pastaTemporaria) && fs::SyncFolder(fs::ParentFolderOf(pastaTemporaria))) {
    relatorio.Done("Pasta temporária da atualização removida: " + pastaTemporaria);
  } else {
    relatorio.Failed("Pasta temporária da atualização não pôde ser removida: " + pastaTemporaria + ": " + Por());
  }
  return relatorio;
}

}  // namespace fumetra::services::atualizacao
