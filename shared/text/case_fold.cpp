#include "text/case_fold.h"

#include "text/encoding.h"

namespace fumetra::text {
namespace {

char32_t FoldCodePoint(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  return cp;
}

char32_t UpperCodePoint(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
  return cp;
}

bool IsAsciiOnly(std::string_view s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

template <typename Map>
std::string MapCodePoints(std::string_view utf8, Map map) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) AppendUtf8(out, map(NextCodePoint(utf8, pos)));
  return out;
}

}  // namespace

std::string FoldCase(std::string_view utf8) {
  if (IsAsciiOnly(utf8)) {
    std::string out(utf8);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
  }
  return MapCodePoints(utf8, FoldCodePoint);
}

std::string UpperCase(std::string_view utf8) { return MapCodePoints(utf8, UpperCodePoint); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() == b.size() && a == b) return true;
  return FoldCase(a) == FoldCase(b);
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
  return FoldCase(a).compare(FoldCase(b));
}

size_t FindIgnoreCase(std::string_view haystack, std::string_view needle, size_t from) {
  // Folding keeps byte lengths for ASCII and Latin-1 letters, so offsets carry over.
  const std::string h = FoldCase(haystack);
  const std::string n = FoldCase(needle);
  return h.find(n, from);
}

std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  const std::string folded = FoldCase(text);
  const std::string needle = FoldCase(from);
  std::string out;
  size_t pos = 0;
  while (true) {
    const size_t hit = folded.find(needle, pos);
    if (hit == std::string::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n' || s[b] == '\f' || s[b] == '\v')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n' || s[e - 1] == '\f' || s[e - 1] == '\v')) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace fumetra::text
