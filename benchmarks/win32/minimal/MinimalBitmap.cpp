// minimal-bitmap.exe: the least a Win32 program does to put one frame on the
// screen: a topmost popup of the frame's size, centred, that paints frame
// 131 with LoadBitmapW and BitBlt. startup-bench.exe times the start screen
// against it. `minimal-bitmap.exe 150` shows the 150 % frame instead, as the
// start screen does on a screen of that scale.
#include <windows.h>

#include <cstring>

#include "resource.h"

namespace {

int width = 349;
int height = 202;
int frameId = IDB_FRAME_131;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      HBITMAP frame = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(frameId));
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ previous = SelectObject(memory, frame);
      BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
      SelectObject(memory, previous);
      DeleteDC(memory);
      DeleteObject(frame);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  if (std::strcmp(commandLine, "150") == 0) {
    width = 524;  // the 150 % frame
    height = 303;
    frameId = IDB_FRAME_131_150;
  }
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"MinimalBitmap";
  RegisterClassW(&wc);
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"Minimal", WS_POPUP, x, y, width,
                              height, nullptr, nullptr, instance, nullptr);
  if (hwnd == nullptr) {
    return 1;
  }
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
