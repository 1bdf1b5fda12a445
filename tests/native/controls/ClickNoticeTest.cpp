/*
 * Checks that the click message name is a fixed prefix, then the caption exactly as given, then a
 * fixed suffix, with no trimming or case change.
 */
#include <gtest/gtest.h>

#include "controls/ClickNotice.h"

namespace lexidrop::testing {
namespace {

TEST(ClickNotice, NameJoinsTheCaptionUnchanged) {
  EXPECT_EQ(ButtonClickedMessageName("rechts button"), "LDPAPI_MSG_BUTTONrechts buttonCLICKED");
  EXPECT_EQ(ButtonClickedMessageName(""), "LDPAPI_MSG_BUTTONCLICKED");
  EXPECT_EQ(ButtonClickedMessageName(" a  B "), "LDPAPI_MSG_BUTTON a  B CLICKED");
}

}  // namespace
}  // namespace lexidrop::testing
