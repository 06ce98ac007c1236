// fumetra-telas: pictures of the station's screens for the docs, made from this build.
// Usage: fumetra-telas [--tela 1280x800] [--saida pasta] [--idioma Português|English|Español]
//                      [--vista texto] [--lista] [--verifica] [cena ...]
// Every scene (or the ones named) in every language (or the ones asked) is shown on a screen of
// that size (offscreen unless QT_QPA_PLATFORM names another platform) and saved as
// <saida>/<cena>[-<vista>]-<pt|en|es>-<paisagem|retrato>.png. Of a scene with several views (the
// option screens) --vista keeps those whose name holds the text (e.g. "Cendoro_"). --verifica also
// prints what the screen check finds; --lista prints the scenes.
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "aplicacao_telas.h"
#include "cena.h"
#include "palco.h"
#include "support/temp_tree.h"
#include "verificacao_tela.h"

namespace {

using namespace fumetra::telas;

struct TOpcoes {
  QSize tela{1280, 800};
  std::string saida = "telas";
  std::vector<std::string> idiomas;
  std::vector<std::string> cenas;
  std::vector<std::string> vistas;
  bool lista = false;
  bool verifica = false;
};

bool LeOpcoes(int argc, char** argv, TOpcoes& opcoes) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool temValor = i + 1 < argc;
    if (arg == "--tela" && temValor) {
      const auto tamanho = LeTamanhoTela(argv[++i]);
      if (!tamanho) return false;
      opcoes.tela = *tamanho;
    } else if (arg == "--saida" && temValor) {
      opcoes.saida = argv[++i];
    } else if (arg == "--idioma" && temValor) {
      opcoes.idiomas.push_back(argv[++i]);
    } else if (arg == "--vista" && temValor) {
      opcoes.vistas.push_back(argv[++i]);
    } else if (arg == "--lista") {
      opcoes.lista = true;
    } else if (arg == "--verifica") {
      opcoes.verifica = true;
    } else if (!arg.empty() && arg[0] != '-') {
      opcoes.cenas.push_back(arg);
    } else {
      return false;
    }
  }
  if (opcoes.idiomas.empty()) opcoes.idiomas = IdiomasEstacao();
  return true;
}

bool VistaPedida(const TOpcoes& opcoes, const std::string& rotulo) {
  if (rotulo.empty() || opcoes.vistas.empty()) return true;
  for (const std::string& v : opcoes.vistas) {
    if (rotulo.find(v) != std::string::npos) return true;
  }
  return false;
}

std::string Sigla(const std::string& idioma) { return idioma == "English" ? "en" : idioma == "Español" ? "es" : "pt"; }

// The screen as the operator sees it: the main window, the context, then the scene's windows in
// their order.
QPixmap Compoe(const TTelaMontada& montada, const QSize& tela) {
  QPixmap imagem(tela);
  imagem.fill(Qt::black);
  QPainter pintor(&imagem);
  std::vector<QWidget*> janelas;
  if (montada.fundo) janelas.push_back(montada.fundo);
  janelas.insert(janelas.end(), montada.contexto.begin(), montada.contexto.end());
  janelas.insert(janelas.end(), montada.janelas.begin(), montada.janelas.end());
  for (QWidget* janela : janelas) {
    if (janela && janela->isVisible()) pintor.drawPixmap(janela->geometry().topLeft(), janela->grab());
  }
  return imagem;
}

}  // namespace

int main(int argc, char** argv) {
  TOpcoes opcoes;
  if (!LeOpcoes(argc, argv, opcoes)) {
    std::fprintf(stderr, "usage: fumetra-telas [--tela LxA] [--saida pasta] [--idioma nome] [--vista texto] [--lista] "
                 "[--verifica] [cena ...]\n");
    return 2;
  }
  if (opcoes.lista) {
    for (const TCena& c : Cenas()) std::printf("%-26s %s\n", c.nome.c_str(), c.descricao.c_str());
    return 0;
  }
  std::vector<const TCena*> cenas;
  for (const std::string& nome : opcoes.cenas) {
    const TCena* cena = CenaDeNome(nome);
    if (!cena) {
      std::fprintf(stderr, "no scene named %s (--lista lists them)\n", nome.c_str());
      return 2;
    }
    cenas.push_back(cena);
  }
  if (cenas.empty()) {
    for (const TCena& c : Cenas()) cenas.push_back(&c);
  }

  auto aplicacao = CriaAplicacaoTelas(opcoes.tela, argc, argv);
  std::filesystem::create_directories(opcoes.saida);
  const fumetra::testing::TempDir pasta;
  TPalco palco(CopiaInstalacao(pasta.Path()));
  const std::string orientacao = opcoes.tela.width() < opcoes.tela.height() ? "retrato" : "paisagem";
  int falhas = 0;
  for (const TCena* cena : cenas) {
    for (const std::string& idioma : opcoes.idiomas) {
      const bool mostrou = palco.Executa(*cena, idioma, [&](const TTelaMontada& montada) {
        if (!VistaPedida(opcoes, montada.rotulo)) return;
        const std::string vista = montada.rotulo.empty() ? "" : "-" + montada.rotulo;
        const std::string arquivo = opcoes.saida + "/" + cena->nome + vista + "-" + Sigla(idioma) + "-" + orientacao + ".png";
        Compoe(montada, opcoes.tela).save(QString::fromStdString(arquivo));
        if (!opcoes.verifica) return;
        const auto achadas = VerificaTela(montada.janelas, QRect(QPoint(0, 0), opcoes.tela));
        falhas += static_cast<int>(achadas.size());
        for (const TFalhaTela& f : achadas) std::printf("%s: %s\n", arquivo.c_str(), Descreve(f).toStdString().c_str());
      });
      if (!mostrou) {
        std::fprintf(stderr, "%s (%s) showed nothing\n", cena->nome.c_str(), idioma.c_str());
        ++falhas;
      }
    }
  }
  return falhas == 0 ? 0 : 1;
}
