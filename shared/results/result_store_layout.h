#pragma once
// The layout of the result store (<installation>\data\Resultados), shared by the plug-ins that
// write it and by the station that searches, shows, imports and backs it up: the file names, and
// the folder of one test built from its plate, date and time.
//
// A plate is typed by the operator; it becomes a folder name only through SanitizaPlaca, so that
// no plate can name a folder outside the store. Every reader rebuilds a test's folder through the
// same functions, so writer and readers always agree.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/date_time.h"

namespace fumetra::results {

inline constexpr std::string_view kIndice = "indice.xml";
inline constexpr std::string_view kGeral = "geral.xml";
inline constexpr std::string_view kInfo = "info.xml";
inline constexpr std::string_view kInspecao = "inspecao.xml";
inline constexpr std::string_view kLeituras = "leituras.xml";
inline constexpr std::string_view kLeiturasMedia = "leituras_media.xml";
// The general record of a test deleted through the result search, kept under this name beside the
// test's other files.
inline constexpr std::string_view kGeralArquivado = "geral_old.xml";
// The one folder of the latest continuous or simple test.
inline constexpr std::string_view kPastaContinuo = "continuo";

// The longest plate folder component, in bytes, that leaves room for the "_p" suffix and for the
// report's file name (the folder's path without separators, plus ".pdf") within a file name's
// 255 bytes.
inline constexpr size_t kMaxBytesPlaca = 227;

// The plate as a folder-name component. The path separators '/' and '\' become '_', and so does
// every character that the index cannot keep as it is (control characters, bytes that are not
// UTF-8, and U+FFFD, U+FFFE, U+FFFF, which the index stores in their place), so a folder made from
// the typed plate and one rebuilt from the index record are the same. A plate past kMaxBytesPlaca
// is cut there (on a character boundary). Any other plate stays as it is, so folders made by
// earlier stations still resolve.
std::string SanitizaPlaca(std::string_view placa);

// Why a typed plate is refused before a test: it holds control characters or bytes that are not
// UTF-8 (they would not survive
// the answer file and the index as typed), or it is too long for a folder name. nullopt: accepted.
enum class TPlacaRecusada { CaracteresInvalidos, LongaDemais };
std::optional<TPlacaRecusada> PlacaRecusada(std::string_view placa);

// The folder of an official test below the results folder, as a stored tail with '\' separators:
// "<plate>_p\dd_mm_yyyy_d\hh_mm_ss_t" (ABC1234 on 05/03/2016 at 14:07:09 gives
// "ABC1234_p\05_03_2016_d\14_07_09_t").
std::string PastaTesteOficial(std::string_view placa, numbers::DateTime dataHora);

// The folder of the test an index record describes, from its `cod`, `placa` and `data` fields:
// `continuo` for code 0, else the official test's folder; nothing when the date does not read.
std::optional<std::string> PastaDoRegistro(int64_t codigo, std::string_view placa, std::string_view data);

}  // namespace fumetra::results
