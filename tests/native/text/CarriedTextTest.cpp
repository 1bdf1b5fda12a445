// Carried text: every UTF-16 sequence comes back unit for unit, well-formed
// text is plain UTF-8, and bytes that are no carried text have one reading.
// (The settings fuzz target checks the round trip on any units.)
#include <gtest/gtest.h>

#include "text/CarriedText.h"

namespace lexidrop::testing {
namespace {

TEST(CarriedText, PairsAreOneCodePointLoneSurrogatesTheirOwnAndOtherBytesReplaced) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"Einf\u00FChrung \u5C71", "Einf\xC3\xBChrung \xE5\xB1\xB1"},
      {u"\U0001F511", "\xF0\x9F\x94\x91"},             // a pair: one code point
      {{u'x', 0xD800}, "x\xED\xA0\x80"},               // a lone lead
      {{0xDC00, 0xD800}, "\xED\xB0\x80\xED\xA0\x80"},  // the wrong way round: two units
  };
  for (const auto& [units, text] : cases) {
    EXPECT_EQ(Wtf8FromUtf16(units), text);
    EXPECT_EQ(Utf16FromWtf8(text), units);
  }
  // A lead and a trail carried apart and joined are still those two units.
  EXPECT_EQ(
      Utf16FromWtf8(Wtf8FromUtf16(std::u16string{0xD83D}) + Wtf8FromUtf16(std::u16string{0xDD11})),
      (std::u16string{0xD83D, 0xDD11}));
  // A single-byte umlaut, a sequence cut short, an overlong slash.
  EXPECT_EQ(Utf16FromWtf8("\xFC"
                          "a\xE5\xB1"
                          "b\xC0\xAF"),
            u"\uFFFDa\uFFFD\uFFFDb\uFFFD\uFFFD");
}

}  // namespace
}  // namespace lexidrop::testing
