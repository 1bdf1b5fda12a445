// How many GDI and USER objects this process holds, on Windows and under
// Wine alike, for the soak that looks for leaks.
#pragma once

namespace lexidrop::bench {

struct HandleCounts {
  long gdi = 0;   // device contexts, bitmaps, brushes, pens, fonts, regions, palettes
  long user = 0;  // windows of this process (see the source for the rest)
};

// GetGuiResources where the platform keeps the counts. Wine answers 0 there,
// so there the handle tables are read slot by slot instead: exact, and a
// second or two for the whole USER table.
HandleCounts CountHandles();

}  // namespace lexidrop::bench
