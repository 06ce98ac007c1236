// The update control file, its address and the version-date decision.
#include <gtest/gtest.h>

#include "atualizacao/arquivo_controle.h"
#include "support/temp_tree.h"

namespace fumetra::services::atualizacao {
namespace {

// Takes day, month and year in the order the control file writes them, while EncodeDateTime wants
// the year first. Without hour and minute the result is midnight.
numbers::DateTime Dia(int d, int m, int a, int h = 0, int n = 0) { return numbers::EncodeDateTime({a, m, d, h, n, 0, 0}); }

// SHA-256 of "abc", and of the empty text in upper case.
const std::string kDigestoA = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const std::string kDigestoB = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
// The same digest as kDigestoB in the other letter case, used to check that case makes no
// difference.
const std::string kDigestoMaiusculo = "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855";

TEST(ArquivoControle, ReadsDateTimeAndFiles) {
  // The two entries differ on purpose: a relative and a full address, a backslash and a slash in
  // the target, a size with blanks around it, and a digest in each letter case. Targets are kept
  // as written, while the size is trimmed and the digest lowered.
  const TLeituraControle l = LeArquivoControle(
      "[update]\r\ndate=15/11/2026\r\ntime=08:30\r\n[files]\r\ncount=2\r\n"
      "[file1]\r\nurl=Fumetra_new\r\ntarget=bin\\Fumetra_new\r\nsize=4194304\r\nsha256=" + kDigestoA + "\r\n"
      "[file2]\r\nurl=http://outro/x/update\r\ntarget=bin/update\r\nsize= 0 \r\nsha256=" + kDigestoMaiusculo + "\r\n");
  // Stops the test on a refusal, because the lines below dereference the optional; the reader's
  // own error text is printed.
  ASSERT_TRUE(l.controle) << l.erro;
  EXPECT_DOUBLE_EQ(l.controle->dataVersao, Dia(15, 11, 2026, 8, 30));
  ASSERT_EQ(l.controle->arquivos.size(), 2u);
  EXPECT_EQ(l.controle->arquivos[0].url, "Fumetra_new");
  EXPECT_EQ(l.controle->arquivos[0].destino, "bin\\Fumetra_new");
  EXPECT_EQ(l.controle->arquivos[0].tamanho, 4194304u);
  EXPECT_EQ(l.controle->arquivos[0].sha256, kDigestoA);
  EXPECT_EQ(l.controle->arquivos[1].destino, "bin/update");
  EXPECT_EQ(l.controle->arquivos[1].tamanho, 0u);
  EXPECT_EQ(l.controle->arquivos[1].sha256, kDigestoB) << "kept in lower case";

  // Only the date is required. Without a time or a file section the control file is valid and
  // lists nothing; plain line feeds are accepted as well as CRLF.
  const TLeituraControle semArquivos = LeArquivoControle("[update]\ndate=01/02/2027\n");
  ASSERT_TRUE(semArquivos.controle);
  EXPECT_TRUE(semArquivos.controle->arquivos.empty());
}

TEST(ArquivoControle, RefusesBrokenFilesAndTargetsOutsideTheInstallation) {
  // A complete entry except for size and digest. The last cases append those two lines, so each
  // differs from a valid file in one respect.
  const std::string arquivo = "[update]\ndate=01/02/2026\n[files]\ncount=1\n[file1]\nurl=a\ntarget=b\n";
  // Each text is paired with a fragment of the error it must cause. 31/02 has the right form but
  // is no calendar date. The digest cases separate length from content: one has 65 characters, the
  // other keeps 64 but begins with a letter that is not hexadecimal.
  const std::pair<std::string, std::string> casos[] = {
      {"", "Data"},
      {"[update]\ndate=31/02/2026\n", "Data"},
      {"[update]\ndate=01/02/2026\ntime=25:00\n", "Hora"},
      {"[update]\ndate=01/02/2026\n[files]\ncount=x\n", "Quantidade"},
      {"[update]\ndate=01/02/2026\n[files]\ncount=1\n", "sem url"},
      {"[update]\ndate=01/02/2026\n[files]\ncount=1\n[file1]\nurl=a\ntarget=..\\..\\etc\\passwd\n", "fora"},
      {"[update]\ndate=01/02/2026\n[files]\ncount=1\n[file1]\nurl=a\ntarget=/etc/passwd\n", "fora"},
      {"[update]\ndate=01/02/2026\n[files]\ncount=1\n[file1]\nurl=a\ntarget=C:\\x\n", "fora"},
      // Every file carries its size and its digest, well formed.
      {arquivo + "size=3\n", "sha256"},
      {arquivo + "sha256=" + kDigestoA + "\n", "size"},
      {arquivo + "size=-3\nsha256=" + kDigestoA + "\n", "size"},
      {arquivo + "size=3k\nsha256=" + kDigestoA + "\n", "size"},
      {arquivo + "size=3\nsha256=" + kDigestoA + "0\n", "sha256"},
      {arquivo + "size=3\nsha256=x" + kDigestoA.substr(1) + "\n", "sha256"},
  };
  for (const auto& [texto, causa] : casos) {
    const TLeituraControle l = LeArquivoControle(texto);
    EXPECT_FALSE(l.controle) << texto;
    // Checking the fragment makes sure that a file is refused for the intended reason and not for
    // an earlier one.
    EXPECT_NE(l.erro.find(causa), std::string::npos) << texto << " -> " << l.erro;
  }
}

TEST(ArquivoControle, AddressDecisionAndNames) {
  // The slash ending the server address is not doubled, and the workshop name is lowered. An empty
  // name still gives an address, with nothing after the last underscore.
  EXPECT_EQ(UrlArquivoControle("http://h:8080/", "OficinaXYZ"),
            "http://h:8080/atualizacao/fumetra/update_fumetra_oficinaxyz.inf");
  EXPECT_EQ(UrlArquivoControle("http://h", ""), "http://h/atualizacao/fumetra/update_fumetra_.inf");

  struct Caso {
    numbers::DateTime versao, gravada;
    bool nova;
  };
  // Whole days are compared. A version of 15/11 at 08:30 is not newer than a stored 15/11, because
  // the stored date carries no time and the same version would otherwise be offered again after
  // its installation.
  const Caso casos[] = {
      {Dia(15, 11, 2026), 0, true},                       // never updated
      {Dia(15, 11, 2026), Dia(15, 11, 2026), false},      // same date
      {Dia(15, 11, 2026, 8, 30), Dia(15, 11, 2026), false},  // published the day it was installed
      {Dia(16, 11, 2026), Dia(15, 11, 2026), true},
      {Dia(14, 11, 2026), Dia(15, 11, 2026), false},
  };
  for (const Caso& c : casos) EXPECT_EQ(HaNovaVersao(c.versao, c.gravada), c.nova) << c.versao << " " << c.gravada;

  EXPECT_TRUE(EhArquivoControle("http://h/atualizacao/fumetra/update_fumetra_x.inf"));
  EXPECT_TRUE(EhArquivoControle("C:\\tmp\\UPDATE_FUMETRA_X.INF"));
  // The last part of the path decides, so a folder that begins like a control file does not count.
  EXPECT_FALSE(EhArquivoControle("http://h/update_fumetra_/Fumetra_new"));
  // The query after the question mark is dropped, and both kinds of slash separate folders.
  EXPECT_EQ(NomeSemPasta("http://h/a/b/Fumetra_new?x=1"), "Fumetra_new");
  EXPECT_EQ(NomeSemPasta("bin\\update"), "update");
}

TEST(ArquivoControle, ADownloadedFileIsTheOnePublishedOnlyWithItsSizeAndDigest) {
  TArquivoAtualizacao publicado;
  publicado.url = "http://h/x/dados.txt";
  publicado.tamanho = 3;
  publicado.sha256 = kDigestoA;
  // An empty text means the file matches; otherwise the text names the file and the difference.
  EXPECT_EQ(ConfereArquivo(publicado, 3, kDigestoA), "");
  EXPECT_EQ(ConfereArquivo(publicado, 3, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"), "");
  EXPECT_EQ(ConfereArquivo(publicado, 4, kDigestoA), "dados.txt: tamanho 4 em vez de 3");
  EXPECT_EQ(ConfereArquivo(publicado, 3, kDigestoB), "dados.txt: SHA-256 diferente do publicado");
  // A digest that could not be computed counts as a mismatch, never as a check to skip.
  EXPECT_EQ(ConfereArquivo(publicado, 3, ""), "dados.txt: SHA-256 diferente do publicado");
}

TEST(ArquivoControle, StoredDateAndServerInResOpcoes) {
  testing::TempDir dir;
  const std::string ini = dir / "res_opcoes.ini";
  testing::WriteText(ini, "[update]\ndate=lixo\n");
  // An unreadable date reads as 0, the value the decision above treats as never updated, so any
  // published version is then offered.
  EXPECT_EQ(DataUltimaAtualizacao(ini), 0);
  EXPECT_EQ(ServidorAtualizacao(ini), kServidorPadrao);
  // The time of 15:00 is dropped on writing, and the date reads back as midnight.
  ASSERT_TRUE(GravaDataAtualizacao(ini, Dia(3, 4, 2027, 15, 0)));
  EXPECT_EQ(DataUltimaAtualizacao(ini), Dia(3, 4, 2027));
  EXPECT_NE(testing::ReadText(ini).find("date=03/04/2027"), std::string::npos);
  // This replaces the whole file, so the server is now set and the date gone. Blanks around the
  // address are trimmed.
  testing::WriteText(ini, "[update]\nservidor= http://127.0.0.1:9000 \n");
  EXPECT_EQ(ServidorAtualizacao(ini), "http://127.0.0.1:9000");
}

}  // namespace
}  // namespace fumetra::services::atualizacao
