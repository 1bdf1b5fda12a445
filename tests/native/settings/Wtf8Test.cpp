// Carried text: every UTF-16 sequence comes back unit for unit, well-formed
// text is plain UTF-8, and any bytes have a defined reading.
#include <gtest/gtest.h>

#include "settings/Wtf8.h"

namespace lexidrop::testing {
namespace {

TEST(Wtf8, EveryUtf16SequenceComesBackAndWellFormedTextIsUtf8) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"", ""},
      {u"Einf\u00FChrung", "Einf\xC3\xBChrung"},
      {u"\u0141\u5C71", "\xC5\x81\xE5\xB1\xB1"},
      {u"\U0001F511", "\xF0\x9F\x94\x91"},             // a pair: one code point
      {{0xD800}, "\xED\xA0\x80"},                      // a lone lead
      {{u'x', 0xDFFF}, "x\xED\xBF\xBF"},               // a lone trail
      {{0xDC00, 0xD800}, "\xED\xB0\x80\xED\xA0\x80"},  // the wrong way round: two units
      {{0xD83D, u'a', 0xDE00},
       "\xED\xA0\xBD"
       "a\xED\xB8\x80"},
      {std::u16string(3, u'\0'), std::string(3, '\0')},
  };
  for (const auto& [units, text] : cases) {
    EXPECT_EQ(Wtf8FromUtf16(units), text);
    EXPECT_EQ(Utf16FromWtf8(text), units);
  }
  // A lead and a trail carried apart, as two strings joined afterwards, are
  // still the same two units.
  EXPECT_EQ(
      Utf16FromWtf8(Wtf8FromUtf16(std::u16string{0xD83D}) + Wtf8FromUtf16(std::u16string{0xDD11})),
      (std::u16string{0xD83D, 0xDD11}));
}

TEST(Wtf8, BytesThatAreNoCarriedTextReadAsReplacementCharacters) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"\xFC", u"\uFFFD"},  // a single-byte umlaut
      {"a\x80"
       "b",
       u"a\uFFFD"
       "b"},                // a lone continuation byte
      {"\xC3", u"\uFFFD"},  // cut short at the end
      {"\xE5\xB1"
       "x",
       u"\uFFFD\uFFFD"
       "x"},                                              // cut short before a letter
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // an overlong slash
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong in three bytes
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xFF\xFE", u"\uFFFD\uFFFD"},
  };
  for (const auto& [text, units] : cases) {
    EXPECT_EQ(Utf16FromWtf8(text), units) << text;
    // Carried again, the reading stays what it is.
    EXPECT_EQ(Utf16FromWtf8(Wtf8FromUtf16(Utf16FromWtf8(text))), units);
  }
}

}  // namespace
}  // namespace lexidrop::testing
