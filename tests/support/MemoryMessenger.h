// An in-memory window table: windows are handlers, sends call them at once.
// Every send is logged, to a window or not.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "settings/Messenger.h"

namespace lexidrop {

class MemoryMessenger : public Messenger {
 public:
  using Handler =
      std::function<std::intptr_t(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)>;

  struct Delivery {
    WindowHandle window = 0;
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
  };

  WindowHandle AddWindow(Handler handler);
  void RemoveWindow(WindowHandle window);

  // The number a name got, or 0 if it was never registered.
  unsigned NumberOf(const std::string& name) const;

  std::vector<Delivery> log;
  // Makes every registration fail, as the platform's does when its atom
  // table is full.
  bool failRegistration = false;
  // Windows of a program with higher rights: sends to them are refused.
  std::set<WindowHandle> refusing;

  unsigned RegisterMessage(const std::string& name) override;
  Reply Send(WindowHandle window, unsigned message, std::uintptr_t wParam,
             std::intptr_t lParam) override;

 private:
  std::map<std::string, unsigned> numbers_;
  std::map<WindowHandle, Handler> windows_;
  WindowHandle nextWindow_ = 0x00010012;
};

}  // namespace lexidrop
