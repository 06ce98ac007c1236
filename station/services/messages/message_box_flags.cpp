/*
 * Takes a flags value apart by subtracting its parts from the highest down, leaving the button
 * set. For 65828 it removes 65536, 256 (default button 2) and 32 (question icon), and the
 * remaining 4 means Yes and No.
 */
#include "messages/message_box_flags.h"

namespace fumetra::services {

std::optional<TFlagsMsg> DecodificaFlags(uint32_t flags) {
  TFlagsMsg decoded;
  uint32_t rest = flags;
  if (rest >= kMbSetForeground) {
    rest -= kMbSetForeground;
    decoded.trazerParaFrente = true;
  }
  decoded.botaoPadrao = rest >= kMbDefButton4 ? 4 : rest >= kMbDefButton3 ? 3 : rest >= kMbDefButton2 ? 2 : 1;
  rest -= kMbDefButton2 * static_cast<uint32_t>(decoded.botaoPadrao - 1);
  // Largest first: 48 tested after 16 would be taken for 16 with 32 left over, which is no button
  // set.
  for (const uint32_t icon : {kMbIconAsterisk, kMbIconExclamation, kMbIconQuestion, kMbIconHand}) {
    if (rest >= icon) {
      decoded.icone = static_cast<TIconeMsg>(icon);
      rest -= icon;
      break;
    }
  }
  using B = TBotaoMsg;
  switch (rest) {
    case kMbOk: decoded.botoes = {B::OK}; break;
    case kMbOkCancel: decoded.botoes = {B::OK, B::Cancel}; break;
    case kMbAbortRetryIgnore: decoded.botoes = {B::Abort, B::Retry, B::Ignore}; break;
    case kMbYesNoCancel: decoded.botoes = {B::Yes, B::No, B::Cancel}; break;
    case kMbYesNo: decoded.botoes = {B::Yes, B::No}; break;
    case kMbRetryCancel: decoded.botoes = {B::Retry, B::Cancel}; break;
    default: return std::nullopt;
  }
  return decoded;
}

}  // namespace fumetra::services
