// The station's file window without widgets: removable media from /proc/mounts, the places, the
// listing of a folder, moving up within a place and the name typed for a new file.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "arquivos/pasta_arquivos.h"
#include "support/temp_tree.h"

namespace {

using namespace fumetra::services::arquivos;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;
namespace stdfs = std::filesystem;

// The list of places is built from two steps checked in turn: the text of the mount table becomes
// mount points, and those follow the fixed places given by the station.
TEST(PastaArquivos, RemovableMediaAreTheMountsUnderMediaWithTheirBlanksDecoded) {
  // The kernel writes a blank inside a mount point as the octal escape \040. /mediax/outro shares
  // only its first letters with /media/ and must not match, the single backslash after CARTAO
  // begins no escape and stays, and the line with one field is skipped.
  const std::string mounts =
      "/dev/sda1 / ext4 rw,relatime 0 0\n"
      "/dev/sdb1 /media/ana/PEN\\040DRIVE vfat rw 0 0\n"
      "tmpfs /run/media/joao/FOTOS tmpfs rw 0 0\n"
      "/dev/sdc1 /mediax/outro vfat rw 0 0\n"
      "/dev/sdd1 /media/CARTAO\\ vfat rw 0 0\n"
      "linha-quebrada\n";
  EXPECT_EQ(MontagensRemoviveis(mounts),
            (std::vector<std::string>{"/media/ana/PEN DRIVE", "/run/media/joao/FOTOS", "/media/CARTAO\\"}));
  // The fixed place comes first and the three media follow in mount order, which makes four. A
  // medium is labelled with the last part of its path.
  const std::vector<TLocal> locais = LocaisArquivos({"Estação", "/opt/estacao/imgs"}, MontagensRemoviveis(mounts));
  ASSERT_EQ(locais.size(), 4u);
  EXPECT_EQ(locais[0].raiz, "/opt/estacao/imgs");
  EXPECT_EQ(locais[1].rotulo, "PEN DRIVE");
  EXPECT_EQ(locais[1].raiz, "/media/ana/PEN DRIVE");
}

TEST(PastaArquivos, AFolderListsItsSubfoldersThenItsMatchingFilesEachInNameOrder) {
  TempDir dir;
  for (const char* pasta : {"Zeta", "alfa", ".oculta"}) stdfs::create_directories(dir / pasta);
  // The bare name pdf has no dot and so no extension, and Zeta/dentro.pdf would show up only if
  // the listing went down into subfolders.
  for (const char* arquivo : {"b.PDF", "A.pdf", "c.txt", ".x.pdf", "pdf", "Zeta/dentro.pdf"}) WriteText(dir / arquivo, "x");
  const std::vector<TEntradaPasta> lista = ListaPasta(dir.Path(), {".pdf"});
  std::vector<std::string> nomes;
  for (const TEntradaPasta& e : lista) nomes.push_back((e.pasta ? "[" : "") + e.nome);
  // Order ignores case: by byte value Zeta would come before alfa. The extension ignores case as
  // well, so b.PDF passes the filter .pdf.
  EXPECT_EQ(nomes, (std::vector<std::string>{"[alfa", "[Zeta", "A.pdf", "b.PDF"}));
  EXPECT_TRUE(ListaPasta(dir / "nao_existe", {".pdf"}).empty());
}

TEST(PastaArquivos, MovingUpStopsAtThePlacesRootAndNothingOutsideItCounts) {
  TempDir dir;
  const std::string raiz = dir / "pendrive";
  stdfs::create_directories(raiz + "/fotos/2016");
  stdfs::create_directories(dir / "fora");
  // The link lies inside the place but leads beside it, so a comparison of path text alone would
  // accept it.
  stdfs::create_directory_symlink(dir / "fora", raiz + "/atalho");
  EXPECT_EQ(PastaAcima(raiz, raiz + "/fotos/2016"), raiz + "/fotos");
  EXPECT_EQ(PastaAcima(raiz, raiz + "/fotos"), raiz);
  EXPECT_EQ(PastaAcima(raiz, raiz), raiz);
  EXPECT_TRUE(DentroDe(raiz, raiz + "/fotos/2016"));
  // The root counts as inside itself, with or without a closing slash.
  EXPECT_TRUE(DentroDe(raiz + "/", raiz));
  EXPECT_FALSE(DentroDe(raiz, raiz + "/../fora"));
  EXPECT_FALSE(DentroDe(raiz, raiz + "/atalho"));  // a link out of the medium
  // pendrive2 begins with the root's text, so the comparison has to end at a separator.
  EXPECT_FALSE(DentroDe(raiz, dir / "pendrive2"));
}

TEST(PastaArquivos, ATypedNameGetsItsExtensionAndAPathOrControlCharacterIsRefused) {
  const struct {
    const char* digitado;
    std::optional<std::string> esperado;
  } casos[] = {
      {"  ABC1234 ", "ABC1234.pdf"}, {"laudo.PDF", "laudo.PDF"}, {"laudo.pdf.bak", "laudo.pdf.bak.pdf"},
      {"", std::nullopt},            {"   ", std::nullopt},       {"a/b", std::nullopt},
      {"a\\b", std::nullopt},        {"..", std::nullopt},        {".", std::nullopt},
      {"a\tb", std::nullopt},
  };
  // Blanks at the ends go before the extension is judged. Only the last extension counts, so
  // laudo.pdf.bak gains .pdf while laudo.PDF stays as typed.
  for (const auto& caso : casos) EXPECT_EQ(NomeArquivoNovo(caso.digitado, ".pdf"), caso.esperado) << caso.digitado;
}

}  // namespace
