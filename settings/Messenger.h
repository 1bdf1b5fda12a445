// Window messages between processes: register a message name, send a message
// and wait for the answer, post one and go on. The real back end is USER32;
// tests use an in-memory table of windows.
#pragma once

#include <cstdint>
#include <string>

namespace lexidrop {

// A 32-bit window handle, as the settings key stores it.
using WindowHandle = std::uint32_t;

class Messenger {
 public:
  virtual ~Messenger() = default;

  // The number of a registered message: equal for equal names, 0 on failure.
  virtual unsigned RegisterMessage(const std::string& name) = 0;

  // Delivers the message and waits for the window's answer; 0 when the
  // handle names no window (0 included).
  virtual std::intptr_t Send(WindowHandle window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;

  // Queues the message for the window and returns at once.
  virtual void Post(WindowHandle window, unsigned message, std::uintptr_t wParam,
                    std::intptr_t lParam) = 0;
};

}  // namespace lexidrop
