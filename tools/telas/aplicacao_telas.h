#pragma once
// The Qt application of the screen check and the screenshot tool: on the offscreen platform, unless
// another platform was chosen (an X server), with one screen of the size asked for.
#include <QApplication>
#include <QSize>
#include <memory>
#include <optional>
#include <string_view>

namespace fumetra::telas {

// "1280x800" → 1280 × 800; nothing for any other text.
std::optional<QSize> LeTamanhoTela(std::string_view texto);

// The application (argc and argv must outlive it).
std::unique_ptr<QApplication> CriaAplicacaoTelas(QSize tela, int& argc, char** argv);

}  // namespace fumetra::telas
