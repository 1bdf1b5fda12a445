// Window objects bound to HWNDs. An object is bound before the first message
// of its window arrives (the creation data stays empty: the object is handed
// over through a per-thread slot) and unbound at WM_NCDESTROY, the last one.
// Every message runs through the object's message table.
#pragma once

#include <windows.h>

#include <string>

#include "window/MessageTable.h"

namespace lexidrop {

class Window : public MessageTarget {
 public:
  Window() = default;
  // Destroys the window if it still exists; its last messages then get
  // default processing only, since the derived object is already gone.
  ~Window() override;

  HWND Handle() const { return hwnd_; }

  // Creates the window bound to this object. False when it was not created.
  bool CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                int width, int height, HWND parent, HMENU menuOrId);
  void Destroy();

  // The object bound to a window of this layer, or null.
  static Window* FromHandle(HWND hwnd);

  // The name of a window class with these attributes, registered on first
  // use for this module and reused after.
  static std::string RegisterClassFor(UINT style, HCURSOR cursor, HBRUSH background, HICON icon);

  // The window procedure of every class this layer registers.
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  std::intptr_t DefaultProcessing(Message& message) override;

  // Called after the window has been unbound at WM_NCDESTROY.
  virtual void OnFinalMessage() {}

 private:
  HWND hwnd_ = nullptr;
};

}  // namespace lexidrop
