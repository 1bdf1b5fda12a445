// How much the merged scan saves over uniting one-pixel regions, one per
// transparent pixel, as the face's shape used to be built. The reference
// below keeps its region the way the platform does (rectangles in bands,
// equal neighbouring bands merged) and makes a new region for every union,
// as CombineRgn does; both sides run on the same faces in the same run.
//
// Figures:
//   region_scan_speedup            reference / scan, 349 x 202 face all magenta
//   region_scan_speedup_scattered  reference / scan, 1024 x 768 face, 1 % magenta
//   region_scan_all_magenta_us     the scan alone on the first face
//   region_scan_scattered_us       the scan alone on the second
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "Figures.h"
#include "shaped/RegionScan.h"

namespace {

using lexidrop::OptionalRegion;
using lexidrop::PixelRows;
using lexidrop::Rect;
using lexidrop::Region;

// A 32-bit face in the packed layout, bottom row first.
struct Face {
  int width;
  int height;
  std::vector<std::uint8_t> bytes;

  Face(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w * h * 4), 0xC0) {}

  void SetMagenta(int x, int y) {
    std::uint8_t* p = &bytes[static_cast<std::size_t>(((height - 1 - y) * width + x) * 4)];
    p[0] = 255;
    p[1] = 0;
    p[2] = 255;
  }
  bool IsMagenta(int x, int y) const {
    const std::uint8_t* p = &bytes[static_cast<std::size_t>(((height - 1 - y) * width + x) * 4)];
    return p[0] == 255 && p[1] == 0 && p[2] == 255;
  }
  PixelRows Rows() const {
    PixelRows rows;
    rows.bits = bytes.data();
    rows.size = bytes.size();
    rows.stride = static_cast<std::size_t>(width * 4);
    rows.bitDepth = 32;
    rows.width = width;
    rows.rows = height;
    return rows;
  }
};

Face AllMagenta() {
  Face face(349, 202);
  for (int y = 0; y < face.height; ++y) {
    for (int x = 0; x < face.width; ++x) {
      face.SetMagenta(x, y);
    }
  }
  return face;
}

Face Scattered() {
  Face face(1024, 768);
  std::mt19937 rng(1024768);
  std::uniform_int_distribution<int> percent(0, 99);
  for (int y = 0; y < face.height; ++y) {
    for (int x = 0; x < face.width; ++x) {
      if (percent(rng) == 0) {
        face.SetMagenta(x, y);
      }
    }
  }
  return face;
}

// --- The reference: one region union per transparent pixel. ---

using Span = std::pair<std::int32_t, std::int32_t>;

// Appends a band, merging it into the band before when that one ends where
// this one starts and has the same spans.
void AppendBand(std::vector<Rect>& out, std::int32_t top, std::int32_t bottom,
                const std::vector<Span>& spans) {
  if (spans.empty() || top >= bottom) {
    return;
  }
  if (!out.empty() && out.back().bottom == top) {
    std::size_t first = out.size();
    while (first > 0 && out[first - 1].top == out.back().top) {
      --first;
    }
    bool same = out.size() - first == spans.size();
    for (std::size_t i = 0; same && i < spans.size(); ++i) {
      same = out[first + i].left == spans[i].first && out[first + i].right == spans[i].second;
    }
    if (same) {
      for (std::size_t i = first; i < out.size(); ++i) {
        out[i].bottom = bottom;
      }
      return;
    }
  }
  for (const Span& s : spans) {
    out.push_back(Rect{s.first, top, s.second, bottom});
  }
}

// A new region: `region` united with the one-pixel region `pixel`.
std::vector<Rect> Union(const std::vector<Rect>& region, const Rect& pixel) {
  std::vector<Rect> out;
  out.reserve(region.size() + 4);
  std::vector<Span> spans;
  std::vector<Span> merged;
  const std::vector<Span> alone = {{pixel.left, pixel.right}};
  bool placed = false;
  std::size_t i = 0;
  while (i < region.size()) {
    const std::int32_t top = region[i].top;
    const std::int32_t bottom = region[i].bottom;
    spans.clear();
    for (; i < region.size() && region[i].top == top; ++i) {
      spans.emplace_back(region[i].left, region[i].right);
    }
    if (!placed && pixel.top < top) {
      AppendBand(out, pixel.top, pixel.bottom, alone);
      placed = true;
    }
    if (!placed && pixel.top < bottom) {
      merged.clear();
      bool in = false;
      for (const Span& s : spans) {
        if (!in && pixel.right < s.first) {
          merged.push_back(alone[0]);
          in = true;
        }
        if (!in && pixel.left <= s.second) {
          merged.emplace_back(std::min(s.first, pixel.left), std::max(s.second, pixel.right));
          in = true;
          continue;
        }
        if (!merged.empty() && s.first <= merged.back().second) {
          merged.back().second = std::max(merged.back().second, s.second);
        } else {
          merged.push_back(s);
        }
      }
      if (!in) {
        merged.push_back(alone[0]);
      }
      AppendBand(out, top, pixel.top, spans);
      AppendBand(out, pixel.top, pixel.bottom, merged);
      AppendBand(out, pixel.bottom, bottom, spans);
      placed = true;
      continue;
    }
    AppendBand(out, top, bottom, spans);
  }
  if (!placed) {
    AppendBand(out, pixel.top, pixel.bottom, alone);
  }
  return out;
}

// The window rectangle XOR a region inside it.
std::vector<Rect> Invert(const std::vector<Rect>& region, std::int32_t width, std::int32_t height) {
  std::vector<Rect> out;
  std::vector<Span> spans;
  std::int32_t y = 0;
  std::size_t i = 0;
  while (i < region.size()) {
    const std::int32_t top = region[i].top;
    const std::int32_t bottom = region[i].bottom;
    AppendBand(out, y, top, {{0, width}});
    spans.clear();
    std::int32_t x = 0;
    for (; i < region.size() && region[i].top == top; ++i) {
      if (region[i].left > x) {
        spans.emplace_back(x, region[i].left);
      }
      x = region[i].right;
    }
    if (x < width) {
      spans.emplace_back(x, width);
    }
    AppendBand(out, top, bottom, spans);
    y = bottom;
  }
  AppendBand(out, y, height, {{0, width}});
  return out;
}

OptionalRegion PerPixelUnion(const Face& face) {
  std::unique_ptr<std::vector<Rect>> accumulated;
  for (int r = 0; r < face.height; ++r) {
    const int y = face.height - 1 - r;
    for (int x = 0; x < face.width; ++x) {
      if (!face.IsMagenta(x, y)) {
        continue;
      }
      // A temporary one-pixel region, united in and deleted at once.
      auto pixel = std::make_unique<Rect>(Rect{x, y, x + 1, y + 1});
      if (!accumulated) {
        accumulated = std::make_unique<std::vector<Rect>>(1, *pixel);
        continue;
      }
      accumulated = std::make_unique<std::vector<Rect>>(Union(*accumulated, *pixel));
    }
  }
  if (!accumulated) {
    return std::nullopt;
  }
  Region shape;
  shape.rects = Invert(*accumulated, face.width, face.height);
  return shape;
}

// Both sides must give the same pixels, or the ratio means nothing.
void Check(const Face& face, const char* name) {
  const OptionalRegion a = lexidrop::RegionFromPixels(face.Rows(), face.width, face.height);
  const OptionalRegion b = PerPixelUnion(face);
  bool same = a.has_value() == b.has_value();
  for (int y = 0; same && a && y < face.height; ++y) {
    for (int x = 0; same && x < face.width; ++x) {
      same = a->Contains(x, y) == b->Contains(x, y);
    }
  }
  if (!same) {
    std::fprintf(stderr, "%s: the scan and the reference disagree\n", name);
  }
}

const Face& AllMagentaFace() {
  static const Face face = AllMagenta();
  return face;
}

const Face& ScatteredFace() {
  static const Face face = Scattered();
  return face;
}

void BM_ScanAllMagenta(benchmark::State& state) {
  const Face& face = AllMagentaFace();
  for (auto _ : state) {
    benchmark::DoNotOptimize(lexidrop::RegionFromPixels(face.Rows(), face.width, face.height));
  }
}
BENCHMARK(BM_ScanAllMagenta);

void BM_PerPixelAllMagenta(benchmark::State& state) {
  const Face& face = AllMagentaFace();
  for (auto _ : state) {
    benchmark::DoNotOptimize(PerPixelUnion(face));
  }
}
BENCHMARK(BM_PerPixelAllMagenta);

void BM_ScanScattered(benchmark::State& state) {
  const Face& face = ScatteredFace();
  for (auto _ : state) {
    benchmark::DoNotOptimize(lexidrop::RegionFromPixels(face.Rows(), face.width, face.height));
  }
}
BENCHMARK(BM_ScanScattered);

void BM_PerPixelScattered(benchmark::State& state) {
  const Face& face = ScatteredFace();
  for (auto _ : state) {
    benchmark::DoNotOptimize(PerPixelUnion(face));
  }
}
BENCHMARK(BM_PerPixelScattered)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Check(AllMagentaFace(), "all magenta");
  Check(ScatteredFace(), "scattered");
  auto t = lexidrop::bench::RunBenchmarks(argc, argv);
  lexidrop::bench::Figure("region_scan_speedup",
                          t["BM_PerPixelAllMagenta"] / t["BM_ScanAllMagenta"], "x");
  lexidrop::bench::Figure("region_scan_speedup_scattered",
                          t["BM_PerPixelScattered"] / t["BM_ScanScattered"], "x");
  lexidrop::bench::Figure("region_scan_all_magenta_us", t["BM_ScanAllMagenta"] / 1000.0, "us");
  lexidrop::bench::Figure("region_scan_scattered_us", t["BM_ScanScattered"] / 1000.0, "us");
  return 0;
}
