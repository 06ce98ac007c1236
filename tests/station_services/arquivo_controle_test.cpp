// The update control file, its address and the version-date decision.
#include <gtest/gtest.h>

#include "atualizacao/arquivo_controle.h"
#include "support/temp_tree.h"

namespace fumetra::services::atualizacao {
namespace {

numbers::DateTime Dia(int d, int m, int a, int h = 0, int n = 0) { return numbers::EncodeDateTime({a, m, d, h, n, 0, 0}); }

TEST(ArquivoControle, ReadsDateTimeAndFiles) {
  const TLeituraControle l = LeArquivoControle(
      "[update]\r\ndate=15/11/2026\r\ntime=08:30\r\n[files]\r\ncount=2\r\n"
      "[file1]\r\nurl=Fumetra_new\r\ntarget=bin\\Fumetra_new\r\n"
      "[file2]\r\nurl=http://outro/x/update\r\ntarget=bin/update\r\n");
  ASSERT_TRUE(l.controle) << l.erro;
  EXPECT_DOUBLE_EQ(l.controle->dataVersao, Dia(15, 11, 2026, 8, 30));
  ASSERT_EQ(l.controle->arquivos.size(), 2u);
  EXPECT_EQ(l.controle->arquivos[0].url, "Fumetra_new");
  EXPECT_EQ(l.controle->arquivos[0].destino, "bin\\Fumetra_new");
  EXPECT_EQ(l.controle->arquivos[1].destino, "bin/update");

  const TLeituraControle semArquivos = LeArquivoControle("[update]\ndate=01/02/2027\n");
  ASSERT_TRUE(semArquivos.controle);
  EXPECT_TRUE(semArquivos.controle->arquivos.empty());
}

TEST(ArquivoControle, RefusesBrokenFilesAndTargetsOutsideTheInstallation) {
  const char* casos[][2] = {
      {"", "Data"},
      {"[update]\ndate=31/02/2026\n", "Data"},
      {"[update]\ndate=01/02/2026\ntime=25:00\n", "Hora"},
      {"[update]\ndate=01/02/2026\n[files]\ncount=x\n", "Quantidade"},
      {"[update]\ndate=01/02/2026\n[files]\ncount=1\n", "sem url"},
      {"[update]\ndate=01/02/2026\n[files]\ncount=1\n[file1]\nurl=a\ntarget=..\\..\\etc\\passwd\n", "fora"},
      {"[update]\ndate=01/02/2026\n[files]\ncount=1\n[file1]\nurl=a\ntarget=/etc/passwd\n", "fora"},
      {"[update]\ndate=01/02/2026\n[files]\ncount=1\n[file1]\nurl=a\ntarget=C:\\x\n", "fora"},
  };
  for (const auto& [texto, causa] : casos) {
    const TLeituraControle l = LeArquivoControle(texto);
    EXPECT_FALSE(l.controle) << texto;
    EXPECT_NE(l.erro.find(causa), std::string::npos) << texto << " -> " << l.erro;
  }
}

TEST(ArquivoControle, AddressDecisionAndNames) {
  EXPECT_EQ(UrlArquivoControle("http://h:8080/", "OficinaXYZ"),
            "http://h:8080/atualizacao/fumetra/update_fumetra_oficinaxyz.inf");
  EXPECT_EQ(UrlArquivoControle("http://h", ""), "http://h/atualizacao/fumetra/update_fumetra_.inf");

  struct Caso {
    numbers::DateTime versao, gravada;
    bool nova;
  };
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
  EXPECT_FALSE(EhArquivoControle("http://h/update_fumetra_/Fumetra_new"));
  EXPECT_EQ(NomeSemPasta("http://h/a/b/Fumetra_new?x=1"), "Fumetra_new");
  EXPECT_EQ(NomeSemPasta("bin\\update"), "update");
}

TEST(ArquivoControle, StoredDateAndServerInResOpcoes) {
  testing::TempDir dir;
  const std::string ini = dir / "res_opcoes.ini";
  testing::WriteText(ini, "[update]\ndate=lixo\n");
  EXPECT_EQ(DataUltimaAtualizacao(ini), 0);
  EXPECT_EQ(ServidorAtualizacao(ini), kServidorPadrao);
  ASSERT_TRUE(GravaDataAtualizacao(ini, Dia(3, 4, 2027, 15, 0)));
  EXPECT_EQ(DataUltimaAtualizacao(ini), Dia(3, 4, 2027));
  EXPECT_NE(testing::ReadText(ini).find("date=03/04/2027"), std::string::npos);
  testing::WriteText(ini, "[update]\nservidor= http://127.0.0.1:9000 \n");
  EXPECT_EQ(ServidorAtualizacao(ini), "http://127.0.0.1:9000");
}

}  // namespace
}  // namespace fumetra::services::atualizacao
