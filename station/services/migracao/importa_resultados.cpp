/*
 * Runs the import from a single call of TImportacao::Executa. Each source's Geral.xml is walked in
 * code order: a row goes into an index kept in memory and, together with the rows of the same code
 * in the other old files, into per-test files written at once. Confirma then flushes those files
 * and saves the index, and only after it are the sources renamed. The index, the templates and the
 * lists of folders are members shared by all sources, so an object serves one run.
 */
#include "migracao/importa_resultados.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "fs/file_io.h"
#include "fs/folder_ops.h"
#include "integrity/record_ck.h"
#include "migracao/copia_registro.h"
#include "migracao/fontes_migracao.h"
#include "paths/path_resolver.h"
#include "results/result_store_layout.h"

namespace fumetra::services::migracao {
namespace {

using datapacket::DataPacket;
using datapacket::DataPacketError;

constexpr std::string_view kCod = "cod";
constexpr std::string_view kCK = "CK";
// Test files reach the disk together, before the index that commits them.
constexpr fs::Durability kAdiada = fs::Durability::Deferred;

// Joins a stored path, whose separator is a backslash; ArquivoExiste resolves it before asking the
// file system.
std::string Em(std::string_view pasta, std::string_view arquivo) {
  return std::string(pasta) + "\\" + std::string(arquivo);
}

bool ArquivoExiste(const std::string& caminho) { return fs::FileExists(paths::Resolve(caminho)); }

// Joins onto a folder that is already native, so the result goes to fs calls without
// paths::Resolve.
std::string NoNativo(const std::string& pasta, std::string_view arquivo) { return pasta + "/" + std::string(arquivo); }

// The rows of an old per-test file grouped by their code, in file order.
class TRegistrosPorCodigo {
 public:
  TRegistrosPorCodigo() = default;
  explicit TRegistrosPorCodigo(const DataPacket& pacote) {
    const size_t cod = pacote.FieldIndex(kCod);
    for (size_t linha = 0; linha < pacote.RowCount(); ++linha) {
      // A row without a code is left out, so no test can claim it. Codes 5, 7, 5 give 5 -> {0, 2}
      // and 7 -> {1}.
      if (const std::optional<int64_t> codigo = pacote.Integer(linha, cod)) linhas_[*codigo].push_back(linha);
    }
  }
  const std::vector<size_t>& Do(int64_t codigo) const {
    // One shared empty list stands for an absent code, so the reference returned stays valid and
    // callers can loop or test empty() without a case of their own.
    static const std::vector<size_t> nenhum;
    const auto it = linhas_.find(codigo);
    return it == linhas_.end() ? nenhum : it->second;
  }

 private:
  std::unordered_map<int64_t, std::vector<size_t>> linhas_;
};

// One old per-test file with its rows by code and the map of its fields onto the new file.
struct TArquivoAntigo {
  DataPacket pacote;
  TRegistrosPorCodigo porCodigo;
  std::optional<TMapaCampos> mapa;  // made against the template when first needed
};

// The map holds row numbers, not pointers, so it stays right when the struct is moved, as long as
// no row of pacote is added or removed.
TArquivoAntigo CarregaAntigo(const std::string& caminho) {
  TArquivoAntigo arquivo{datapacket::LoadDataPacket(caminho), {}, std::nullopt};
  arquivo.porCodigo = TRegistrosPorCodigo(arquivo.pacote);
  return arquivo;
}

// Call this last for a record: the code is computed from the row as it stands at that moment. A
// packet without the field is left alone.
void GravaCKSeHouver(DataPacket& pacote, size_t linha) {
  if (const std::optional<size_t> ck = pacote.FindField(kCK)) {
    pacote.SetText(linha, *ck, integrity::ComputeCKFields(pacote, linha));
  }
}

class TImportacao {
 public:
  explicit TImportacao(const TAmbienteMigracao& ambiente)
      : amb_(ambiente),
        modelos_(Em(ambiente.dirInstalacao, "data\\conf\\modelos_rel")),
        indice_(Em(ambiente.dirResultados, results::kIndice)) {}

  TResultadoMigracao Executa() {
    TResultadoMigracao resultado;
    // Runs before the try block, so an unreadable index ends the run with its own message and with
    // nothing to undo.
    if (!IndiceSemRegistros(indice_)) return resultado;
    resultado.executada = true;
    resultado.fontes = FontesMigracao(amb_.dirInstalacao, amb_.dirBaseProduto, [](const std::string& pasta) {
      return fs::DirectoryExists(paths::Resolve(pasta));
    });
    if (resultado.fontes.empty()) return resultado;

    std::string fonteAtual;
    try {
      // The first source keeps its codes (offset 0). If its highest code is 120, code 1 of the
      // second source becomes 121. ImportaResultados returns the old code without the offset,
      // which is enough because FontesMigracao gives at most two sources.
      int64_t deslocamento = 0;
      bool algumaImportada = false;
      for (const std::string& fonte : resultado.fontes) {
        fonteAtual = fonte;
        const std::string geral = Em(fonte, "Geral.xml");
        // A source without Geral.xml adds no tests but stays in resultado.fontes, so it is renamed
        // with the others.
        if (!ArquivoExiste(geral)) continue;
        deslocamento = ImportaResultados(fonte, geral, deslocamento);
        algumaImportada = true;
      }
      // From here on a failure belongs to the commit, so the error text must not name the last
      // source.
      fonteAtual.clear();
      if (algumaImportada) Confirma();
    } catch (const std::exception& erro) {
      // The folders are removed before the exception is built, so that its text can list the ones
      // that stayed.
      const std::string restantes = Desfaz();
      throw ErroMigracao("Importação dos resultados da versão anterior não concluída" +
                         (fonteAtual.empty() ? std::string() : " (" + fonteAtual + ")") + ": " + erro.what() +
                         restantes);
    }
    resultado.testesImportados = importados_;
    // Must come before RenomeiaFontes, which appends its own warnings to resultado.avisos; a later
    // assignment would overwrite them.
    resultado.avisos = std::move(avisos_);
    RenomeiaFontes(resultado);
    Progresso(100);
    return resultado;
  }

 private:
  void Status(std::string_view texto) const {
    if (amb_.Status) amb_.Status(texto);
  }
  void Progresso(int porcento) const {
    if (amb_.Progresso) amb_.Progresso(porcento);
  }

  // Loads a template on first use and keeps only its empty copy in the member passed in. The
  // reference stays valid for the whole run, as the member is not assigned again.
  const DataPacket& Modelo(std::optional<DataPacket>& modelo, std::string_view arquivo) {
    if (!modelo) modelo = datapacket::LoadDataPacket(Em(modelos_, arquivo)).EmptyCopy();
    return *modelo;
  }

  // An index file that exists is known to have no rows by now, and is loaded so that its own field
  // layout is kept; otherwise the general template supplies the layout. All sources append to this
  // one packet, which reaches the disk only in Confirma.
  DataPacket& NovoIndice() {
    if (!novoIndice_) {
      novoIndice_ = ArquivoExiste(indice_) ? datapacket::LoadDataPacket(indice_)
                                           : Modelo(modeloGeral_, results::kGeral).EmptyCopy();
    }
    return *novoIndice_;
  }

  // Returns the code of the last old record read (the highest, as they are read in code order).
  int64_t ImportaResultados(const std::string& fonte, const std::string& arquivoGeral, int64_t deslocamento) {
    Status("Carregando dados da versão anterior. Aguarde...");
    DataPacket& indice = NovoIndice();
    const DataPacket antigo = datapacket::LoadDataPacket(arquivoGeral);
    std::optional<TArquivoAntigo> info;
    // info.xml is the optional one: the next two files are loaded without asking whether they
    // exist.
    if (ArquivoExiste(Em(fonte, "info.xml"))) info = CarregaAntigo(Em(fonte, "info.xml"));
    TArquivoAntigo inspecao = CarregaAntigo(Em(fonte, "inspecao.xml"));
    TArquivoAntigo leituras = CarregaAntigo(Em(fonte, "leituras.xml"));

    // The instrument is told by a field of the readings, not by the folder name, so it also works
    // for the fallback source, whose path names no instrument.
    const bool opacidade = leituras.pacote.FindField("opac_1").has_value();
    const std::string_view modeloLeituras = opacidade ? "leituras_opa.xml" : "leituras_k7.xml";
    const std::string teste = amb_.Texto ? amb_.Texto(opacidade ? "resTesteOpa" : "resTesteK7") : std::string();

    const DataPacket& modeloGeral = Modelo(modeloGeral_, results::kGeral);
    // Two maps are needed because the index and the general template may differ in their fields.
    // They are built once per source, since every row of antigo has the same layout.
    const TMapaCampos paraIndice(antigo, indice, {std::string(kCod)});
    const TMapaCampos paraGeral(antigo, modeloGeral, {std::string(kCod)});
    const size_t codAntigo = antigo.FieldIndex(kCod);

    const std::vector<size_t> ordem = antigo.OrderedBy(codAntigo);
    std::unordered_set<int64_t> vistos;
    int64_t ultimo = 0;
    for (size_t n = 0; n < ordem.size(); ++n) {
      // The percentage covers one source and starts again with the next: three rows report 33, 66
      // and 100. The division is reached only when there is at least one row.
      Progresso(static_cast<int>((n + 1) * 100 / ordem.size()));
      const size_t linha = ordem[n];
      const int64_t c = antigo.Integer(linha, codAntigo).value_or(0);
      // Counted before the filters below, so that the codes of skipped rows are reserved too. With
      // codes 1, 2 and 9, where 9 has no readings, the result is 9 and the next source starts at
      // 10.
      ultimo = std::max(ultimo, c);
      // A missing code counts as 0. These rows, and tests without any reading, are passed over
      // without a warning.
      if (c <= 0 || leituras.porCodigo.Do(c).empty()) continue;
      // The rows in the other files are found by code, so importing a repeated index row would
      // copy the same records twice. The first one in the sorted order is kept.
      if (!vistos.insert(c).second) {
        avisos_.push_back("Teste repetido no índice antigo, importado uma vez: " + fonte + " cod = " + std::to_string(c));
        continue;
      }
      const int64_t codigo = deslocamento + c;
      Status("Importando teste " + std::to_string(c));

      const size_t campoData = antigo.FieldIndex("data");
      const std::string dataAntiga = antigo.Text(linha, campoData);
      const std::optional<numbers::DateTime> dataHora = numbers::ParseDateTimeText(dataAntiga);
      // The folder name and the stored date both depend on this value, so one unreadable date
      // stops the whole import instead of skipping the test.
      if (!dataHora) throw DataPacketError("Data inválida no teste " + std::to_string(c) + ": " + dataAntiga);
      const std::string placa = antigo.Text(linha, antigo.FieldIndex("placa"));
      const std::string pasta = PastaNativa(results::PastaTesteOficial(placa, *dataHora));
      // Ask once per test, before any PacoteDaPasta: the call itself marks the folder as written,
      // and a second call would always answer true.
      const bool pastaDestaExecucao = PreparaPasta(pasta);

      // The index record and the test's general record.
      const size_t novo = indice.AppendRow();
      DataPacket geral = PacoteDaPasta(pastaDestaExecucao, pasta, results::kGeral, modeloGeral);
      const size_t registroGeral = geral.AppendRow();
      PreencheGeral(antigo, linha, paraIndice, indice, novo, codigo, *dataHora, teste);
      PreencheGeral(antigo, linha, paraGeral, geral, registroGeral, codigo, *dataHora, teste);

      DataPacket novoInfo = PacoteDaPasta(pastaDestaExecucao, pasta, results::kInfo, Modelo(modeloInfo_, results::kInfo));
      if (info) CopiaRegistros(*info, c, codigo, novoInfo);
      DataPacket novaInspecao = PacoteDaPasta(pastaDestaExecucao, pasta, results::kInspecao, Modelo(modeloInspecao_, results::kInspecao));
      CopiaRegistros(inspecao, c, codigo, novaInspecao);
      DataPacket novasLeituras =
          PacoteDaPasta(pastaDestaExecucao, pasta, results::kLeituras, Modelo(opacidade ? modeloOpa_ : modeloK7_, modeloLeituras));
      CopiaRegistros(leituras, c, codigo, novasLeituras);

      // The index record and the general record are the same record: one code for both.
      if (const std::optional<size_t> ck = indice.FindField(kCK)) {
        // Computed only after PreencheGeral has completed the index record, then copied and not
        // recomputed, so a difference in layout between the two packets cannot give two codes.
        const std::string codigoCK = integrity::ComputeCKFields(indice, novo);
        indice.SetText(novo, *ck, codigoCK);
        if (const std::optional<size_t> ckGeral = geral.FindField(kCK)) geral.SetText(registroGeral, *ckGeral, codigoCK);
      }

      // For a folder shared by two tests these packets already hold the earlier test's rows, so
      // each save writes the complete file again.
      datapacket::SaveDataPacket(geral, NoNativo(pasta, results::kGeral), kAdiada);
      datapacket::SaveDataPacket(novoInfo, NoNativo(pasta, results::kInfo), kAdiada);
      datapacket::SaveDataPacket(novaInspecao, NoNativo(pasta, results::kInspecao), kAdiada);
      datapacket::SaveDataPacket(novasLeituras, NoNativo(pasta, results::kLeituras), kAdiada);
      ++importados_;
    }
    return ultimo;
  }

  // The copy comes first because the three assignments after it must win over the old values. The
  // date is written from the parsed value, which gives every record the same text format.
  static void PreencheGeral(const DataPacket& antigo, size_t linha, const TMapaCampos& mapa, DataPacket& novo,
                            size_t registro, int64_t codigo, numbers::DateTime dataHora, const std::string& teste) {
    mapa.Copia(antigo, linha, novo, registro);
    novo.SetInteger(registro, novo.FieldIndex(kCod), codigo);
    novo.SetText(registro, novo.FieldIndex("data"), numbers::FormatDateTimeText(dataHora));
    novo.SetText(registro, novo.FieldIndex("teste"), teste);
  }

  // Every old record of the test, each with the new code and its own integrity code.
  static void CopiaRegistros(TArquivoAntigo& antigo, int64_t c, int64_t codigo, DataPacket& novo) {
    const std::vector<size_t>& linhas = antigo.porCodigo.Do(c);
    // A test without rows here leaves novo as it was; the caller still saves it, so the test
    // folder gets all four files.
    if (linhas.empty()) return;
    // The map is made from the first target and reused for the later ones, which holds only while
    // every novo passed with this old file has the same layout. Within one source they all come
    // from the same template.
    if (!antigo.mapa) antigo.mapa.emplace(antigo.pacote, novo, std::vector<std::string>{std::string(kCod)});
    const size_t cod = novo.FieldIndex(kCod);
    for (size_t linha : linhas) {
      const size_t registro = novo.AppendRow();
      antigo.mapa->Copia(antigo.pacote, linha, novo, registro);
      novo.SetInteger(registro, cod, codigo);
      // Comes after the copy and the new code, so that the integrity code covers the record in its
      // final state.
      GravaCKSeHouver(novo, registro);
    }
  }

  // A test folder starts from the empty templates; a second old test with the same plate, date and
  // time (a folder this run wrote already) is added to that folder's files instead of replacing them.
  // Files left in the folder by an earlier, unfinished run are replaced.
  static DataPacket PacoteDaPasta(bool pastaDestaExecucao, const std::string& pasta, std::string_view arquivo,
                                  const DataPacket& modelo) {
    if (pastaDestaExecucao && fs::FileExists(NoNativo(pasta, arquivo))) {
      return datapacket::LoadDataPacket(NoNativo(pasta, arquivo));
    }
    return modelo.EmptyCopy();
  }

  // The store is empty while it imports, so test folders are named natively in their canonical
  // spelling, without looking through the store's folders for other spellings of each name.
  std::string PastaNativa(std::string pastaTeste) {
    if (resultadosNativo_.empty()) resultadosNativo_ = paths::Resolve(amb_.dirResultados);
    std::replace(pastaTeste.begin(), pastaTeste.end(), '\\', '/');
    return resultadosNativo_ + "/" + pastaTeste;
  }

  // True when an earlier test of this run wrote the folder already.
  bool PreparaPasta(const std::string& pasta) {
    if (pastasGravadas_.count(pasta) != 0) return true;
    // Remember the outermost folder this run creates, so that a failure can take it away again.
    std::string nova;
    // Walks from the test folder up to the results root; each missing folder replaces the one
    // below it, so the outermost remains. With root /r, only /r/a existing and pasta /r/a/b/c,
    // nova becomes /r/a/b/c and then /r/a/b. The length test keeps the root itself out.
    for (std::string parte = pasta; parte.size() > resultadosNativo_.size(); parte = paths::ParentFolder(parte)) {
      if (!fs::DirectoryExists(parte)) nova = parte;
    }
    if (!fs::CreateDirectories(pasta, kAdiada)) throw DataPacketError("Não foi possível criar a pasta: " + pasta);
    // nova is empty when the test folder was there before this run, and Desfaz then leaves it in
    // place.
    if (!nova.empty()) pastasCriadas_.push_back(nova);
    pastasGravadas_.insert(pasta);
    return false;
  }

  // The order matters: the test files were written with deferred durability, so the file system is
  // synced before the index is saved. The other way round, a crash could leave an index that names
  // tests not yet on disk.
  void Confirma() {
    if (!fs::CreateDirectories(paths::Resolve(amb_.dirResultados))) {
      throw DataPacketError("Não foi possível criar a pasta: " + amb_.dirResultados);
    }
    // An empty root means that no test folder was named in this run, so there is nothing to flush.
    if (!resultadosNativo_.empty() && !fs::SyncFileSystem(resultadosNativo_)) {
      throw DataPacketError("Não foi possível gravar os testes importados em " + amb_.dirResultados);
    }
    datapacket::SaveDataPacket(NovoIndice(), indice_);
  }

  // The folders the import made go again; the text names those that stay (empty when none).
  std::string Desfaz() noexcept {
    std::string restantes;
    for (const std::string& pasta : pastasCriadas_) {
      if (!fs::RemoveTree(pasta)) restantes += " " + pasta + " (" + std::strerror(errno) + ")";
    }
    return restantes.empty() ? restantes : "; pastas que não puderam ser removidas:" + restantes;
  }

  void RenomeiaFontes(TResultadoMigracao& resultado) const {
    for (const std::string& fonte : resultado.fontes) {
      const std::string novoNome = NovoNomeFonte(fonte, amb_.Agora ? amb_.Agora() : 0);
      std::error_code erro;
      // The overload with error_code does not throw on a failed rename. The index is already saved
      // at this point, so a failure may only add a warning and must not reach the undo path.
      std::filesystem::rename(paths::Resolve(fonte), paths::Resolve(novoNome), erro);
      if (erro) {
        resultado.avisos.push_back("Não foi possível renomear " + fonte + ": " + erro.message());
      } else {
        resultado.fontesRenomeadas.push_back(novoNome);
      }
    }
  }

  // Held by reference: the caller's environment must outlive this object, which MigraResultados
  // ensures by using a temporary within one call.
  const TAmbienteMigracao& amb_;
  const std::string modelos_;
  const std::string indice_;
  std::optional<DataPacket> modeloGeral_, modeloInfo_, modeloInspecao_, modeloK7_, modeloOpa_;
  std::optional<DataPacket> novoIndice_;
  std::string resultadosNativo_;
  // Native paths of the folders written in this run; membership decides whether a test is added to
  // existing files or starts from the templates.
  std::unordered_set<std::string> pastasGravadas_;
  // The outermost new folder per test, for Desfaz to remove whole.
  std::vector<std::string> pastasCriadas_;
  std::vector<std::string> avisos_;
  size_t importados_ = 0;
};

}  // namespace

bool IndiceSemRegistros(const std::string& indice) {
  if (!ArquivoExiste(indice)) return true;
  try {
    return datapacket::LoadDataPacket(indice).RowCount() == 0;
  } catch (const std::exception& erro) {
    throw ErroMigracao(std::string("Índice de resultados ilegível, nada importado: ") + erro.what());
  }
}

TResultadoMigracao MigraResultados(const TAmbienteMigracao& ambiente) { return TImportacao(ambiente).Executa(); }

}  // namespace fumetra::services::migracao
