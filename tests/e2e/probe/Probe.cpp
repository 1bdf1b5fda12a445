// lexidrop-e2e-probe.exe: the end-to-end tests' hands inside Wine. Each call
// does one thing and prints its findings, one fact per line, for the Python
// harness to read. Names, titles and texts are plain arguments; value data
// travels as hex, and so does every text printed, so every byte arrives
// exactly as meant. Everything
// goes through the wide functions: a string value's data is its UTF-16 as
// stored, and names and titles are carried text (UTF-8), whatever the code
// page. Rectangles are on the screen: left top right bottom.
//
//   put PATH NAME TYPE HEX...  store each NAME TYPE HEX ("" for no bytes) in
//                              the key PATH below HKCU, made if need be
//   delete-key PATH            remove PATH and everything below it
//   delete-value PATH NAME
//   dump PATH                  "K <path>" for PATH and every key below it,
//                              each followed by "V <name> <type> <data>";
//                              exit code 3 when PATH does not exist
//   window HWND                what Windows knows of a window handle
//   find TITLE                 the top-level window with that exact title
//   at X Y                     the top-level window at that screen point
//   send HWND NAME             SendMessage of the registered message NAME
//                              (wParam and lParam 0); prints its answer
//   close HWND                 posts WM_CLOSE
//   cancel-mode HWND           posts WM_CANCELMODE, as the system does when
//                              something takes the mouse away
//   screen                     the primary screen's size and depth
//   text X Y TEXT              a topmost popup that shows the text as a
//                              tooltip does: Arial 8 pt, black on pale yellow
//                              at 4, 2, the window the text plus 8 by 4, a
//                              dotted frame; prints "ready HWND W H"
//   controls TITLE             every top-level window whose title begins so,
//                              front to back, with the controls inside it:
//                                W <hwnd> <title> <rect> <visible>
//                                C <hwnd> <class> <text> <rect> <visible>
//                                  <enabled> <checked (BM_GETCHECK)>
//   popup X Y W H RRGGBB TITLE [normal]
//                              a popup filled with one colour, topmost unless
//                              "normal"; prints "ready HWND", then "down X Y",
//                              "move X Y" (the left button held) and "up X Y",
//                              and "closed" at the end
//   hold PATH SECONDS          maps the file into memory for SECONDS, as a
//                              virus scanner may (Windows then refuses to
//                              truncate it); prints "held" once it does
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/support/win32/RawRegistry.h"
#include "tests/support/win32/WindowFacts.h"
#include "text/win32/WideText.h"
#include "window/win32/Owners.h"
#include "window/win32/Window.h"

namespace lexidrop {
namespace {

using testing::ClassName;
using testing::OpenKey;
using testing::WindowText;

constexpr DWORD kSendTimeoutMs = 10000;

std::string Hex(const void* data, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    const unsigned byte = static_cast<const unsigned char*>(data)[i];
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::string Hex(const std::string& text) {
  return Hex(text.data(), text.size());
}

std::string HexWide(std::wstring_view text) {
  return Hex(CarriedFromWide(text));
}

bool FromHex(const char* text, std::string* bytes) {
  const size_t length = std::strlen(text);
  if (length % 2 != 0) {
    return false;
  }
  bytes->clear();
  for (size_t i = 0; i < length; i += 2) {
    char pair[3] = {text[i], text[i + 1], 0};
    char* end = nullptr;
    const unsigned long value = std::strtoul(pair, &end, 16);
    if (end != pair + 2) {
      return false;
    }
    bytes->push_back(static_cast<char>(value));
  }
  return true;
}

DWORD Number(const char* text) {
  return static_cast<DWORD>(std::strtoul(text, nullptr, 0));
}

HWND ToHwnd(const char* text) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(Number(text)));
}

unsigned long FromHwnd(HWND window) {
  return static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window));
}

// Exit code 0 for success, or for what was to go and was not there.
int PrintRc(LONG rc, bool missingIsGone = true) {
  std::printf("rc %ld\n", static_cast<long>(rc));
  return rc == ERROR_SUCCESS || (missingIsGone && rc == ERROR_FILE_NOT_FOUND) ? 0 : 1;
}

// Values come in threes: name, type, data. All are checked before the
// first one is stored.
int Put(const char* path, int count, char** values) {
  std::vector<std::string> data(count / 3);
  for (int i = 0; i < count / 3; ++i) {
    if (!FromHex(values[3 * i + 2], &data[i])) {
      std::fprintf(stderr, "bad hex data for %s\n", values[3 * i]);
      return 2;
    }
  }
  const OpenKey key(path, KEY_ALL_ACCESS, true);
  LONG rc = key.rc();
  for (int i = 0; i < count / 3 && rc == ERROR_SUCCESS; ++i) {
    rc = testing::StoreRaw(key.get(), values[3 * i], Number(values[3 * i + 1]), data[i].data(),
                           static_cast<DWORD>(data[i].size()));
  }
  return PrintRc(rc, false);
}

int DeleteValue(const char* path, const char* name) {
  const OpenKey key(path, KEY_ALL_ACCESS);
  return PrintRc(key.get() != nullptr ? RegDeleteValueW(key.get(), WideFromCarried(name).c_str())
                                      : key.rc());
}

// `path` and every key below it, as "K <path>" and "V <name> <type> <data>".
void DumpKey(const std::string& path) {
  const OpenKey key(path, KEY_READ);
  if (key.get() == nullptr) {
    return;
  }
  std::printf("K %s\n", Hex(path).c_str());
  DWORD subkeys = 0, longestSubkey = 0, values = 0, longestName = 0;
  RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, &longestSubkey, nullptr, &values,
                   &longestName, nullptr, nullptr, nullptr);
  std::vector<wchar_t> name(longestName + longestSubkey + 2);
  for (DWORD i = 0; i < values; ++i) {
    DWORD nameSize = static_cast<DWORD>(name.size());
    if (RegEnumValueW(key.get(), i, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr) ==
        ERROR_SUCCESS) {
      const std::wstring valueName(name.data(), nameSize);
      const testing::RawValue value = testing::ReadRaw(key.get(), valueName);
      std::printf("V %s %lu %s\n", HexWide(valueName).c_str(),
                  static_cast<unsigned long>(value.type),
                  Hex(value.data.data(), value.data.size()).c_str());
    }
  }
  std::vector<std::string> children;
  for (DWORD i = 0; i < subkeys; ++i) {
    DWORD nameSize = static_cast<DWORD>(name.size());
    if (RegEnumKeyExW(key.get(), i, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr) ==
        ERROR_SUCCESS) {
      children.push_back(path + "\\" + CarriedFromWide(std::wstring_view(name.data(), nameSize)));
    }
  }
  for (const std::string& child : children) {
    DumpKey(child);
  }
}

// Exit code 3 when `path` does not exist.
int Dump(const char* path) {
  if (OpenKey(path, KEY_READ).get() == nullptr) {
    return 3;
  }
  DumpKey(path);
  return 0;
}

void PrintRect(HWND window) {
  const RECT rect = testing::WindowRect(window);
  std::printf("%ld %ld %ld %ld", static_cast<long>(rect.left), static_cast<long>(rect.top),
              static_cast<long>(rect.right), static_cast<long>(rect.bottom));
}

int DescribeWindow(HWND window) {
  if (!IsWindow(window)) {
    std::printf("window 0\n");
    return 0;
  }
  std::printf("window 1\ntitle %s\nrect ", Hex(WindowText(window)).c_str());
  PrintRect(window);
  std::printf("\nstyle 0x%08lx\nexstyle 0x%08lx\nvisible %d\n",
              static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
              static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)),
              IsWindowVisible(window) ? 1 : 0);
  return 0;
}

int Find(const char* title) {
  std::printf("hwnd %lu\n", FromHwnd(FindWindowW(nullptr, WideFromCarried(title).c_str())));
  return 0;
}

int At(const char* x, const char* y) {
  POINT point = {static_cast<LONG>(Number(x)), static_cast<LONG>(Number(y))};
  HWND window = WindowFromPoint(point);
  std::printf("hwnd %lu\n", FromHwnd(window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr));
  return 0;
}

int Send(HWND window, const char* name) {
  DWORD_PTR answer = 0;
  SetLastError(ERROR_SUCCESS);
  if (SendMessageTimeoutW(window, Window::RegisterMessage(name), 0, 0, SMTO_NORMAL, kSendTimeoutMs,
                          &answer) == 0) {
    std::printf("failed %lu\n", static_cast<unsigned long>(GetLastError()));
    return 0;
  }
  std::printf("answer %lu\n", static_cast<unsigned long>(answer));
  return 0;
}

int Post(HWND window, UINT message) {
  std::printf("posted %d\n", PostMessageW(window, message, 0, 0) ? 1 : 0);
  return 0;
}

int Screen() {
  const ScreenDc screen;
  std::printf("screen %d %d %d\n", GetDeviceCaps(screen.get(), HORZRES),
              GetDeviceCaps(screen.get(), VERTRES), GetDeviceCaps(screen.get(), BITSPIXEL));
  return 0;
}

// Asked of the control's own thread: another process's edit control keeps
// its text where only WM_GETTEXT finds it.
std::wstring ControlText(HWND control) {
  DWORD_PTR length = 0;
  SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &length);
  std::vector<wchar_t> text(length + 1);
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_NORMAL, kSendTimeoutMs, &copied);
  return std::wstring(text.data(), copied < text.size() ? copied : 0);
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
  const std::string kind = ClassName(control);
  DWORD_PTR checked = 0;
  if (_stricmp(kind.c_str(), "Button") == 0) {
    SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &checked);
  }
  std::printf("C %lu %s %s ", FromHwnd(control), Hex(kind).c_str(),
              HexWide(ControlText(control)).c_str());
  PrintRect(control);
  std::printf(" %d %d %lu\n", IsWindowVisible(control) ? 1 : 0, IsWindowEnabled(control) ? 1 : 0,
              static_cast<unsigned long>(checked));
  return TRUE;
}

BOOL CALLBACK PrintIfTitled(HWND window, LPARAM wanted) {
  const std::string title = WindowText(window);
  if (title.rfind(*reinterpret_cast<const std::string*>(wanted), 0) == 0) {
    std::printf("W %lu %s ", FromHwnd(window), Hex(title).c_str());
    PrintRect(window);
    std::printf(" %d\n", IsWindowVisible(window) ? 1 : 0);
    EnumChildWindows(window, PrintControl, 0);
  }
  return TRUE;
}

int Controls(const std::string& title) {
  EnumWindows(PrintIfTitled, reinterpret_cast<LPARAM>(&title));
  return 0;
}

// A window of the probe's own: its end ends the probe's message loop.
class ProbeWindow : public Window {
 public:
  bool Make(DWORD exStyle, COLORREF background, const std::string& title, DWORD style, int x, int y,
            int width, int height) {
    const std::string cls =
        RegisterClassFor(0, LoadCursorW(nullptr, IDC_ARROW), ClassBrush(background), nullptr);
    return CreateEx(exStyle, cls.c_str(), title.c_str(), style, x, y, width, height, nullptr,
                    nullptr);
  }

  // Handles messages until the window is gone.
  static void RunUntilClosed() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

 protected:
  void OnFinalMessage() override { PostQuitMessage(0); }
};

// The plain test window: prints where the left button went down, moved
// while held and came up, in client coordinates.
class Popup : public ProbeWindow {
 protected:
  std::intptr_t DefaultProcessing(Message& m) override {
    const bool held = m.id == WM_MOUSEMOVE && (m.wParam & MK_LBUTTON) != 0;
    if (m.id == WM_LBUTTONDOWN) {
      SetCapture(Handle());
    } else if (m.id == WM_LBUTTONUP) {
      ReleaseCapture();
    } else if (!held) {
      return ProbeWindow::DefaultProcessing(m);
    }
    std::printf("%s %d %d\n",
                held                   ? "move"
                : m.id == WM_LBUTTONUP ? "up"
                                       : "down",
                static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    std::fflush(stdout);
    return 0;
  }
};

int MakePopup(int count, char** args) {
  const DWORD rgb = Number((std::string("0x") + args[4]).c_str());
  const bool topmost = count < 7 || std::strcmp(args[6], "normal") != 0;
  Final<Popup> window;
  if (!window.Make(topmost ? WS_EX_TOPMOST : 0, RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF),
                   args[5], WS_POPUP | WS_SYSMENU, static_cast<int>(Number(args[0])),
                   static_cast<int>(Number(args[1])), static_cast<int>(Number(args[2])),
                   static_cast<int>(Number(args[3])))) {
    return 1;
  }
  ShowWindow(window.Handle(), SW_SHOW);
  UpdateWindow(window.Handle());
  std::printf("ready %lu\n", FromHwnd(window.Handle()));
  std::fflush(stdout);
  ProbeWindow::RunUntilClosed();
  std::printf("closed\n");
  return 0;
}

// The reference text window: what a tooltip must look like.
constexpr COLORREF kPaleYellow = RGB(255, 255, 225);

GdiObject<HFONT> ReferenceFont(HDC dc) {
  LOGFONTW font = {};
  font.lfHeight = -(8 * GetDeviceCaps(dc, LOGPIXELSY) / 72);
  font.lfCharSet = DEFAULT_CHARSET;
  std::wcscpy(font.lfFaceName, L"Arial");
  return GdiObject<HFONT>(CreateFontIndirectW(&font));
}

class TextWindow : public ProbeWindow {
 public:
  std::wstring text;

 protected:
  std::intptr_t DefaultProcessing(Message& m) override {
    if (m.id != WM_PAINT) {
      return ProbeWindow::DefaultProcessing(m);
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    SetBkColor(dc, kPaleYellow);
    SetTextColor(dc, RGB(0, 0, 0));
    {
      const GdiObject<HFONT> font = ReferenceFont(dc);
      const Selection selected(dc, font.get());
      TextOutW(dc, 4, 2, text.c_str(), static_cast<int>(text.size()));
      RECT client;
      GetClientRect(Handle(), &client);
      DrawFocusRect(dc, &client);
    }
    EndPaint(Handle(), &paint);
    return 0;
  }
};

int MakeText(char** args) {
  Final<TextWindow> window;
  window.text = WideFromCarried(args[2]);
  SIZE extent = {};
  {
    const MemoryDc screen(nullptr);
    const GdiObject<HFONT> font = ReferenceFont(screen.get());
    const Selection selected(screen.get(), font.get());
    GetTextExtentPoint32W(screen.get(), window.text.c_str(), static_cast<int>(window.text.size()),
                          &extent);
  }
  const int width = extent.cx + 8;
  const int height = extent.cy + 4;
  if (!window.Make(WS_EX_TOPMOST, kPaleYellow, "LexidropE2eText", WS_POPUP,
                   static_cast<int>(Number(args[0])), static_cast<int>(Number(args[1])), width,
                   height)) {
    return 1;
  }
  ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
  UpdateWindow(window.Handle());
  std::printf("ready %lu %d %d\n", FromHwnd(window.Handle()), width, height);
  std::fflush(stdout);
  ProbeWindow::RunUntilClosed();
  return 0;
}

int Hold(const char* path, const char* seconds) {
  const HANDLE file = CreateFileW(WideFromCarried(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr || MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) == nullptr) {
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  // The process's end lets go of all of it.
  Sleep(static_cast<DWORD>(std::atoi(seconds)) * 1000);
  return 0;
}

// A command, the counts of arguments it takes, and what it does with them.
struct Command {
  const char* name;
  int fewest;
  int most;
  int (*run)(int count, char** args);
};

const Command kCommands[] = {
    {"put", 1, 1 << 20,
     [](int n, char** a) { return (n - 1) % 3 == 0 ? Put(a[0], n - 1, a + 1) : 2; }},
    {"delete-key", 1, 1, [](int, char** a) { return PrintRc(testing::DeleteTree(a[0])); }},
    {"delete-value", 2, 2, [](int, char** a) { return DeleteValue(a[0], a[1]); }},
    {"dump", 1, 1, [](int, char** a) { return Dump(a[0]); }},
    {"window", 1, 1, [](int, char** a) { return DescribeWindow(ToHwnd(a[0])); }},
    {"find", 1, 1, [](int, char** a) { return Find(a[0]); }},
    {"at", 2, 2, [](int, char** a) { return At(a[0], a[1]); }},
    {"send", 2, 2, [](int, char** a) { return Send(ToHwnd(a[0]), a[1]); }},
    {"close", 1, 1, [](int, char** a) { return Post(ToHwnd(a[0]), WM_CLOSE); }},
    {"cancel-mode", 1, 1, [](int, char** a) { return Post(ToHwnd(a[0]), WM_CANCELMODE); }},
    {"screen", 0, 0, [](int, char**) { return Screen(); }},
    {"text", 3, 3, [](int, char** a) { return MakeText(a); }},
    {"controls", 1, 1, [](int, char** a) { return Controls(a[0]); }},
    {"hold", 2, 2, [](int, char** a) { return Hold(a[0], a[1]); }},
    {"popup", 6, 7, MakePopup},
};

}  // namespace
}  // namespace lexidrop

int main(int, char**) {
  // Plain "\n" line ends for the harness, not the console's CRLF.
  _setmode(_fileno(stdout), _O_BINARY);
  // The arguments as carried text, from the wide command line: the single-byte
  // one has lost whatever the code page cannot hold.
  int argc = 0;
  wchar_t** wideArgs = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> carriedArgs;
  for (int i = 0; i < argc; ++i) {
    carriedArgs.push_back(lexidrop::CarriedFromWide(wideArgs[i]));
  }
  LocalFree(wideArgs);
  std::vector<char*> args;
  for (std::string& arg : carriedArgs) {
    args.push_back(&arg[0]);
  }
  const int count = argc - 2;
  for (const lexidrop::Command& command : lexidrop::kCommands) {
    if (argc > 1 && carriedArgs[1] == command.name && count >= command.fewest &&
        count <= command.most) {
      return command.run(count, args.data() + 2);
    }
  }
  std::fprintf(stderr, "usage: see the comment at the top of Probe.cpp\n");
  return 2;
}
