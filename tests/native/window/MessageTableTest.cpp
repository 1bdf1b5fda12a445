#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/MessageTable.h"

namespace lexidrop {
namespace {

// A small class tree with tables, as window classes declare them: the base
// handles paint and the OK command, the derived class replaces paint, adds
// a timer handler that asks for default processing, and another command.
class Base : public MessageTarget {
 public:
  const MessageTable* GetMessageTable() const override { return &kTable; }
  std::vector<std::string> calls;
  int defaults = 0;

  std::intptr_t OnPaint(Message&) {
    calls.push_back("Base::OnPaint");
    return 1;
  }
  std::intptr_t OnOk(Message&) {
    calls.push_back("Base::OnOk");
    return 2;
  }

  static const MessageEntry kEntries[];
  static const MessageTable kTable;

 protected:
  std::intptr_t DefaultProcessing(Message& m) override {
    ++defaults;
    return 1000 + static_cast<std::intptr_t>(m.id);
  }
};

const MessageEntry Base::kEntries[] = {
    {kWmPaint, 0, Handler(&Base::OnPaint)},
    {kWmCommand, 1, Handler(&Base::OnOk)},
};
const MessageTable Base::kTable = MessageTableOf(MessageTarget::kMessageTable, kEntries);

class Derived : public Base {
 public:
  const MessageTable* GetMessageTable() const override { return &kDerivedTable; }

  std::intptr_t OnPaint(Message& m) {
    calls.push_back("Derived::OnPaint");
    return Base::OnPaint(m) + 10;  // the base behaviour, called by name
  }
  std::intptr_t OnTimer(Message& m) {
    calls.push_back("Derived::OnTimer");
    Default(m);
    return Default(m) + 1;  // asking twice still runs it once
  }
  std::intptr_t OnMiddle(Message&) {
    calls.push_back("Derived::OnMiddle");
    return 3;
  }

  static const MessageEntry kDerivedEntries[];
  static const MessageTable kDerivedTable;
};

const MessageEntry Derived::kDerivedEntries[] = {
    {kWmTimer, 0, Handler(&Derived::OnTimer)},
    {kWmPaint, 0, Handler(&Derived::OnPaint)},
    {kWmCommand, 146, Handler(&Derived::OnMiddle)},
};
const MessageTable Derived::kDerivedTable = MessageTableOf(Base::kTable, kDerivedEntries);

// Hands `target` message `id` as the window layer does; its answer.
std::intptr_t Send(MessageTarget& target, unsigned id, std::uintptr_t wParam = 0) {
  Message m;
  m.id = id;
  m.wParam = wParam;
  return target.HandleMessage(m);
}

std::uintptr_t Command(unsigned id, unsigned code) {
  return static_cast<std::uintptr_t>(code) << 16 | id;
}

TEST(MessageTable, DerivedEntryReplacesTheBaseHandler) {
  Derived d;
  EXPECT_EQ(Send(d, kWmPaint), 11);
  EXPECT_EQ(d.calls, (std::vector<std::string>{"Derived::OnPaint", "Base::OnPaint"}));
  EXPECT_EQ(d.defaults, 0);

  Base b;
  EXPECT_EQ(Send(b, kWmPaint), 1);
  EXPECT_EQ(b.calls, std::vector<std::string>{"Base::OnPaint"});
}

TEST(MessageTable, LookupFallsThroughToTheBaseAndThenToDefault) {
  Derived d;
  EXPECT_EQ(Send(d, kWmCommand, Command(1, 0)), 2);  // listed by the base only
  EXPECT_EQ(Send(d, kWmLButtonDown), 1000 + static_cast<std::intptr_t>(kWmLButtonDown));
  EXPECT_EQ(d.calls, std::vector<std::string>{"Base::OnOk"});
  EXPECT_EQ(d.defaults, 1);
}

TEST(MessageTable, CommandsMatchTheIdWithNotificationCodeZeroOnly) {
  Derived d;
  EXPECT_EQ(Send(d, kWmCommand, Command(146, 0)), 3);
  Send(d, kWmCommand, Command(146, 1));  // a notification, e.g. BN_PAINT
  Send(d, kWmCommand, Command(145, 0));  // no entry
  EXPECT_EQ(d.calls, std::vector<std::string>{"Derived::OnMiddle"});
  EXPECT_EQ(d.defaults, 2);

  // A command entry never matches another message with that number in wParam.
  EXPECT_EQ(FindMessageEntry(&Derived::kDerivedTable, kWmTimer, 146)->handler,
            Handler(&Derived::OnTimer));
  EXPECT_EQ(FindMessageEntry(&Derived::kDerivedTable, kWmCommand, Command(2, 0)), nullptr);
}

TEST(MessageTable, DefaultProcessingRunsExactlyOncePerMessage) {
  Derived d;
  EXPECT_EQ(Send(d, kWmTimer), 1000 + static_cast<std::intptr_t>(kWmTimer) + 1);
  EXPECT_EQ(d.defaults, 1);

  Send(d, kWmPaint);  // a handler that does not ask: none
  EXPECT_EQ(d.defaults, 1);
}

}  // namespace
}  // namespace lexidrop
