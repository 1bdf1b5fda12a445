// lexidrop-resident.exe: a small, honest stand-in for Lexidrop's resident
// program, which lives outside this repository. It does what the start screen
// relies on, and shows and logs what it sees:
//
//  - While it runs, its window's handle is stored in the settings key as the
//    REG_DWORD hwndPopupbox, and removed again when it ends. It never creates
//    the key: without one it still runs, but nobody can find it.
//  - It answers LDPAPI_MSG_QUERYRUNNING with 1.
//  - On LDPAPI_MSG_CONFIGCHANGE it reads the key again and repaints the
//    gesture it found.
//  - Each event is one line of its log (UTF-8), next to the program, with the
//    values of nMaustaste and bMausshift as they were stored at that moment:
//        START hwnd=0x00020064 cwd=C:\Lexidrop nMaustaste=1 bMausshift=0
//        QUERYRUNNING nMaustaste=1 bMausshift=0
//        CONFIGCHANGE nMaustaste=3 bMausshift=0
//        EXIT nMaustaste=3 bMausshift=0
//    A missing value shows as "-", a value that is not a 4-byte DWORD as
//    "bytes:" and its data in hex. START also names the working folder it
//    was started in.
//  - A second copy started while one runs logs ALREADYRUNNING and ends.
#include <windows.h>

#include <string>

#include "ResidentKey.h"
#include "ResidentLog.h"
#include "settings/Messages.h"
#include "settings/SettingsStore.h"
#include "settings/win32/Win32Messenger.h"
#include "text/win32/WideText.h"
#include "window/win32/Owners.h"

namespace lexidrop::resident {
namespace {

constexpr wchar_t kInstanceMutex[] = L"LexidropResidentStandIn";
constexpr wchar_t kClassName[] = L"LexidropResidentStandIn";
constexpr wchar_t kTitle[] = L"Lexidrop";
// Where the start screen looks for this window: hwndPopupbox.
std::string HandleValueName() {
  return std::string(kWindowHandlePrefix) + kResidentOwnerName;
}
constexpr int kClientWidth = 340;
constexpr int kClientHeight = 64;
constexpr int kScreenMargin = 16;

// What the user reads: the first line says who is running, the second which
// gesture opens the dictionary. Drawn wide, so the umlauts show on every
// system.
constexpr wchar_t kHeadline[] = L"Lexidrop (Platzhalter) ist bereit.";
constexpr wchar_t kGesturePrefix[] = L"W\u00F6rter \u00FCbersetzen mit: ";

// The two values that make the gesture, named as the settings table names
// them.
const char* const kButtonValue = ValueOf(&SettingsRecord::nMaustaste)->name;
const char* const kShiftValue = ValueOf(&SettingsRecord::bMausshift)->name;

std::string ValuesOf(const SettingsKey& key) {
  return std::string(kButtonValue) + "=" + Describe(key.Read(kButtonValue)) + " " + kShiftValue +
         "=" + Describe(key.Read(kShiftValue));
}

// The shared gesture encoding: 2 and 3 name their button, every other number
// means the right one; only exactly 1 counts as "with Shift".
std::wstring GestureText(const SettingsKey& key) {
  const StoredValue button = key.Read(kButtonValue);
  const StoredValue shift = key.Read(kShiftValue);
  const DWORD number =
      button.isDword && (button.number == 2 || button.number == 3) ? button.number : 1;
  std::wstring text = shift.isDword && shift.number == 1 ? L"Umschalt + " : L"";
  if (number == 3) {
    text += L"mittlere Maustaste";
  } else if (number == 2) {
    text += L"Maustaste 2";
  } else {
    text += L"rechte Maustaste";
  }
  return text;
}

// The folder the stand-in was started in, exactly (wide: a folder named in a
// script outside the code page reads as "?" through the single-byte
// function); "-" when there is none to tell.
std::string WorkingFolder() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) {
    return "-";
  }
  std::wstring folder(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, &folder[0]);
  if (length == 0 || length >= needed) {
    return "-";
  }
  folder.resize(length);
  return CarriedFromWide(folder);
}

std::string HandleText(HWND window) {
  // USER32's formatting: the C runtime's printf would bring its whole
  // floating-point formatter along for one hex number.
  wchar_t text[16];
  (void)wsprintfW(text, L"0x%08lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
  return CarriedFromWide(text);
}

DWORD HandleValue(HWND window) {
  return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(window));
}

class Resident {
 public:
  bool Create(HINSTANCE instance);
  // Runs until the window is closed, then withdraws the handle.
  int Run();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Reads the key, logs `event` with what it found and repaints.
  void Refresh(const std::string& event);
  void Announce() const;
  void Withdraw() const;
  void Paint();

  ResidentLog log_;
  HWND window_ = nullptr;
  std::wstring gesture_;
};

bool Resident::Create(HINSTANCE instance) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kClassName;
  if (RegisterClassW(&windowClass) == 0) {
    return false;
  }

  // A small window in the lower right corner of the work area, away from the
  // start screen in the middle.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame = {0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  window_ = CreateWindowExW(0, kClassName, kTitle, style, work.right - width - kScreenMargin,
                            work.bottom - height - kScreenMargin, width, height, nullptr, nullptr,
                            instance, this);
  return window_ != nullptr;
}

int Resident::Run() {
  Announce();
  Refresh("START hwnd=" + HandleText(window_) + " cwd=" + WorkingFolder());
  ShowWindow(window_, SW_SHOWNOACTIVATE);

  MSG message;
  int exitCode = 0;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (message.message == WM_QUIT) {
    exitCode = static_cast<int>(message.wParam);
  }
  Withdraw();
  log_.Append("EXIT " + ValuesOf(SettingsKey()));
  return exitCode;
}

LRESULT CALLBACK Resident::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Resident*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->window_ != window) {
    // Messages before CreateWindowExW has returned our handle.
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->OnMessage(message, wParam, lParam);
}

LRESULT Resident::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  Win32Messenger messenger;
  // Registered numbers are known only at run time and asked for at every use.
  if (message >= 0xC000 && message <= 0xFFFF) {
    if (message == RegisterQueryRunningMessage(messenger)) {
      log_.Append("QUERYRUNNING " + ValuesOf(SettingsKey()));
      return 1;
    }
    if (message == RegisterConfigChangeMessage(messenger)) {
      Refresh("CONFIGCHANGE");
      return 0;
    }
  }
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void Resident::Refresh(const std::string& event) {
  SettingsKey key;
  log_.Append(event + " " + ValuesOf(key));
  gesture_ = GestureText(key);
  InvalidateRect(window_, nullptr, TRUE);
}

void Resident::Announce() const {
  SettingsKey().WriteDword(HandleValueName().c_str(), HandleValue(window_));
}

void Resident::Withdraw() const {
  // Only our own handle: a value that names another window is not ours to
  // remove.
  SettingsKey key;
  const StoredValue stored = key.Read(HandleValueName().c_str());
  if (stored.isDword && stored.number == HandleValue(window_)) {
    key.DeleteValue(HandleValueName().c_str());
  }
}

void Resident::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  RECT client;
  GetClientRect(window_, &client);
  InflateRect(&client, -12, -10);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const std::wstring text = std::wstring(kHeadline) + L"\r\n" + kGesturePrefix + gesture_;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, DT_LEFT | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  EndPaint(window_, &paint);
}

}  // namespace
}  // namespace lexidrop::resident

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  using namespace lexidrop::resident;
  // The mutex lives as long as this copy; a copy that finds it already there
  // is the second one. Should the mutex fail altogether, this copy runs.
  SetLastError(ERROR_SUCCESS);
  HANDLE mutex = CreateMutexW(nullptr, FALSE, kInstanceMutex);
  const bool anotherCopyRuns = mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
  lexidrop::KernelHandle instanceMutex(mutex);
  if (anotherCopyRuns) {
    ResidentLog().Append("ALREADYRUNNING " + ValuesOf(SettingsKey()));
    return 0;
  }
  Resident resident;
  if (!resident.Create(instance)) {
    return 1;
  }
  return resident.Run();
}
