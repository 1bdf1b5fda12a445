// A test's view of real windows: running the thread's queue, a window's
// text and class name as carried text, read with the wide functions, and
// its place.
#pragma once

#include <windows.h>

#include <string>
#include <tuple>

#include "text/win32/WideText.h"

namespace lexidrop::testing {

// Handles every message that is waiting, without blocking.
inline void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Handles messages as they come for `ms` milliseconds: timers included.
inline void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    Pump();
    Sleep(5);
  }
  Pump();
}

inline std::string WindowText(HWND hwnd) {
  wchar_t text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  return CarriedFromWide(text);
}

inline std::string ClassName(HWND hwnd) {
  wchar_t name[256] = {};
  GetClassNameW(hwnd, name, 256);
  return CarriedFromWide(name);
}

// A rectangle's edges (left, top, right, bottom), compared and printed whole.
using Edges = std::tuple<LONG, LONG, LONG, LONG>;

inline Edges EdgesOf(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

// Where a window is on the screen.
inline RECT WindowRect(HWND hwnd) {
  RECT r = {};
  GetWindowRect(hwnd, &r);
  return r;
}

inline Edges WindowEdges(HWND hwnd) {
  return EdgesOf(WindowRect(hwnd));
}

// Where a child window is in its parent's client area.
inline Edges ChildEdges(HWND child, HWND parent) {
  RECT r = WindowRect(child);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return EdgesOf(r);
}

}  // namespace lexidrop::testing
