#include "controls/win32/TooltipWindow.h"

#include <cwchar>

#include "text/win32/WideText.h"

namespace lexidrop {
namespace {

constexpr int kPointSize = 8;

// The tooltips' class: every tooltip of the process shares it and its one
// brush, however often they are armed.
std::string TooltipClass() {
  return Window::RegisterClassFor(0, LoadCursorW(nullptr, IDC_ARROW),
                                  Window::ClassBrush(kTooltipBackground), nullptr);
}

}  // namespace

GdiObject<HFONT> CreateTooltipFont(std::int32_t dpi) {
  LOGFONTW font = {};
  font.lfHeight = -(kPointSize * dpi / 72);
  font.lfCharSet = DEFAULT_CHARSET;
  std::wcscpy(font.lfFaceName, L"Arial");
  return GdiObject<HFONT>(CreateFontIndirectW(&font));
}

std::u16string LoadResourceString(UINT id) {
  // The wide function hands out the table's own UTF-16: the single-byte one
  // would pass the German text through the system's code page, which has no
  // umlauts on a Cyrillic or Japanese system. With no buffer it answers a
  // pointer to the entry itself and its length, so even the longest entry
  // is taken whole.
  const wchar_t* entry = nullptr;
  const int length =
      LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&entry), 0);
  if (length <= 0 || entry == nullptr) {
    return std::u16string();
  }
  return Utf16FromWide(std::wstring_view(entry, static_cast<std::size_t>(length)));
}

const MessageEntry TooltipWindow::kEntries[] = {
    {WM_PAINT, 0, Handler(&TooltipWindow::OnPaint)},
    {WM_TIMER, 0, Handler(&TooltipWindow::OnTimer)},
};

const MessageTable TooltipWindow::kMessageTable = MessageTableOf(Window::kMessageTable, kEntries);

const MessageTable* TooltipWindow::GetMessageTable() const {
  return &kMessageTable;
}

void TooltipWindow::SetText(std::uint32_t id, Window* explained) {
  if (TooltipLogic::SetText(id)) {
    target = explained;
  }
}

std::intptr_t TooltipWindow::OnPaint(Message&) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Handle(), &ps);
  // The background mode stays opaque: the text's background is the class
  // brush's colour, so the two cannot be told apart.
  SetBkColor(dc, kTooltipBackground);
  SetTextColor(dc, RGB(0, 0, 0));
  {
    GdiObject<HFONT> font = CreateTooltipFont(scale.Dpi());
    Selection selected(dc, font.get());
    const Point origin = scale.Layout(kTooltipTextOrigin);
    TextOutW(dc, origin.x, origin.y, WideChars(text), static_cast<int>(text.size()));
    RECT frame = {0, 0, width, height};
    DrawFocusRect(dc, &frame);
  }
  EndPaint(Handle(), &ps);
  return 0;
}

std::intptr_t TooltipWindow::OnTimer(Message& m) {
  TimerExpired(m.wParam);
  return 0;
}

std::u16string TooltipWindow::LoadTooltipText(std::uint32_t id) {
  return LoadResourceString(id);
}

bool TooltipWindow::CreateTooltipWindows() {
  const std::string cls = TooltipClass();
  return hiddenOwner.CreateEx(0, cls.c_str(), kTooltipOwnerTitle, WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr) &&
         CreateEx(WS_EX_TOPMOST, cls.c_str(), kTooltipTitle, WS_POPUP, 100, 100, 100, 100,
                  hiddenOwner.Handle(), nullptr);
}

void TooltipWindow::DestroyTooltipWindows() {
  Destroy();
  hiddenOwner.Destroy();
}

// The logic runs timers only while the windows exist: on no window the
// platform would make a thread timer with an id of its own, which no
// KillTimer here would ever match.
void TooltipWindow::StartTooltipTimer(std::uintptr_t id, std::uint32_t ms) {
  SetTimer(Handle(), id, ms, nullptr);
}

void TooltipWindow::StopTooltipTimer(std::uintptr_t id) {
  KillTimer(Handle(), id);
}

Point TooltipWindow::TargetClientOrigin() {
  POINT origin = {0, 0};
  if (target != nullptr) {
    ClientToScreen(target->Handle(), &origin);
  }
  return Point{origin.x, origin.y};
}

std::int32_t TooltipWindow::TargetWindowHeight() {
  RECT r = {0, 0, 0, 0};
  if (target != nullptr) {
    GetWindowRect(target->Handle(), &r);
  }
  return r.bottom - r.top;
}

Size TooltipWindow::MeasureTooltipText(const std::u16string& line) {
  MemoryDc dc(nullptr);  // compatible with the screen
  GdiObject<HFONT> font = CreateTooltipFont(scale.Dpi());
  Selection selected(dc.get(), font.get());
  SIZE extent = {0, 0};
  GetTextExtentPoint32W(dc.get(), WideChars(line), static_cast<int>(line.size()), &extent);
  return Size{extent.cx, extent.cy};
}

void TooltipWindow::ShowTooltipAt(std::int32_t atX, std::int32_t atY, std::int32_t w,
                                  std::int32_t h) {
  // Shown without taking the activation: an active tooltip would take the
  // keyboard from the window under it (Alt+F4 would close the tooltip, not
  // the program), and its end would hand the activation to whichever window
  // the system picks.
  SetWindowPos(Handle(), HWND_TOP, atX, atY, w, h, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void TooltipWindow::HideTooltipAt(std::int32_t atX, std::int32_t atY, std::int32_t w,
                                  std::int32_t h) {
  SetWindowPos(Handle(), HWND_TOP, atX, atY, w, h, SWP_HIDEWINDOW);
}

}  // namespace lexidrop
