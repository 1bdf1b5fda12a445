// How long the start screen's settings work takes on its own, without the
// registry's cost: one Load, and one gesture click as the choice makes it
// (Reload, Save, Reload, Save with a resident window answering).
#include <benchmark/benchmark.h>

#include "Figures.h"
#include "app/GestureChoice.h"
#include "settings/SettingsStore.h"
#include "tests/support/MemoryMessenger.h"
#include "tests/support/MemoryRegistry.h"

namespace {

using namespace lexidrop;

constexpr char kPath[] = "Software\\Vintrel\\release 1";

void Seed(MemoryRegistry& r) {
  for (const SettingsValue& v : kSettingsValues) {
    r.Put(kPath, v.name, v.kind == ValueKind::Text ? SzValue(std::string(40, 'a')) : DwordValue(1));
  }
}

void BM_Load(benchmark::State& state) {
  MemoryRegistry registry;
  MemoryMessenger messenger;
  Seed(registry);
  SettingsStore store(registry, messenger);
  for (auto _ : state) {
    store.Load("Start", 0x10010);
    benchmark::DoNotOptimize(store.record.nMaustaste);
    registry.writes.clear();
  }
}
BENCHMARK(BM_Load);

void BM_GestureClick(benchmark::State& state) {
  MemoryRegistry registry;
  MemoryMessenger messenger;
  Seed(registry);
  WindowHandle resident =
      messenger.AddWindow([](unsigned, std::uintptr_t, std::intptr_t) { return 1; });
  registry.Put(kPath, "hwndPopupbox", DwordValue(resident));
  SettingsStore store(registry, messenger);
  store.Load("Start", 0x10010);
  for (auto _ : state) {
    ChooseGesture(store, Gesture::Middle);
    registry.writes.clear();
    messenger.log.clear();
  }
}
BENCHMARK(BM_GestureClick);

}  // namespace

int main(int argc, char** argv) {
  auto t = lexidrop::bench::RunBenchmarks(argc, argv);
  lexidrop::bench::Figure("settings_load_us", t["BM_Load"] / 1000.0, "us");
  lexidrop::bench::Figure("settings_gesture_click_us", t["BM_GestureClick"] / 1000.0, "us");
  return 0;
}
