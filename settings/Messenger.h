// Window messages between processes: register a message name, send a message
// and wait for the answer. The real back end is USER32; tests use an
// in-memory table of windows.
#pragma once

#include <cstdint>
#include <string>

namespace lexidrop {

// A 32-bit window handle, as the settings key stores it.
using WindowHandle = std::uint32_t;

// What a sent message came back with.
struct Reply {
  // The window's answer; 0 when the handle names no window (0 included).
  std::intptr_t answer = 0;
  // The system did not deliver it: the window belongs to a program that runs
  // with higher rights than ours and does not take this message from below.
  // The window exists; it just could not answer.
  bool refused = false;
};

class Messenger {
 public:
  virtual ~Messenger() = default;

  // The number of a registered message: equal for equal names, 0 on failure.
  virtual unsigned RegisterMessage(const std::string& name) = 0;

  // Delivers the message and waits for the window's answer.
  virtual Reply Send(WindowHandle window, unsigned message, std::uintptr_t wParam,
                     std::intptr_t lParam) = 0;
};

}  // namespace lexidrop
