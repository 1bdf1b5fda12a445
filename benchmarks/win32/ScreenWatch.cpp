/*
 * Provides what the screen-watching benchmarks share. It reads a clock from the performance
 * counter, starts and kills the program under test, and grabs one screen rectangle into a 32-bit
 * top-down DIB section. The reference frames are loaded from resources and copied into the same
 * kind of DIB, so a grab and a reference compare pixel for pixel. OutsideTheChoice builds the
 * per-pixel mask that lets a FrameMatcher ignore the gesture buttons and the Ok button.
 * WaitUntilNoFrame polls a grabber and a matcher together. A grabber reuses one buffer, so each
 * Grab overwrites the last capture.
 */
#include "benchmarks/win32/ScreenWatch.h"

#include <cmath>
#include <cstdio>

#include "app/GestureChoice.h"
#include "app/StartCommand.h"
#include "app/StartWindowPlacement.h"
#include "text/win32/WideText.h"

namespace lexidrop::bench {
namespace {

// A 32-bit top-down DIB section of one frame's size.
HBITMAP CreateFrameDib(HDC dc, const Size& size, std::uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.width;
  // A negative height makes row 0 the top row, so pixel y * width + x is row y from the top, as
  // OutsideTheChoice indexes its mask.
  info.bmiHeader.biHeight = -size.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  *bits = dib != nullptr ? static_cast<std::uint32_t*>(pixels) : nullptr;
  return dib;
}

}  // namespace

double NowMs() {
  // The frequency is queried once, on the first call, and reused afterwards.
  static const double ticksPerMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerMs;
}

std::string SiblingPath(const char* name) {
  wchar_t own[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, own, MAX_PATH);
  std::string path = CarriedFromWide(std::wstring_view(own, length));
  std::string::size_type slash = path.find_last_of("\\/");
  // The trailing separator is kept; when there is none, the result is just `name`.
  path.resize(slash == std::string::npos ? 0 : slash + 1);
  return path + name;
}

RECT CentredFrameRect(const DisplayScale& scale) {
  const Point at =
      CenteredStartWindow(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), scale);
  const Size size = StartWindowSize(scale);
  return RECT{at.x, at.y, at.x + size.width, at.y + size.height};
}

bool ChildProcess::Start(const std::string& path, const std::string& arguments) {
  // Starting again first kills any child still held, so at most one process handle is kept.
  Terminate();
  // With no separator, npos + 1 wraps to 0, the folder is empty, and the child inherits the
  // current directory.
  const std::wstring folder = WideFromCarried(path.substr(0, path.find_last_of("\\/") + 1));
  // Quoting keeps a path with spaces as one argument.
  std::wstring commandLine = L"\"" + WideFromCarried(path) + L"\"";
  if (!arguments.empty()) {
    commandLine += L" " + WideFromCarried(arguments);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command line, so a writable buffer is passed rather than a
  // literal.
  if (!CreateProcessW(WideFromCarried(path).c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                      nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
    return false;
  }
  // Only the process handle is needed, for Running and Terminate.
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  return true;
}

bool ChildProcess::Running() const {
  // A zero timeout only polls; WAIT_TIMEOUT means the process has not exited.
  return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

void ChildProcess::Terminate() {
  if (process_ == nullptr) {
    return;
  }
  TerminateProcess(process_, 0);
  // Waits up to 10 s for the process to end before its handle is closed.
  WaitForSingleObject(process_, 10000);
  CloseHandle(process_);
  process_ = nullptr;
}

ScreenGrabber::ScreenGrabber(const RECT& rect)
    : rect_(rect), width_(rect.right - rect.left), height_(rect.bottom - rect.top) {
  screen_ = GetDC(nullptr);
  memory_ = CreateCompatibleDC(screen_);
  dib_ = CreateFrameDib(memory_, Size{width_, height_}, &bits_);
  if (dib_ != nullptr) {
    // The previously selected bitmap is kept so the destructor can deselect the DIB before
    // deleting it.
    previous_ = SelectObject(memory_, dib_);
  }
}

ScreenGrabber::~ScreenGrabber() {
  if (dib_ != nullptr) {
    SelectObject(memory_, previous_);
    DeleteObject(dib_);
  }
  DeleteDC(memory_);
  ReleaseDC(nullptr, screen_);
}

const std::uint32_t* ScreenGrabber::Grab() {
  BitBlt(memory_, 0, 0, width_, height_, screen_, rect_.left, rect_.top, SRCCOPY);
  // Batched GDI work must finish before the CPU reads the DIB's bits.
  GdiFlush();
  return bits_;
}

std::vector<std::uint8_t> OutsideTheChoice(const DisplayScale& scale) {
  const Size frame = StartWindowSize(scale);
  std::vector<std::uint8_t> compared(static_cast<std::size_t>(frame.width * frame.height), 1);
  // A box of the 100 % layout, laid out as the start screen lays it out.
  const auto cover = [&](int left, int top, int right, int bottom) {
    // Box edges are scaled from the 100 % layout and clipped to the frame, so a box reaching past
    // the edge stays inside the mask.
    for (int y = scale.Layout(top); y < scale.Layout(bottom) && y < frame.height; ++y) {
      for (int x = scale.Layout(left); x < scale.Layout(right) && x < frame.width; ++x) {
        compared[static_cast<std::size_t>(y * frame.width + x)] = 0;
      }
    }
  };
  // The buttons are 16 high and lie edge to edge from the first one on.
  cover(kGestureButtons[0].x, kGestureButtons[0].y, kFrameWidth, kGestureButtons[0].y + 16);
  // The Ok button's box, at its own position and size.
  cover(kOkButtonAt.x, kOkButtonAt.y, kOkButtonAt.x + kOkButtonSize.width,
        kOkButtonAt.y + kOkButtonSize.height);
  return compared;
}

std::vector<FrameImage> LoadReferenceFrames(const DisplayScale& scale) {
  std::vector<FrameImage> frames;
  const Size size = StartWindowSize(scale);
  HDC screen = GetDC(nullptr);
  HDC source = CreateCompatibleDC(screen);
  HDC target = CreateCompatibleDC(screen);
  std::uint32_t* bits = nullptr;
  HBITMAP dib = CreateFrameDib(target, size, &bits);
  bool ok = dib != nullptr;
  HGDIOBJ previousTarget = ok ? SelectObject(target, dib) : nullptr;
  // Loading stops at the first missing bitmap, and any frames already read are cleared below, so
  // the caller gets either all twelve or none.
  for (int id = kFirstFrame; ok && id <= kLastFrame; ++id) {
    HBITMAP frame = LoadBitmapW(GetModuleHandleW(nullptr),
                                MAKEINTRESOURCEW(scale.BitmapId(static_cast<std::uint32_t>(id))));
    if (frame == nullptr) {
      ok = false;
      break;
    }
    HGDIOBJ previousSource = SelectObject(source, frame);
    BitBlt(target, 0, 0, size.width, size.height, source, 0, 0, SRCCOPY);
    GdiFlush();
    SelectObject(source, previousSource);
    DeleteObject(frame);
    // The pixels are copied out because the same DIB receives the next frame.
    frames.push_back({id, std::vector<std::uint32_t>(bits, bits + size.width * size.height)});
  }
  if (dib != nullptr) {
    SelectObject(target, previousTarget);
    DeleteObject(dib);
  }
  DeleteDC(target);
  DeleteDC(source);
  ReleaseDC(nullptr, screen);
  if (!ok) {
    frames.clear();
  }
  return frames;
}

bool WaitUntilNoFrame(ScreenGrabber& grabber, const FrameMatcher& matcher, double timeoutMs) {
  const double start = NowMs();
  // A do-while grabs at least once, even with a zero timeout, and sleeps 5 ms between grabs.
  do {
    if (matcher.Identify(grabber.Grab()) == 0) {
      return true;
    }
    Sleep(5);
  } while (NowMs() - start < timeoutMs);
  return false;
}

void PrintFigure(const char* name, double value, int decimals, const char* unit) {
  // NaN gets its own branch so it always prints as "nan", whatever printf would make of it.
  if (std::isnan(value)) {
    std::printf("%s: nan %s\n", name, unit);
  } else {
    std::printf("%s: %.*f %s\n", name, decimals, value, unit);
  }
  std::fflush(stdout);
}

}  // namespace lexidrop::bench
