// lexidrop-e2e-probe.exe: the end-to-end tests' hands inside Wine. Each call
// does one thing and prints its findings, one fact per line, for the Python
// harness to read. Registry names are plain arguments; value data and window
// titles travel as hex, so every byte arrives exactly as meant. Everything
// goes through the wide functions: a string value's data is its UTF-16 as
// stored, and names and titles are carried text (UTF-8), whatever the code
// page.
//
//   put PATH NAME TYPE HEX...  create the key PATH below HKCU if needed and
//                              store the bytes HEX ("" for none) as NAME, for
//                              each group of NAME TYPE HEX
//   delete-key PATH            remove PATH and everything below it
//   delete-value PATH NAME
//   dump PATH                  PATH and every key below it:
//                                K <path as hex>
//                                V <name as hex> <type> <data as hex>
//                              exit code 3 when PATH does not exist
//   window HWND                what Windows knows of a window handle
//   find TITLEHEX              the top-level window with that exact title
//   at X Y                     the top-level window that Windows' z-order puts
//                              at that screen point
//   send HWND NAME             SendMessage of the registered message NAME,
//                              wParam 0, lParam 0; prints its answer
//   close HWND                 posts WM_CLOSE
//   cancel-mode HWND           posts WM_CANCELMODE, as the system sends it
//                              when something takes the mouse away
//   screen                     the primary screen's size and depth
//   text X Y TEXTHEX           a topmost popup at X, Y that shows the UTF-8
//                              text TEXTHEX as a tooltip does, drawn with the
//                              wide functions: Arial 8 pt, black on pale
//                              yellow at 4, 2, the window the text plus 8 by 4,
//                              a dotted frame; prints "ready HWND W H"
//   controls TITLEHEX          every top-level window whose title begins with
//                              TITLEHEX, front to back, each with the
//                              controls inside it, as the user sees them:
//                                W <hwnd> <title> <left> <top> <right> <bottom>
//                                  <visible>
//                                C <hwnd> <class> <text> <left> <top> <right>
//                                  <bottom> <visible> <enabled> <checked>
//                              texts as hex, rectangles on
//                              the screen; checked is BM_GETCHECK of a button
//   popup X Y W H RRGGBB TITLEHEX [normal]
//                              a popup window filled with one colour, topmost
//                              unless "normal" is given;
//                              prints "ready HWND", then "down X Y", "move X Y"
//                              (with the left button held) and "up X Y" for the
//                              left button, and "closed" at the end
//   hold PATH SECONDS          maps the file PATH into memory, as a virus
//                              scanner may, for SECONDS; prints "held" once
//                              it does (Windows then refuses to truncate it)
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

#include "text/win32/WideText.h"

namespace {

using lexidrop::CarriedFromWide;
using lexidrop::WideFromCarried;

constexpr DWORD kSendTimeoutMs = 10000;

class Key {
 public:
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (key_ != nullptr) {
      RegCloseKey(key_);
    }
  }
  HKEY* Out() { return &key_; }
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

class Brush {
 public:
  explicit Brush(COLORREF colour) : brush_(CreateSolidBrush(colour)) {}
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;
  ~Brush() { DeleteObject(brush_); }
  HBRUSH Get() const { return brush_; }

 private:
  HBRUSH brush_;
};

std::string Hex(const BYTE* data, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    text += kDigits[data[i] >> 4];
    text += kDigits[data[i] & 0x0F];
  }
  return text;
}

std::string Hex(const std::string& text) {
  return Hex(reinterpret_cast<const BYTE*>(text.data()), text.size());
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
  Key key;
  LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, WideFromCarried(path).c_str(), 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, key.Out(), nullptr);
  for (int i = 0; i < count / 3 && rc == ERROR_SUCCESS; ++i) {
    // The registry may count a string's NUL that the caller "forgot" when
    // the unit after the data is one; non-NUL bytes there keep the size
    // exact.
    std::vector<BYTE> buffer(data[i].begin(), data[i].end());
    buffer.insert(buffer.end(), {0x01, 0x01});
    rc = RegSetValueExW(key.Get(), WideFromCarried(values[3 * i]).c_str(), 0,
                        Number(values[3 * i + 1]), buffer.data(),
                        static_cast<DWORD>(data[i].size()));
  }
  std::printf("rc %ld\n", static_cast<long>(rc));
  return rc == ERROR_SUCCESS ? 0 : 1;
}

int DeleteKey(const char* path) {
  const std::wstring widePath = WideFromCarried(path);
  const LONG rc = RegDeleteTreeW(HKEY_CURRENT_USER, widePath.c_str());
  if (rc == ERROR_SUCCESS) {
    RegDeleteKeyW(HKEY_CURRENT_USER, widePath.c_str());
  }
  std::printf("rc %ld\n", static_cast<long>(rc));
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND ? 0 : 1;
}

int DeleteValue(const char* path, const char* name) {
  Key key;
  LONG rc =
      RegOpenKeyExW(HKEY_CURRENT_USER, WideFromCarried(path).c_str(), 0, KEY_ALL_ACCESS, key.Out());
  if (rc == ERROR_SUCCESS) {
    rc = RegDeleteValueW(key.Get(), WideFromCarried(name).c_str());
  }
  std::printf("rc %ld\n", static_cast<long>(rc));
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND ? 0 : 1;
}

// Prints "<type> <data as hex>" for one value exactly as it is stored.
void PrintStoredValue(HKEY key, const std::wstring& name) {
  DWORD type = REG_NONE;
  DWORD size = 0;
  RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
  std::vector<BYTE> data(size + 2);
  DWORD room = size + 2;
  RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &room);
  std::printf("%lu %s\n", static_cast<unsigned long>(type), Hex(data.data(), size).c_str());
}

void DumpKey(HKEY parent, const std::wstring& path) {
  Key key;
  if (RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS) {
    return;
  }
  std::printf("K %s\n", Hex(CarriedFromWide(path)).c_str());
  DWORD subkeys = 0, longestSubkey = 0, values = 0, longestName = 0;
  RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subkeys, &longestSubkey, nullptr, &values,
                   &longestName, nullptr, nullptr, nullptr);
  std::vector<wchar_t> name(longestName + longestSubkey + 2);
  for (DWORD i = 0; i < values; ++i) {
    DWORD nameSize = static_cast<DWORD>(name.size());
    if (RegEnumValueW(key.Get(), i, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      continue;
    }
    const std::wstring valueName(name.data(), nameSize);
    std::printf("V %s ", Hex(CarriedFromWide(valueName)).c_str());
    PrintStoredValue(key.Get(), valueName);
  }
  std::vector<std::wstring> children;
  for (DWORD i = 0; i < subkeys; ++i) {
    DWORD nameSize = static_cast<DWORD>(name.size());
    if (RegEnumKeyExW(key.Get(), i, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr) ==
        ERROR_SUCCESS) {
      children.emplace_back(name.data(), nameSize);
    }
  }
  for (const std::wstring& child : children) {
    DumpKey(parent, path + L"\\" + child);
  }
}

int Dump(const char* path) {
  Key key;
  const std::wstring widePath = WideFromCarried(path);
  if (RegOpenKeyExW(HKEY_CURRENT_USER, widePath.c_str(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS) {
    return 3;
  }
  DumpKey(HKEY_CURRENT_USER, widePath);
  return 0;
}

int Window(HWND window) {
  if (!IsWindow(window)) {
    std::printf("window 0\n");
    return 0;
  }
  wchar_t title[512] = {};
  const int titleLength = GetWindowTextW(window, title, 512);
  wchar_t className[256] = {};
  const int classLength = GetClassNameW(window, className, 256);
  RECT rect = {};
  GetWindowRect(window, &rect);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  std::printf("window 1\n");
  std::printf("title %s\n", Hex(CarriedFromWide(std::wstring_view(title, titleLength))).c_str());
  std::printf("class %s\n",
              Hex(CarriedFromWide(std::wstring_view(className, classLength))).c_str());
  std::printf("rect %ld %ld %ld %ld\n", static_cast<long>(rect.left), static_cast<long>(rect.top),
              static_cast<long>(rect.right), static_cast<long>(rect.bottom));
  std::printf("style 0x%08lx\n", static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)));
  std::printf("exstyle 0x%08lx\n", static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
  std::printf("unicode %d\n", IsWindowUnicode(window) ? 1 : 0);
  std::printf("visible %d\n", IsWindowVisible(window) ? 1 : 0);
  std::printf("pid %lu\n", static_cast<unsigned long>(pid));
  return 0;
}

int Find(const char* titleHex) {
  std::string title;
  if (!FromHex(titleHex, &title)) {
    return 2;
  }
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
  const UINT message = RegisterWindowMessageW(WideFromCarried(name).c_str());
  DWORD_PTR answer = 0;
  SetLastError(ERROR_SUCCESS);
  if (SendMessageTimeoutW(window, message, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &answer) == 0) {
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
  HDC screen = GetDC(nullptr);
  std::printf("screen %d %d %d\n", GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES),
              GetDeviceCaps(screen, BITSPIXEL));
  ReleaseDC(nullptr, screen);
  return 0;
}

std::string HexWide(const std::wstring& text) {
  return Hex(CarriedFromWide(text));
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

void PrintRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  std::printf("%ld %ld %ld %ld", static_cast<long>(rect.left), static_cast<long>(rect.top),
              static_cast<long>(rect.right), static_cast<long>(rect.bottom));
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
  wchar_t className[256] = {};
  const int classLength = GetClassNameW(control, className, 256);
  const std::wstring kind(className, classLength);
  DWORD_PTR checked = 0;
  if (lstrcmpiW(className, L"Button") == 0) {
    SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &checked);
  }
  std::printf("C %lu %s %s ", FromHwnd(control), HexWide(kind).c_str(),
              HexWide(ControlText(control)).c_str());
  PrintRect(control);
  std::printf(" %d %d %lu\n", IsWindowVisible(control) ? 1 : 0, IsWindowEnabled(control) ? 1 : 0,
              static_cast<unsigned long>(checked));
  return TRUE;
}

BOOL CALLBACK PrintIfTitled(HWND window, LPARAM wanted) {
  wchar_t title[512] = {};
  const int length = GetWindowTextW(window, title, 512);
  if (std::wstring(title, length).rfind(*reinterpret_cast<const std::wstring*>(wanted), 0) == 0) {
    std::printf("W %lu %s ", FromHwnd(window), HexWide(std::wstring(title, length)).c_str());
    PrintRect(window);
    std::printf(" %d\n", IsWindowVisible(window) ? 1 : 0);
    EnumChildWindows(window, PrintControl, 0);
  }
  return TRUE;
}

int Controls(const char* titleHex) {
  std::string bytes;
  if (!FromHex(titleHex, &bytes)) {
    return 2;
  }
  const std::wstring title = WideFromCarried(bytes);
  EnumWindows(PrintIfTitled, reinterpret_cast<LPARAM>(&title));
  return 0;
}

bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return RegisterClassW(&windowClass) != 0;
}

void RunUntilClosed() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void PrintPoint(const char* what, LPARAM lParam) {
  std::printf("%s %d %d\n", what, static_cast<short>(LOWORD(lParam)),
              static_cast<short>(HIWORD(lParam)));
  std::fflush(stdout);
}

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      SetCapture(window);
      PrintPoint("down", lParam);
      return 0;
    case WM_MOUSEMOVE:
      if (wParam & MK_LBUTTON) {
        PrintPoint("move", lParam);
      }
      return 0;
    case WM_LBUTTONUP:
      ReleaseCapture();
      PrintPoint("up", lParam);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

int Popup(int count, char** args) {
  std::string title;
  if (!FromHex(args[5], &title)) {
    return 2;
  }
  const DWORD rgb = Number((std::string("0x") + args[4]).c_str());
  Brush background(RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF));
  constexpr wchar_t kClass[] = L"LexidropE2eProbePopup";
  if (!RegisterWindowClass(kClass, PopupProc, background.Get())) {
    return 1;
  }
  const bool topmost = count < 7 || std::strcmp(args[6], "normal") != 0;
  HWND window = CreateWindowExW(
      topmost ? WS_EX_TOPMOST : 0, kClass, WideFromCarried(title).c_str(), WS_POPUP | WS_SYSMENU,
      static_cast<int>(Number(args[0])), static_cast<int>(Number(args[1])),
      static_cast<int>(Number(args[2])), static_cast<int>(Number(args[3])), nullptr, nullptr,
      GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) {
    return 1;
  }
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  std::printf("ready %lu\n", FromHwnd(window));
  std::fflush(stdout);
  RunUntilClosed();
  std::printf("closed\n");
  return 0;
}

// The reference text window: what a tooltip must look like.
std::wstring referenceText;
constexpr COLORREF kPaleYellow = RGB(255, 255, 225);

HFONT ReferenceFont(HDC dc) {
  LOGFONTW font = {};
  font.lfHeight = -(8 * GetDeviceCaps(dc, LOGPIXELSY) / 72);
  font.lfCharSet = DEFAULT_CHARSET;
  std::wcscpy(font.lfFaceName, L"Arial");
  return CreateFontIndirectW(&font);
}

LRESULT CALLBACK TextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    SetBkColor(dc, kPaleYellow);
    SetTextColor(dc, RGB(0, 0, 0));
    HFONT font = ReferenceFont(dc);
    HGDIOBJ old = SelectObject(dc, font);
    TextOutW(dc, 4, 2, referenceText.c_str(), static_cast<int>(referenceText.size()));
    RECT client;
    GetClientRect(window, &client);
    DrawFocusRect(dc, &client);
    SelectObject(dc, old);
    DeleteObject(font);
    EndPaint(window, &paint);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int Text(char** args) {
  std::string text;
  if (!FromHex(args[2], &text)) {
    return 2;
  }
  referenceText = WideFromCarried(text);
  HDC screen = CreateCompatibleDC(nullptr);
  HFONT font = ReferenceFont(screen);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE extent = {};
  GetTextExtentPoint32W(screen, referenceText.c_str(), static_cast<int>(referenceText.size()),
                        &extent);
  SelectObject(screen, old);
  DeleteObject(font);
  DeleteDC(screen);

  Brush background(kPaleYellow);
  constexpr wchar_t kClass[] = L"LexidropE2eProbeText";
  if (!RegisterWindowClass(kClass, TextProc, background.Get())) {
    return 1;
  }
  const int width = extent.cx + 8;
  const int height = extent.cy + 4;
  HWND window =
      CreateWindowExW(WS_EX_TOPMOST, kClass, L"LexidropE2eText", WS_POPUP,
                      static_cast<int>(Number(args[0])), static_cast<int>(Number(args[1])), width,
                      height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) {
    return 1;
  }
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  std::printf("ready %lu %d %d\n", FromHwnd(window), width, height);
  std::fflush(stdout);
  RunUntilClosed();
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

}  // namespace

int main(int, char**) {
  // Plain "\n" line ends for the harness, not the console's CRLF.
  _setmode(_fileno(stdout), _O_BINARY);
  // The arguments as carried text, from the wide command line: the single-byte
  // one has lost whatever the code page cannot hold.
  int argc = 0;
  wchar_t** wideArgs = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> carriedArgs;
  for (int i = 0; i < argc; ++i) {
    carriedArgs.push_back(CarriedFromWide(wideArgs[i]));
  }
  LocalFree(wideArgs);
  std::vector<char*> carriedArgv;
  for (std::string& arg : carriedArgs) {
    carriedArgv.push_back(&arg[0]);
  }
  char** argv = carriedArgv.data();
  const std::string command = argc > 1 ? argv[1] : "";
  const int count = argc - 2;
  char** args = argv + 2;
  if (command == "put" && count >= 1 && (count - 1) % 3 == 0) {
    return Put(args[0], count - 1, args + 1);
  }
  if (command == "delete-key" && count == 1) {
    return DeleteKey(args[0]);
  }
  if (command == "delete-value" && count == 2) {
    return DeleteValue(args[0], args[1]);
  }
  if (command == "dump" && count == 1) {
    return Dump(args[0]);
  }
  if (command == "window" && count == 1) {
    return Window(ToHwnd(args[0]));
  }
  if (command == "find" && count == 1) {
    return Find(args[0]);
  }
  if (command == "at" && count == 2) {
    return At(args[0], args[1]);
  }
  if (command == "send" && count == 2) {
    return Send(ToHwnd(args[0]), args[1]);
  }
  if (command == "close" && count == 1) {
    return Post(ToHwnd(args[0]), WM_CLOSE);
  }
  if (command == "cancel-mode" && count == 1) {
    return Post(ToHwnd(args[0]), WM_CANCELMODE);
  }
  if (command == "screen" && count == 0) {
    return Screen();
  }
  if (command == "text" && count == 3) {
    return Text(args);
  }
  if (command == "controls" && count == 1) {
    return Controls(args[0]);
  }
  if (command == "hold" && count == 2) {
    return Hold(args[0], args[1]);
  }
  if (command == "popup" && (count == 6 || count == 7)) {
    return Popup(count, args);
  }
  std::fprintf(stderr, "usage: see the comment at the top of Probe.cpp\n");
  return 2;
}
