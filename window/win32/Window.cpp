#include "window/win32/Window.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "text/win32/WideText.h"
#include "window/win32/Application.h"

namespace lexidrop {
namespace {

// The object whose window CreateEx is creating on this thread. The window's
// first message binds it; creation data stays free for the caller.
thread_local Window* pendingWindow = nullptr;

// Where a subclassed window keeps its object: the window's user data
// belongs to its class's procedure, not to us.
constexpr wchar_t kBindingProperty[] = L"Lexidrop.Window";

unsigned long HandleBits(const void* handle) {
  return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(handle));
}

bool OfOurClass(HWND hwnd) {
  return reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC)) == &Window::WindowProc;
}

Window* BoundObject(HWND hwnd) {
  if (OfOurClass(hwnd)) {
    return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  return static_cast<Window*>(GetPropW(hwnd, kBindingProperty));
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
  const std::wstring wideClass = WideFromCarried(className);
  const std::wstring wideTitle = WideFromCarried(title);
  Window* outer = pendingWindow;
  pendingWindow = this;
  HWND created = CreateWindowExW(exStyle, wideClass.c_str(), wideTitle.c_str(), style, x, y, width,
                                 height, parent, menuOrId, GetModuleHandleW(nullptr), nullptr);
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
  if (hwnd == nullptr || GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == 0) {
    return nullptr;
  }
  return BoundObject(hwnd);
}

std::string Window::RegisterClassFor(UINT style, HCURSOR cursor, HBRUSH background, HICON icon) {
  // USER32's own formatting: the C runtime's printf would bring its whole
  // floating-point formatter into the program for four hex numbers.
  wchar_t wideName[96];
  (void)wsprintfW(wideName, L"Lexidrop:%x:%lx:%lx:%lx", style, HandleBits(cursor),
                  HandleBits(background), HandleBits(icon));
  // A wide class: its windows take their text as UTF-16, so a title reads
  // the same under every code page.
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW existing;
  if (!GetClassInfoW(instance, wideName, &existing)) {
    WNDCLASSW wc = {};
    wc.style = style;
    wc.lpfnWndProc = &Window::WindowProc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = wideName;
    RegisterClassW(&wc);
  }
  return CarriedFromWide(wideName);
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

UINT Window::RegisterMessage(const std::string& name) {
  return RegisterWindowMessageW(WideFromCarried(name).c_str());
}

std::intptr_t Window::DefaultProcessing(Message& m) {
  HWND hwnd = reinterpret_cast<HWND>(m.window);
  if (classProc_ != nullptr) {
    return CallWindowProcW(classProc_, hwnd, m.id, m.wParam, m.lParam);
  }
  return DefWindowProcW(hwnd, m.id, m.wParam, m.lParam);
}

void Window::Bind(HWND hwnd) {
  hwnd_ = hwnd;
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Window::Subclass(HWND hwnd) {
  // Taken over wide, as our own windows are: the class's procedure then
  // sees its messages as the platform converts them for it.
  hwnd_ = hwnd;
  SetPropW(hwnd, kBindingProperty, this);
  classProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::WindowProc)));
}

void Window::Unbind() {
  if (hwnd_ == nullptr) {
    return;
  }
  if (classProc_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
    RemovePropW(hwnd_, kBindingProperty);
    classProc_ = nullptr;
  } else {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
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
    return DefWindowProcW(hwnd, id, wParam, lParam);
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
