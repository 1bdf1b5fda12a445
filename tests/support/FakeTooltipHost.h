// A tooltip's platform without windows, for its unit test and the controls
// fuzz target: every call is counted and logged (CallRecord.h), the
// target's place and the text's extent are played, windows can be made to
// fail, and a call the platform would not take from a sound tooltip is
// noted as a fault: windows made
// twice or destroyed when none were made, a timer on no window or of another
// id or period, a show before the delay is over or twice for one set of
// windows, a hide on no window.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controls/TooltipLogic.h"
#include "tests/support/CallRecord.h"

LEXIDROP_FAKES_BEGIN
namespace lexidrop::testing {

class FakeTooltipHost : public TooltipHost, public CallRecord {
 public:
  Point origin{57, 412};  // the target's client origin on the screen
  std::int32_t targetHeight = 16;
  bool canCreate = true;  // false: the desktop has no room for windows
  bool windows = false;
  std::set<std::uintptr_t> timers;  // running

  std::u16string LoadTooltipText(std::uint32_t id) override {
    Note([&] { return "load " + std::to_string(id); });
    return id == 2 ? std::u16string(115, u'x') : u"tip";
  }
  bool CreateTooltipWindows() override {
    Expect(!windows, "windows made twice");
    windows = canCreate;
    failed_ = !canCreate;
    shown_ = 0;
    Note([&] { return std::string(canCreate ? "create" : "create failed"); });
    return canCreate;
  }
  void DestroyTooltipWindows() override {
    Expect(windows || failed_, "windows destroyed that were never made");
    windows = false;
    failed_ = false;
    Note([&] { return std::string("destroy"); });
  }
  void StartTooltipTimer(std::uintptr_t id, std::uint32_t ms) override {
    Expect(windows, "a timer without its window");
    Expect(
        (id == kShowDelayTimer && ms == kShowDelayMs) || (id == kDisplayTimer && ms == kDisplayMs),
        "a timer of another id or period");
    timers.insert(id);
    Note([&] { return "start " + std::to_string(id) + " " + std::to_string(ms); });
  }
  void StopTooltipTimer(std::uintptr_t id) override {
    timers.erase(id);
    Note([&] { return "stop " + std::to_string(id); });
  }
  Point TargetClientOrigin() override {
    ++calls;
    return origin;
  }
  std::int32_t TargetWindowHeight() override {
    ++calls;
    return targetHeight;
  }
  Size MeasureTooltipText(const std::u16string& text) override {
    ++calls;
    return Size{static_cast<std::int32_t>(text.size()) * 5, 13};
  }
  void ShowTooltipAt(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override {
    Expect(windows, "shown without its window");
    Expect(timers.count(kShowDelayTimer) == 0, "shown before the delay is over");
    Expect(++shown_ == 1, "shown twice");
    Note([&] { return "show " + Place(x, y, w, h); });
  }
  void HideTooltipAt(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override {
    Expect(windows, "hidden without its window");
    Note([&] { return "hide " + Place(x, y, w, h); });
  }

 private:
  static std::string Place(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
           std::to_string(h);
  }

  bool failed_ = false;  // the last creation failed
  int shown_ = 0;        // shows since the windows were made
};

}  // namespace lexidrop::testing
LEXIDROP_FAKES_END
