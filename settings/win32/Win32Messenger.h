// Registered window messages on USER32.
#pragma once

#include "settings/Messenger.h"

namespace lexidrop {

class Win32Messenger : public Messenger {
 public:
  unsigned RegisterMessage(const std::string& name) override;
  Reply Send(WindowHandle window, unsigned message, std::uintptr_t wParam,
             std::intptr_t lParam) override;
};

}  // namespace lexidrop
