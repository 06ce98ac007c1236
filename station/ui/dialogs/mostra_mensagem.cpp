#include "dialogs/mostra_mensagem.h"

#include <array>
#include <string>

#include "dialogs/custom_msg.h"
#include "fs/file_io.h"
#include "messages/button_captions.h"
#include "paths/path_resolver.h"

namespace fumetra::ui {
namespace {

struct KindTexts {
  std::string_view tituloChave, tituloPadrao, figura;
};

constexpr std::array<KindTexts, 3> kKinds = {{
    {"strErro", "Erro", "conf\\glyph\\erro_48.bmp"},
    {"strInfo", "Informação", "conf\\glyph\\info_48.bmp"},
    {"strConfirmacao", "Confirmação", "conf\\glyph\\confirma_48.bmp"},
}};

}  // namespace

uint32_t MostraMensagemEx(std::string_view texto, std::string_view extra, int tipo,
                          const fumetra::services::TTradutor* tradutor, uint32_t flags) {
  auto& mensagens = fumetra::services::TMensagens::GetInstance();
  ConfiguraFontesMsg();
  const bool known = tipo >= 0 && tipo < static_cast<int>(kKinds.size());
  std::string titulo, corpo;
  if (tradutor) {
    mensagens.SetIdioma(tradutor->Idioma());
    if (known) titulo = fumetra::services::TraduzTexto(tradutor, kKinds[tipo].tituloChave);
    corpo = fumetra::services::TraduzTexto(tradutor, texto);
  } else {
    mensagens.SetIdioma("PT");
    if (known) titulo = std::string(kKinds[tipo].tituloPadrao);
    corpo = std::string(texto);
  }
  corpo += extra;
  std::string figura;
  if (known) {
    figura = fumetra::paths::ResolveIn(".", kKinds[tipo].figura);
    if (!fumetra::fs::FileExists(figura)) figura.clear();
  }
  return CustomMsg(corpo, titulo, true, figura, flags);
}

uint32_t MostraMensagem(std::string_view texto, std::string_view extra, int tipo,
                        const fumetra::services::TTradutor* tradutor, uint32_t flags) {
  return MostraMensagemEx(texto, extra, tipo, tradutor, flags);
}

}  // namespace fumetra::ui
