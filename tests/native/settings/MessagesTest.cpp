/*
 * Tests registered message numbers, the in-memory messenger's Send, and the message Save sends
 * when registering its change message fails.
 */
#include <gtest/gtest.h>

#include "settings/Messages.h"
#include "tests/support/SettingsFixture.h"

namespace lexidrop::testing {
namespace {

TEST(RegisteredMessages, EqualNamesGiveEqualNumbersAndOthersDiffer) {
  MemoryMessenger m;
  const unsigned query = RegisterQueryRunningMessage(m);
  const unsigned change = RegisterConfigChangeMessage(m);
  EXPECT_EQ(query, RegisterQueryRunningMessage(m));
  EXPECT_EQ(query, m.NumberOf("LDPAPI_MSG_QUERYRUNNING"));
  EXPECT_EQ(change, m.NumberOf("LDPAPI_MSG_CONFIGCHANGE"));
  EXPECT_NE(query, change);
  // Registered numbers are held to 0xC000 and up.
  EXPECT_GE(query, 0xC000u);
}

TEST(MemoryMessengerTest, SendAnswersFromTheWindowOrZero) {
  MemoryMessenger m;
  const WindowHandle w = m.AddWindow([](unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    return static_cast<std::intptr_t>(msg + wp) + lp;
  });
  // The window procedure answers msg + wParam + lParam: 0xC001 + 2 + 3 = 0xC006.
  EXPECT_EQ(m.Send(w, 0xC001, 2, 3).answer, 0xC006);
  EXPECT_EQ(m.Send(0, 0xC001, 2, 3).answer, 0);
  EXPECT_EQ(m.Send(w + 0x10, 0xC001, 0, 0).answer, 0);
  m.RemoveWindow(w);
  EXPECT_EQ(m.Send(w, 0xC001, 2, 3).answer, 0);
  // Every Send is logged, even to handle 0, an unknown handle or a removed window: four calls,
  // four entries.
  EXPECT_EQ(m.log.size(), 4u);
}

TEST_F(SettingsTest, FailedRegistrationSendsTheNullMessage) {
  const WindowHandle resident = AddResident();
  store.Load("Start", 1);
  messenger.failRegistration = true;
  store.Save();
  ASSERT_EQ(messenger.log.size(), 1u);
  EXPECT_EQ(messenger.log[0].window, resident);
  // When registration fails, Save still sends, to the resident window, with message number 0.
  EXPECT_EQ(messenger.log[0].message, 0u);
}

}  // namespace
}  // namespace lexidrop::testing
