// Window objects on real windows: bound before their first message, unbound
// at their last, and every message through the object's table.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "tests/support/win32/WindowFacts.h"
#include "window/win32/Window.h"

namespace lexidrop {
namespace {

class Recorder : public Window {
 public:
  const MessageTable* GetMessageTable() const override { return &kTable; }

  std::vector<UINT> seen;  // every message, in order
  bool boundAtFirstMessage = false;
  int closes = 0;
  bool finalSeen = false;

  // Sees every message first: the object is bound when the first arrives.
  std::intptr_t OnAny(Message& m) { return Default(m); }
  std::intptr_t OnClose(Message& m) {
    ++closes;
    return Default(m);  // destroys the window
  }

  static const MessageEntry kEntries[];
  static const MessageTable kTable;

 protected:
  std::intptr_t DefaultProcessing(Message& m) override {
    if (seen.empty()) {
      boundAtFirstMessage = Handle() == reinterpret_cast<HWND>(m.window);
    }
    seen.push_back(m.id);
    return Window::DefaultProcessing(m);
  }
  void OnFinalMessage() override { finalSeen = Handle() == nullptr; }
};

const MessageEntry Recorder::kEntries[] = {{WM_CLOSE, 0, Handler(&Recorder::OnClose)}};
const MessageTable Recorder::kTable = MessageTableOf(MessageTarget::kMessageTable, kEntries);

std::string OurClass() {
  return Window::RegisterClassFor(0, LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
}

TEST(WindowBinding, BoundBeforeTheFirstMessageAndUnboundAtTheLast) {
  Final<Recorder> w;
  ASSERT_TRUE(w.CreateEx(0, OurClass().c_str(), "rec", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
  HWND hwnd = w.Handle();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_TRUE(w.boundAtFirstMessage);
  ASSERT_FALSE(w.seen.empty());
  EXPECT_TRUE(w.seen.front() == WM_GETMINMAXINFO || w.seen.front() == WM_NCCREATE);
  EXPECT_EQ(Window::FromHandle(hwnd), &w);

  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(w.closes, 1);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(w.seen.back(), static_cast<UINT>(WM_NCDESTROY));
  EXPECT_TRUE(w.finalSeen);
  EXPECT_EQ(w.Handle(), nullptr);
  EXPECT_EQ(Window::FromHandle(hwnd), nullptr);
}

TEST(WindowBinding, ClassNamesFollowTheAttributesAndRegisterOnce) {
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  const std::string a = Window::RegisterClassFor(CS_SAVEBITS, arrow, nullptr, nullptr);
  const std::string b = Window::RegisterClassFor(CS_SAVEBITS, arrow, nullptr, nullptr);
  const std::string c = Window::RegisterClassFor(CS_SAVEBITS, arrow, white, nullptr);
  const std::string d = Window::RegisterClassFor(0, arrow, nullptr, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(a, d);

  WNDCLASSW info;
  ASSERT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), WideFromCarried(a).c_str(), &info));
  EXPECT_EQ(info.style, static_cast<UINT>(CS_SAVEBITS));
  EXPECT_EQ(info.hCursor, arrow);
  EXPECT_EQ(info.hbrBackground, nullptr);
  ASSERT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), WideFromCarried(c).c_str(), &info));
  EXPECT_EQ(info.hbrBackground, white);
}

TEST(WindowBinding, ChildTakesItsParentsClassAndAnObjectDestroyedFirstTakesItsWindow) {
  Final<Recorder> parent;
  ASSERT_TRUE(
      parent.CreateEx(0, OurClass().c_str(), "p", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  HWND hwnd = nullptr;
  {
    Final<Recorder> child;
    ASSERT_TRUE(child.CreateEx(0, testing::ClassName(parent.Handle()).c_str(), "c", WS_CHILD, 1, 1,
                               10, 10, parent.Handle(), reinterpret_cast<HMENU>(7)));
    hwnd = child.Handle();
    EXPECT_EQ(Window::FromHandle(hwnd), &child);
    EXPECT_EQ(GetParent(hwnd), parent.Handle());
  }
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(IsWindow(parent.Handle()));
}

bool Saw(const std::vector<UINT>& seen, UINT id) {
  return std::find(seen.begin(), seen.end(), id) != seen.end();
}

TEST(WindowBinding, AWindowOfASystemClassRunsThroughTheTableAndIsLetGoWhenItDies) {
  Final<Recorder> parent;
  ASSERT_TRUE(parent.CreateEx(0, OurClass().c_str(), "p", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                              nullptr, nullptr));
  HWND button = nullptr;
  {
    Final<Recorder> ok;
    ASSERT_TRUE(ok.CreateEx(0, "BUTTON", "Ok!", WS_CHILD | WS_VISIBLE, 5, 5, 75, 23,
                            parent.Handle(), reinterpret_cast<HMENU>(1)));
    button = ok.Handle();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Window::FromHandle(button), &ok);

    // Its messages reach the object, and default processing is the
    // button's own: the text changes, a click reaches the parent.
    SendMessageW(button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Weiter"));
    EXPECT_EQ(testing::WindowText(button), "Weiter");
    EXPECT_TRUE(Saw(ok.seen, WM_SETTEXT));
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_TRUE(Saw(parent.seen, WM_COMMAND));

    // The parent goes first and takes the button along: the object hears
    // of it and drops the handle.
    parent.Destroy();
    EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(ok.Handle(), nullptr);
    EXPECT_TRUE(ok.finalSeen);
    EXPECT_EQ(ok.seen.back(), static_cast<UINT>(WM_NCDESTROY));

    // A window made now may reuse the dead one's handle; the object's end
    // must leave it alone.
    ASSERT_TRUE(parent.CreateEx(0, "BUTTON", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  }
  EXPECT_TRUE(IsWindow(parent.Handle()));
}

}  // namespace
}  // namespace lexidrop
