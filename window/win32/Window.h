// Window objects bound to HWNDs. An object is bound before the first message
// of its window arrives (the creation data stays empty: the object is handed
// over through a per-thread slot) and unbound at WM_NCDESTROY, the last one.
// Every message runs through the object's message table.
//
// Every window of this layer is a wide window: its class is registered, its
// window made and its messages dispatched with the -W functions. A window of
// a single-byte class passes its title through the system's code page even
// when it is set wide, so only a wide window is titled the same on every
// system.
//
// A window of a class with a procedure of its own (a system "BUTTON", say)
// is subclassed when it is created: its messages run through the object's
// table too, default processing goes to the class's own procedure, and the
// object learns of its WM_NCDESTROY like any other. A handle held here
// therefore never outlives its window.
//
// Window objects are held as Final<T>: its destructor destroys the window
// before anything of T is torn down, so no message of a dying window ever
// reaches a half-destroyed object. The classes of this program keep their
// destructors protected, which makes Final<T> the only way to hold one.
#pragma once

#include <windows.h>

#include <string>

#include "window/MessageTable.h"

namespace lexidrop {

class Window : public MessageTarget {
 public:
  Window() = default;
  // One object per window: a copy would be a second owner of its handle.
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Handle() const { return hwnd_; }

  // Creates the window bound to this object. False when it was not created,
  // or when this object already has a window. Class name and title are
  // carried text; the window is made with the wide function.
  bool CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                int width, int height, HWND parent, HMENU menuOrId);
  // Destroys the window, if there is one; the object stays and may create
  // another.
  void Destroy();

  // The object bound to a window of this layer, or null.
  static Window* FromHandle(HWND hwnd);

  // The name of a window class with these attributes, registered on first
  // use for this module and reused after.
  static std::string RegisterClassFor(UINT style, HCURSOR cursor, HBRUSH background, HICON icon);

  // A solid brush of `colour` for a class background: one per colour and
  // process, kept for the process's life, as the classes that paint with it
  // are. The same colour gives the same brush, so RegisterClassFor with it
  // gives the same class every time.
  static HBRUSH ClassBrush(COLORREF colour);

  // The number of the registered window message `name`: the same for the
  // same name in every process, 0 when the platform cannot register it.
  static UINT RegisterMessage(const std::string& name);

  // The window procedure of every class this layer registers, and of every
  // window it subclasses.
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam);

 protected:
  // Only Final<T> destroys window objects; by then the window is gone. Should
  // its destruction have failed, the window is unbound so that it cannot
  // call into a dead object.
  ~Window() override;

  std::intptr_t DefaultProcessing(Message& message) override;

  // Called after the window has been unbound at WM_NCDESTROY.
  virtual void OnFinalMessage() {}

 private:
  void Bind(HWND hwnd);
  void Subclass(HWND hwnd);
  void Unbind();

  HWND hwnd_ = nullptr;
  // The class's own procedure of a subclassed window; null for ours.
  WNDPROC classProc_ = nullptr;
};

// A window object as its owner holds it: the window goes first, then T.
template <class T>
class Final final : public T {
 public:
  using T::T;
  Final(const Final&) = delete;
  Final& operator=(const Final&) = delete;
  ~Final() override { this->Destroy(); }
};

}  // namespace lexidrop
