#include "window/win32/Window.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "window/win32/Application.h"

namespace lexidrop {
namespace {

// The object whose window CreateEx is creating on this thread. The window's
// first message binds it; creation data stays free for the caller.
thread_local Window* pendingWindow = nullptr;

// Where a subclassed window keeps its object: the window's user data
// belongs to its class's procedure, not to us.
constexpr char kBindingProperty[] = "Lexidrop.Window";

unsigned long HandleBits(const void* handle) {
  return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(handle));
}

bool OfOurClass(HWND hwnd) {
  return reinterpret_cast<WNDPROC>(GetClassLongPtrA(hwnd, GCLP_WNDPROC)) == &Window::WindowProc;
}

Window* BoundObject(HWND hwnd) {
  if (OfOurClass(hwnd)) {
    return reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  }
  return static_cast<Window*>(GetPropA(hwnd, kBindingProperty));
}

}  // namespace

Window::~Window() {
  if (hwnd_ != nullptr) {
    HWND hwnd = hwnd_;
    Unbind();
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
  if (created != nullptr && hwnd_ == nullptr && !OfOurClass(created)) {
    // A class of another procedure never called ours: take its window over
    // now, so that we see its messages and, above all, its end.
    Subclass(created);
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
  return BoundObject(hwnd);
}

std::string Window::RegisterClassFor(UINT style, HCURSOR cursor, HBRUSH background, HICON icon) {
  // USER32's own formatting: the C runtime's printf would bring its whole
  // floating-point formatter into the program for four hex numbers.
  char name[96];
  (void)wsprintfA(name, "Lexidrop:%x:%lx:%lx:%lx", style, HandleBits(cursor),
                  HandleBits(background), HandleBits(icon));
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

HBRUSH Window::ClassBrush(COLORREF colour) {
  // A handful of colours at most; never deleted, since a class registered
  // with a brush may paint with it until the process ends.
  static std::vector<std::pair<COLORREF, HBRUSH>> brushes;
  for (const auto& [c, brush] : brushes) {
    if (c == colour) {
      return brush;
    }
  }
  HBRUSH brush = CreateSolidBrush(colour);
  if (brush != nullptr) {
    brushes.emplace_back(colour, brush);
  }
  return brush;
}

std::intptr_t Window::DefaultProcessing(Message& m) {
  HWND hwnd = reinterpret_cast<HWND>(m.window);
  if (classProc_ != nullptr) {
    return CallWindowProcA(classProc_, hwnd, m.id, m.wParam, m.lParam);
  }
  return DefWindowProcA(hwnd, m.id, m.wParam, m.lParam);
}

void Window::Bind(HWND hwnd) {
  hwnd_ = hwnd;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Window::Subclass(HWND hwnd) {
  hwnd_ = hwnd;
  SetPropA(hwnd, kBindingProperty, this);
  classProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::WindowProc)));
}

void Window::Unbind() {
  if (hwnd_ == nullptr) {
    return;
  }
  if (classProc_ != nullptr) {
    SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
    RemovePropA(hwnd_, kBindingProperty);
    classProc_ = nullptr;
  } else {
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
  }
  hwnd_ = nullptr;
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  Window* self = BoundObject(hwnd);
  if (self == nullptr && pendingWindow != nullptr && OfOurClass(hwnd)) {
    // The first message of a window CreateEx is creating (WM_GETMINMAXINFO
    // or WM_NCCREATE): bind it now, before anything else is handled.
    self = std::exchange(pendingWindow, nullptr);
    self->Bind(hwnd);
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
    self->Unbind();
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
