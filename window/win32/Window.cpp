#include "window/win32/Window.h"

#include <cstdio>

#include "window/win32/Application.h"

namespace lexidrop {
namespace {

// The object whose window CreateEx is creating on this thread. The window's
// first message binds it; creation data stays free for the caller.
thread_local Window* pendingWindow = nullptr;

}  // namespace

Window::~Window() {
  if (hwnd_ != nullptr) {
    HWND hwnd = hwnd_;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    DestroyWindow(hwnd);
  }
}

bool Window::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                      int y, int width, int height, HWND parent, HMENU menuOrId) {
  if (hwnd_ != nullptr) {
    return false;
  }
  Window* outer = pendingWindow;
  pendingWindow = this;
  HWND created = CreateWindowExA(exStyle, className, title, style, x, y, width, height, parent,
                                 menuOrId, GetModuleHandleA(nullptr), nullptr);
  pendingWindow = outer;
  // A class of another procedure never bound us: keep the handle anyway.
  if (created != nullptr && hwnd_ == nullptr && FromHandle(created) == nullptr) {
    hwnd_ = created;
  }
  return created != nullptr;
}

void Window::Destroy() {
  if (hwnd_ != nullptr) {
    DestroyWindow(hwnd_);
  }
}

Window* Window::FromHandle(HWND hwnd) {
  if (hwnd == nullptr || GetWindowLongPtrA(hwnd, GWLP_WNDPROC) == 0) {
    return nullptr;
  }
  WNDPROC proc = reinterpret_cast<WNDPROC>(GetClassLongPtrA(hwnd, GCLP_WNDPROC));
  if (proc != &Window::WindowProc) {
    return nullptr;
  }
  return reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

std::string Window::RegisterClassFor(UINT style, HCURSOR cursor, HBRUSH background, HICON icon) {
  char name[96];
  std::snprintf(name, sizeof name, "Lexidrop:%x:%p:%p:%p", style, static_cast<void*>(cursor),
                static_cast<void*>(background), static_cast<void*>(icon));
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA existing;
  if (!GetClassInfoA(instance, name, &existing)) {
    WNDCLASSA wc = {};
    wc.style = style;
    wc.lpfnWndProc = &Window::WindowProc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassA(&wc);
  }
  return name;
}

std::intptr_t Window::DefaultProcessing(Message& m) {
  return DefWindowProcA(reinterpret_cast<HWND>(m.window), m.id, m.wParam, m.lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self == nullptr && pendingWindow != nullptr) {
    // The first message of a window CreateEx is creating (WM_GETMINMAXINFO
    // or WM_NCCREATE): bind it now, before anything else is handled.
    self = pendingWindow;
    pendingWindow = nullptr;
    self->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (self == nullptr) {
    return DefWindowProcA(hwnd, id, wParam, lParam);
  }

  Message m;
  m.window = reinterpret_cast<std::uintptr_t>(hwnd);
  m.id = id;
  m.wParam = wParam;
  m.lParam = lParam;
  LRESULT result = self->HandleMessage(m);

  if (id == WM_NCDESTROY) {
    // The last message: unbind. Destroying the main window ends the loop.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    Application* app = Application::Current();
    if (app != nullptr && app->mainWindow == self) {
      app->mainWindow = nullptr;
      PostQuitMessage(0);
    }
    self->OnFinalMessage();
  }
  return result;
}

}  // namespace lexidrop
