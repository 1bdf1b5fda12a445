#include "benchmarks/win32/HandleCensus.h"

#include <windows.h>

namespace lexidrop::bench {
namespace {

// Wine keeps a process's GDI objects in one table: a handle's low word is
// its slot, the high word the slot's generation, and a freed slot is handed
// out again (with the next generation) before the table grows. A handle
// whose high word is 0 stands for whatever the slot holds now, as 16-bit
// code got them; GetObjectType of the bare slot number thus tells whether
// the slot is taken. Counting the taken slots counts the objects, whatever
// made them.
long GdiTableCensus() {
  long taken = 0;
  for (UINT_PTR slot = 1; slot <= 0xFFFF; ++slot) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0) {
      ++taken;
    }
  }
  return taken;
}

// Wine's USER handles (windows, menus, icons, hooks) share one table for
// the whole session: low words 0x20, 0x22, ..., the high word a generation
// that 0 matches as above. The only USER objects the start screen makes are
// windows (its icon and cursors are the shared, never-freed ones LoadIconA
// and LoadCursorA return); IsWindow finds every one, hidden, owned, child
// or message-only, and its thread says which are this process's.
long UserTableCensus() {
  const DWORD self = GetCurrentProcessId();
  long windows = 0;
  for (UINT_PTR slot = 0x20; slot <= 0xFFFE; slot += 2) {
    HWND window = reinterpret_cast<HWND>(slot);
    DWORD process = 0;
    if (IsWindow(window) && GetWindowThreadProcessId(window, &process) != 0 && process == self) {
      ++windows;
    }
  }
  return windows;
}

}  // namespace

HandleCounts CountHandles() {
  HandleCounts counts;
  counts.gdi = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
  counts.user = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
  // A process always holds some GDI objects (the stock ones at least): a 0
  // means the platform does not count.
  if (counts.gdi == 0) {
    counts.gdi = GdiTableCensus();
    counts.user = UserTableCensus();
  }
  return counts;
}

}  // namespace lexidrop::bench
