#include "settings/SettingsValues.h"

namespace lexidrop {
namespace {

// Each value's field fits its kind, and Save writes each saved value once,
// at places 1, 2, 3 and so on without a gap.
constexpr bool IsWhole() {
  int saved = 0;
  for (const SettingsValue& v : kSettingsValues) {
    if ((v.kind == ValueKind::Text) != (v.member.text != nullptr) ||
        (v.member.text == nullptr) == (v.member.number == nullptr)) {
      return false;
    }
    saved += v.saved > 0 ? 1 : 0;
  }
  for (int place = 1; place <= saved; ++place) {
    int holders = 0;
    for (const SettingsValue& v : kSettingsValues) {
      holders += v.saved == place ? 1 : 0;
    }
    if (holders != 1) {
      return false;
    }
  }
  return true;
}
static_assert(IsWhole(), "the settings table is whole");

}  // namespace

const std::vector<const SettingsValue*>& SavedValues() {
  static const std::vector<const SettingsValue*> order = [] {
    std::vector<const SettingsValue*> values;
    for (int place = 1;; ++place) {
      const std::size_t before = values.size();
      for (const SettingsValue& v : kSettingsValues) {
        if (v.saved == place) {
          values.push_back(&v);
        }
      }
      if (values.size() == before) {
        return values;
      }
    }
  }();
  return order;
}

}  // namespace lexidrop
