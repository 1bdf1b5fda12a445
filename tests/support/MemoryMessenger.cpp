/*
 * Plays the platform's window messaging in memory. AddWindow maps each new handle to its handler
 * and RegisterMessage numbers names, both feeding Send, which logs every delivery and then calls
 * the target's handler directly. An unknown window gets a default Reply. A window in `refusing`
 * gets a refused Reply without its handler being called.
 */
#include "tests/support/MemoryMessenger.h"

namespace lexidrop {

WindowHandle MemoryMessenger::AddWindow(Handler handler) {
  WindowHandle window = nextWindow_;
  // Handles step by 0x10 from 0x00010012 (0x10012, 0x10022, …) and are never reused, so a removed
  // window's handle stays unknown.
  nextWindow_ += 0x10;
  windows_[window] = std::move(handler);
  return window;
}

void MemoryMessenger::RemoveWindow(WindowHandle window) {
  windows_.erase(window);
}

unsigned MemoryMessenger::RegisterMessage(const std::string& name) {
  // Zero is the failure answer, and nothing is recorded, so a later registration of the same name
  // can still succeed.
  if (failRegistration || name.empty()) {
    return 0;
  }
  auto it = numbers_.find(name);
  if (it != numbers_.end()) {
    return it->second;
  }
  // Registered messages live in 0xC000..0xFFFF.
  auto number = static_cast<unsigned>(0xC000 + numbers_.size());
  numbers_[name] = number;
  return number;
}

unsigned MemoryMessenger::NumberOf(const std::string& name) const {
  auto it = numbers_.find(name);
  return it == numbers_.end() ? 0 : it->second;
}

Reply MemoryMessenger::Send(WindowHandle window, unsigned message, std::uintptr_t wParam,
                            std::intptr_t lParam) {
  // Logged before the lookup, so sends to removed or unknown windows appear in the log as well.
  log.push_back(Delivery{window, message, wParam, lParam});
  auto it = windows_.find(window);
  if (it == windows_.end()) {
    return Reply{};
  }
  if (refusing.count(window) > 0) {
    return Reply{0, true};
  }
  // A copy: the handler may remove its own window.
  Handler handler = it->second;
  return Reply{handler(message, wParam, lParam), false};
}

}  // namespace lexidrop
