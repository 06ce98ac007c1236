/*
 * Turns a message key or text and a kind into the title, body and picture that CustomMsg shows.
 * With a translator, the title and body are looked up in its language; without one, the text
 * stands as given and the title is Portuguese. Fonts and the message language are set before
 * CustomMsg, because the dialog reads both while it is built.
 */
#include "dialogs/mostra_mensagem.h"

#include <array>
#include <string>

#include "dialogs/custom_msg.h"
#include "fs/file_io.h"
#include "messages/button_captions.h"
#include "messages/catalogue.h"
#include "messages/station_catalogue.h"
#include "paths/path_resolver.h"

namespace fumetra::ui {
namespace {

struct KindTexts {
  std::string_view tituloChave, tituloPadrao, figura;
};

// Indexed by tipo: 0 error, 1 information, 2 confirmation, so the order must not change.
constexpr std::array<KindTexts, 3> kKinds = {{
    {"strErro", "Erro", "conf\\glyph\\erro_48.bmp"},
    {"strInfo", "Informação", "conf\\glyph\\info_48.bmp"},
    {"strConfirmacao", "Confirmação", "conf\\glyph\\confirma_48.bmp"},
}};

// The dialog's title in the translator's language. A window whose own catalogue lacks the title
// key takes the station's general title, rather than showing the key itself as the title.
std::string TituloTraduzido(const fumetra::services::TTradutor& tradutor, std::string_view chave) {
  if (tradutor.Texto(chave)) return fumetra::services::TraduzTexto(&tradutor, chave);
  const auto geral = fumetra::services::CatalogoEstacao().Texto(chave, fumetra::services::IndiceIdioma(tradutor.Idioma()));
  return geral ? *geral : std::string(chave);
}

}  // namespace

uint32_t MostraMensagemEx(std::string_view texto, std::string_view extra, int tipo,
                          const fumetra::services::TTradutor* tradutor, uint32_t flags) {
  auto& mensagens = fumetra::services::TMensagens::GetInstance();
  ConfiguraFontesMsg();
  // An unknown kind gets no title and no picture; CustomMsg then uses the active window's title,
  // if there is one.
  const bool known = tipo >= 0 && tipo < static_cast<int>(kKinds.size());
  std::string titulo, corpo;
  if (tradutor) {
    mensagens.SetIdioma(tradutor->Idioma());
    if (known) titulo = TituloTraduzido(*tradutor, kKinds[tipo].tituloChave);
    corpo = fumetra::services::TraduzTexto(tradutor, texto);
  } else {
    mensagens.SetIdioma("PT");
    if (known) titulo = std::string(kKinds[tipo].tituloPadrao);
    corpo = std::string(texto);
  }
  // The extra text is appended as it stands, after the translation, so it never takes part in the
  // key lookup.
  corpo += extra;
  std::string figura;
  if (known) {
    figura = fumetra::paths::ResolveIn(".", kKinds[tipo].figura);
    // With the name cleared, CustomMsg loads nothing and the dialog falls back to the icon in the
    // flags, if any.
    if (!fumetra::fs::FileExists(figura)) figura.clear();
  }
  return CustomMsg(corpo, titulo, true, figura, flags);
}

uint32_t MostraMensagem(std::string_view texto, std::string_view extra, int tipo,
                        const fumetra::services::TTradutor* tradutor, uint32_t flags) {
  return MostraMensagemEx(texto, extra, tipo, tradutor, flags);
}

}  // namespace fumetra::ui
