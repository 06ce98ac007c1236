// Case-insensitive search and replace on any bytes: offsets are those of the original text, also
// where it is not valid UTF-8, and nothing throws.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "text/case_fold.h"

namespace fumetra::text {
namespace {

TEST(CaseFoldTest, SearchAndReplaceUseOffsetsOfTheOriginalText) {
  struct Case {
    const char* name;
    std::string text, from, to;
    size_t found;  // FindIgnoreCase(text, from)
    std::string replaced;
  } cases[] = {
      {"stored line break", "Linha\xC2\xA4Outra", "\xC2\xA4", "\r\n", 5, "Linha\r\nOutra"},
      {"invalid byte before the match", "abc\xFF" "def<BR>x", "<br>", "\n", 7, "abc\xFF" "def\nx"},
      {"invalid bytes around", "\xFF\xFE<br>\x80", "<BR>", "|", 2, "\xFF\xFE|\x80"},
      {"accented capitals", "\xC3\x81GUA \xC3\xA1gua", "\xC3\xA1gua", "X", 0, "X X"},
      {"raw continuation byte is a character", "a\xA4" "b\xC2\xA4", "\xA4", "-", 1, "a-b\xC2\xA4"},
      {"no match inside a character", "\xC2\xA4", "\xC2", "-", std::string::npos, "\xC2\xA4"},
      {"truncated character at the end", "abc\xC3", "\xC3", "-", 3, "abc-"},
      {"overlapping candidates", "$$$", "$$", "&", 0, "&$"},
      {"replacement is not searched again", "<br><br>", "<br>", "<br><br>", 0, "<br><br><br><br>"},
      {"nothing to find", "texto", "<br>", "\n", std::string::npos, "texto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindIgnoreCase(c.text, c.from), c.found);
    EXPECT_EQ(ReplaceAllIgnoreCase(c.text, c.from, c.to), c.replaced);
  }
  EXPECT_EQ(FindIgnoreCase("abc", "b", 99), std::string::npos);
  EXPECT_EQ(FindIgnoreCase("abcb", "B", 2), 3u);
  EXPECT_FALSE(EqualsIgnoreCase("\xFF", "\xFE"));  // distinct invalid bytes stay distinct
  EXPECT_TRUE(EqualsIgnoreCase("S\xC3\x83O PAULO", "s\xC3\xA3o paulo"));
  EXPECT_EQ(UpperCase("a\xC3\xA7\xC3\xA3o\xFF"), "A\xC3\x87\xC3\x83O\xFF");
}

// Random byte strings from an alphabet of letters, accented letters, lead and continuation bytes.
class RandomText {
 public:
  std::string operator()(size_t pieces) {
    static const std::string alphabet[] = {"a", "A", "\xC3\x81", "\xC3\xA1", "\xC3", "\x81", "\xA1", "\xC2", "\xA4", "\xFF", "<", "b"};
    std::string s;
    for (size_t i = 0; i < pieces; ++i) s += alphabet[random_() % std::size(alphabet)];
    return s;
  }
  uint32_t Next() { return static_cast<uint32_t>(random_()); }

 private:
  std::mt19937 random_{19};
};

// Every match found folds to the needle, and a replacement replaces exactly the matches found.
TEST(CaseFoldTest, AnyBytesGiveConsistentMatchesAndNeverThrow) {
  RandomText randomText;
  auto random = [&] { return randomText.Next(); };
  for (int round = 0; round < 3000; ++round) {
    const std::string text = randomText(random() % 24);
    const std::string needle = randomText(1 + random() % 3);
    std::string expected;
    size_t pos = 0;
    for (size_t hit = FindIgnoreCase(text, needle); hit != std::string::npos; hit = FindIgnoreCase(text, needle, pos)) {
      ASSERT_GE(hit, pos);
      ASSERT_LE(hit + needle.size(), text.size());
      ASSERT_EQ(FoldCase(text.substr(hit, needle.size())), FoldCase(needle));
      expected += text.substr(pos, hit - pos) + "#";
      pos = hit + needle.size();
    }
    expected += text.substr(pos);
    ASSERT_EQ(ReplaceAllIgnoreCase(text, needle, "#"), expected) << round;
  }
}

// Names are compared in loops without folded copies: the answer is that of comparing the folded
// texts, for any bytes.
TEST(CaseFoldTest, EqualsIgnoreCaseIsEqualityOfTheFoldedTexts) {
  RandomText randomText;
  for (int round = 0; round < 5000; ++round) {
    const std::string a = randomText(randomText.Next() % 6);
    // Half of the pairs differ only in the case of their letters.
    const std::string b = round % 2 ? randomText(randomText.Next() % 6) : (round % 4 ? UpperCase(a) : FoldCase(a));
    ASSERT_EQ(EqualsIgnoreCase(a, b), FoldCase(a) == FoldCase(b)) << round;
  }
  EXPECT_TRUE(EqualsIgnoreCase("fLimiteLeiturasInstaveis", "FLIMITELEITURASINSTAVEIS"));
  EXPECT_FALSE(EqualsIgnoreCase("@[", "`{"));  // the neighbours of the letters are not letters
}

}  // namespace
}  // namespace fumetra::text
