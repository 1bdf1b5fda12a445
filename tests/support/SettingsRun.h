// A run of the settings store over an in-memory registry whose every
// choice comes from a byte source: a fuzzer's input (the settings fuzz
// target) or a seeded generator (the hostile-key unit test). The choices:
// which levels of the key's path exist or may only be read, every value's
// type, size and bytes (text without NUL, values far larger than any real
// one), which writes fail, the other program rewriting or removing values
// at any moment, between a size query and its read included, its window
// coming and going, and a sequence of Load, Reload, Save, QueryWindowHandle
// and the owner's own assignments.
//
// After every step: each string field is the text of a version that was
// really stored, up to its first NUL; flags are 0 or 1; nMaustaste is 1, 2
// or 3 after a successful Load; numbers come from a stored version; Save
// writes exactly the values the settings table marks as saved, in its
// order, with exact types and sizes; at most one notice per Save, and none
// to a handle that cannot name one window; no key and no value outside the
// settings key is ever created. A broken one stops the run (FuzzCheck.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "settings/Messages.h"
#include "settings/SettingsStore.h"
#include "tests/support/ByteSource.h"
#include "tests/support/FuzzCheck.h"
#include "tests/support/MemoryMessenger.h"
#include "tests/support/MemoryRegistry.h"
#include "text/CarriedText.h"

namespace lexidrop::testing::settings_run {

inline constexpr const char* kLevelPaths[] = {"Software", "Software\\Vintrel",
                                              "Software\\Vintrel\\release 1"};
inline constexpr const char* kKeyPath = kLevelPaths[2];

// The registry's documented limit for a value in the standard format; a
// larger one is never read.
inline constexpr std::uint32_t kLargestReadable = 1u << 20;

inline std::string Folded(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return name;
}

inline std::uint8_t ByteAt(const RegValue& v, std::size_t i) {
  return i < v.data.size() ? v.data[i] : v.fill;
}

// The version read as a DWORD into four zeroed bytes; none when it does not
// fit them.
inline bool DwordOf(const RegValue& v, std::uint32_t* out) {
  if (v.Size() > 4) {
    return false;
  }
  std::uint32_t x = 0;
  for (std::size_t i = 0; i < v.Size(); ++i) {
    x |= static_cast<std::uint32_t>(ByteAt(v, i)) << (8 * i);
  }
  *out = x;
  return true;
}

// Whether `units` is the text a version reads as: a string type's UTF-16
// units up to the first NUL unit (a stray last byte dropped), any other
// type's bytes up to the first NUL, each the character of the same number
// (the in-memory registry's stand-in for the system code page). Compared
// without spelling the version out, as most of a huge one is unheld bytes.
inline bool ReadsAs(const std::u16string& units, const RegValue& v) {
  if (v.Size() > kLargestReadable) {
    return false;  // never read
  }
  const bool wide = IsStringType(v.type);
  const std::size_t step = wide ? 2 : 1;
  const auto at = [&](std::size_t i) {
    return static_cast<char16_t>(wide ? ByteAt(v, i) | ByteAt(v, i + 1) << 8 : ByteAt(v, i));
  };
  const std::size_t end = wide ? v.Size() / 2 * 2 : v.Size();
  // The held part (and a unit that straddles its end) one by one...
  std::size_t i = 0;
  std::size_t n = 0;
  for (; i < end && i < v.data.size(); i += step, ++n) {
    const char16_t c = at(i);
    if (c == 0) {
      return n == units.size();
    }
    if (n >= units.size() || units[n] != c) {
      return false;
    }
  }
  // ...the rest is all unheld bytes: one character over and over, or the
  // end of the text right there.
  const char16_t filler = static_cast<char16_t>(wide ? v.fill << 8 | v.fill : v.fill);
  const std::size_t rest = filler == 0 ? 0 : (end - std::min(i, end)) / step;
  if (units.size() != n + rest) {
    return false;
  }
  return units.find_first_not_of(filler, n) == std::u16string::npos;
}

// Carried text's own promise, on whatever bytes a value got: taken as UTF-16
// units they come back unit for unit; taken as carried text they have one
// reading that carrying again does not change.
inline void CheckCarriedText(const std::vector<std::uint8_t>& bytes) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
  }
  FUZZ_CHECK(Utf16FromWtf8(Wtf8FromUtf16(units)) == units);
  const std::u16string read =
      Utf16FromWtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  FUZZ_CHECK(Utf16FromWtf8(Wtf8FromUtf16(read)) == read);
}

// The names the run stores values under, from the settings table: its text
// values, its other values and the two window handles, each in the table's
// order; and the values Save writes, in its order.
inline const std::vector<std::string>& TextNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const SettingsValue& v : kSettingsValues) {
      if (v.kind == ValueKind::Text) {
        n.emplace_back(v.name);
      }
    }
    return n;
  }();
  return names;
}

inline const std::vector<std::string>& DwordNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const SettingsValue& v : kSettingsValues) {
      if (v.kind != ValueKind::Text) {
        n.emplace_back(v.name);
      }
    }
    n.emplace_back(std::string(kWindowHandlePrefix) + kResidentOwnerName);
    n.emplace_back(std::string(kWindowHandlePrefix) + "Start");
    return n;
  }();
  return names;
}

inline bool SameRecord(const SettingsRecord& a, const SettingsRecord& b) {
  return std::all_of(std::begin(kSettingsValues), std::end(kSettingsValues),
                     [&](const SettingsValue& v) {
                       return v.kind == ValueKind::Text ? a.*v.member.text == b.*v.member.text
                                                        : a.*v.member.number == b.*v.member.number;
                     });
}

// What Save must write for a number: a flag as 0 or 1, the rest as held.
inline std::uint32_t SavedDword(const SettingsRecord& r, const SettingsValue& v) {
  const std::uint32_t held = r.*v.member.number;
  return v.kind == ValueKind::Flag ? (held == 1 ? 1 : 0) : held;
}

class SettingsRun {
 public:
  explicit SettingsRun(ByteSource& in) : in_(in) {}

  void Run() {
    MakeKey();
    registry_.beforeQuery = [this](const std::string& path, const std::string& name) {
      Meanwhile(path, name);
    };
    {
      SettingsStore store(registry_, messenger_);
      for (int step = 0; step < 24 && in_.Remaining() > 0; ++step) {
        Step(store);
        CheckNothingCreated(store);
      }
      registry_.writes.clear();
      messenger_.log.clear();
    }
    // Destruction closes the key and writes nothing.
    FUZZ_CHECK(registry_.OpenHandleCount() == 0);
    FUZZ_CHECK(registry_.writes.empty());
    FUZZ_CHECK(messenger_.log.empty());
  }

 private:
  bool KeyExists() const { return levels_ == 3; }

  void Store(const std::string& name, RegValue value) {
    if (!KeyExists()) {
      return;  // Put would create the key
    }
    registry_.Put(kKeyPath, name, value);
    versions_[Folded(name)].push_back(std::move(value));
  }

  RegValue MakeValue() {
    static constexpr std::uint32_t kTypes[] = {kRegSz, kRegDword, kRegBinary, kRegNone, 2, 7, 11};
    RegValue v;
    v.type = in_.Pick(kTypes);
    const auto bytes = [](const std::string& s) {
      return std::vector<std::uint8_t>(s.begin(), s.end());
    };
    switch (Int(0, 7)) {
      case 0:
        v.data = DwordValue(in_.Number()).data;
        break;
      case 1:
        v.data = DwordValue(Number32(0, 4)).data;
        break;
      case 2:
        v.data = bytes(in_.String(64));
        v.data.push_back(0);
        break;
      case 3:
        // No NUL of its own, and at times a few hundred bytes more: long
        // enough for every loop over text to run many rounds, short enough
        // to cost nothing.
        v.data = bytes(in_.String(64));
        v.unheld = Number32(0, 300);
        break;
      case 4:
        v.data = in_.Bytes(static_cast<std::size_t>(in_.Range(0, 9)));
        break;
      case 5: {
        // Around the largest readable size, and far beyond it. A value that
        // is read is allocated and copied whole, so those sizes come up
        // now and then, not in every input; their text ends where the held
        // bytes do (a whole MiB of text costs a thousand small inputs: the
        // unit tests read one). Now and then means the top of the range: an
        // input that has run out answers the bottom.
        v.data = bytes(in_.String(8));
        const auto held = static_cast<std::uint32_t>(v.data.size());
        const std::uint32_t read[] = {kLargestReadable - 1, kLargestReadable};
        const std::uint32_t unread[] = {kLargestReadable + 1, 300u << 20, UINT32_MAX};
        const bool readable = Int(0, 63) == 63;
        v.unheld = (readable ? in_.Pick(read) : in_.Pick(unread)) - held;
        v.fill = readable ? 0 : kUnheldByte;
        break;
      }
      case 6:
        // Any size at all; one that is read comes as above.
        if (Int(0, 63) == 63) {
          v.unheld = Number32(0, kLargestReadable);
          v.fill = 0;
        } else {
          v.unheld = Number32(kLargestReadable + 1, UINT32_MAX);
        }
        break;
      default:
        break;  // no bytes at all
    }
    CheckCarriedText(v.data);
    return v;
  }

  WindowHandle MakeHandle() {
    switch (Int(0, 6)) {
      case 0:
        return resident_;
      case 1:
        return other_;
      case 2:
        return 0;
      case 3:
        return 0xFFFF;
      case 4:
        return 0xFFFFFFFFu;
      case 5:
        return 0x0001FFFFu;
      default:
        return in_.Number();
    }
  }

  void MakeKey() {
    resident_ = messenger_.AddWindow([this](unsigned, std::uintptr_t, std::intptr_t) {
      ++noticesSeen_;
      return 0;
    });
    other_ = messenger_.AddWindow([](unsigned, std::uintptr_t, std::intptr_t) { return 1; });
    // Each level missing, read-only or there; below a missing one nothing.
    for (levels_ = 0; levels_ < 3; ++levels_) {
      const int kind = Int(0, 9);
      if (kind == 0) {
        break;
      }
      registry_.CreateKey(kLevelPaths[levels_]);
      if (kind == 1) {
        registry_.SetReadOnly(kLevelPaths[levels_], true);
        readOnly_[levels_] = true;
      }
    }
    for (const std::string& name : TextNames()) {
      if (Int(0, 5) != 0) {
        Store(name, MakeValue());
      }
    }
    for (const std::string& name : DwordNames()) {
      const int kind = Int(0, 5);
      if (kind == 1 || kind == 2) {
        Store(name,
              DwordValue(std::string(name).rfind("hwnd", 0) == 0 ? MakeHandle() : Number32(0, 4)));
      } else if (kind != 0) {
        Store(name, MakeValue());
      }
    }
    const auto failing = in_.Number();
    for (std::size_t i = 0; i < SavedValues().size(); ++i) {
      if ((failing >> i & 1) != 0) {
        registry_.failingWrites.insert(SavedValues()[i]->name);
      }
    }
    if ((failing >> 31 & 1) != 0) {
      registry_.failingWrites.insert("hwndStart");
    }
  }

  // The other program, right before a query is answered.
  void Meanwhile(const std::string& path, const std::string& name) {
    switch (Int(0, 15)) {
      case 12:
        // Grows: a read sized by the query before it no longer fits.
        if (const RegValue* now = registry_.Get(path, name)) {
          RegValue longer = *now;
          longer.data.resize(longer.data.size() + 1 + Int(0, 3), 'g');
          Rewrite(path, name, std::move(longer));
        }
        break;
      case 13:
        Rewrite(path, name, MakeValue());
        break;
      case 14:
        Rewrite(path, name, DwordValue(MakeHandle()));
        break;
      case 15:
        if (registry_.Erase(path, name) && Folded(name) == "hwndpopupbox") {
          residentRewritten_ = true;
        }
        break;
      default:
        break;
    }
  }

  void Rewrite(const std::string& path, const std::string& name, RegValue value) {
    FUZZ_CHECK(path == kKeyPath);  // the store asks nowhere else
    if (Folded(name) == "hwndpopupbox") {
      residentRewritten_ = true;
    }
    Store(name, std::move(value));
  }

  // The DWORD the store reads for `name` now: 0 when missing or too long.
  std::uint32_t CurrentDword(const std::string& name) const {
    const RegValue* v = registry_.Get(kKeyPath, name);
    std::uint32_t x = 0;
    return v != nullptr && DwordOf(*v, &x) ? x : 0;
  }

  bool IsDwordOfAVersion(std::uint32_t value, const std::string& name) const {
    auto it = versions_.find(Folded(name));
    if (it == versions_.end()) {
      return false;
    }
    return std::any_of(it->second.begin(), it->second.end(), [value](const RegValue& v) {
      std::uint32_t x = 0;
      return DwordOf(v, &x) && x == value;
    });
  }

  bool IsTextOfAVersion(const std::string& field, const std::string& name) const {
    if (field.empty()) {
      return true;  // missing and unreadable values read as empty
    }
    auto it = versions_.find(Folded(name));
    const std::u16string units = Utf16FromWtf8(field);
    return it != versions_.end() &&
           std::any_of(it->second.begin(), it->second.end(),
                       [&units](const RegValue& v) { return ReadsAs(units, v); });
  }

  void Step(SettingsStore& store) {
    const std::size_t writesBefore = registry_.writes.size();
    const std::size_t sentBefore = messenger_.log.size();
    residentRewritten_ = false;
    switch (Int(0, 9)) {
      case 0:
      case 1: {
        const std::string names[] = {"Start", "Popupbox", "popupBOX", "", in_.String(6)};
        const std::string owner = in_.Pick(names);
        const WindowHandle window = MakeHandle();
        DoLoad(
            store, [&] { store.Load(owner, window); }, owner, window, writesBefore);
        break;
      }
      case 2: {
        // Repeats the last Load's owner, also when that Load failed.
        const std::string owner = store.OwnerName();
        const WindowHandle window = store.OwnerWindow();
        DoLoad(
            store, [&] { store.Reload(); }, owner, window, writesBefore);
        break;
      }
      case 3:
      case 4:
        DoSave(store, writesBefore, sentBefore);
        break;
      case 5: {
        const std::string names[] = {"Popupbox", "Start", in_.String(6)};
        const std::string name = in_.Pick(names);
        const WindowHandle handle = store.QueryWindowHandle(name);
        if (!store.HasKey()) {
          FUZZ_CHECK(handle == 0);
        } else if (handle != 0) {
          FUZZ_CHECK(IsUsableWindowHandle(handle));
          FUZZ_CHECK(IsDwordOfAVersion(handle, "hwnd" + name));
        }
        if (store.HasKey() && !residentRewritten_ && Folded(name) == "popupbox") {
          const std::uint32_t now = CurrentDword("hwndPopupbox");
          FUZZ_CHECK(handle == (IsUsableWindowHandle(now) ? now : 0));
        }
        FUZZ_CHECK(registry_.writes.size() == writesBefore);
        break;
      }
      case 6:
        // The gesture choice assigns these two directly.
        store.record.nMaustaste = in_.Bool() ? in_.Number() : Number32(0, 4);
        store.record.bMausshift = in_.Bool() ? in_.Number() : Number32(0, 2);
        break;
      case 7: {
        const std::size_t strings = TextNames().size();
        const auto i = static_cast<std::size_t>(in_.Range(0, strings + DwordNames().size() - 1));
        const std::string name = i < strings ? TextNames()[i] : DwordNames()[i - strings];
        if (Int(0, 3) == 0) {
          registry_.Erase(kKeyPath, name);
        } else {
          Store(name, MakeValue());
        }
        break;
      }
      case 8:
        // The resident program ends (its handle now names nothing) or starts
        // again under a new handle and records it.
        if (in_.Bool()) {
          messenger_.RemoveWindow(resident_);
        } else {
          resident_ = messenger_.AddWindow([this](unsigned, std::uintptr_t, std::intptr_t) {
            ++noticesSeen_;
            return 0;
          });
          Store("hwndPopupbox", DwordValue(resident_));
        }
        break;
      default: {
        // Someone takes or gives back the right to change a level.
        if (levels_ > 0) {
          const int level = Int(0, levels_ - 1);
          readOnly_[level] = !readOnly_[level];
          registry_.SetReadOnly(kLevelPaths[level], readOnly_[level]);
        }
        break;
      }
    }
    for (std::size_t i = writesBefore; i < registry_.writes.size(); ++i) {
      versions_[Folded(registry_.writes[i].name)].push_back(registry_.writes[i].value);
    }
  }

  template <class LoadCall>
  void DoLoad(SettingsStore& store, LoadCall load, const std::string& owner, WindowHandle window,
              std::size_t writesBefore) {
    const SettingsRecord before = store.record;
    const bool hadKey = store.HasKey();
    const bool opens = KeyExists() && !readOnly_[0] && !readOnly_[1] && !readOnly_[2];
    load();
    FUZZ_CHECK(store.OwnerName() == owner);
    FUZZ_CHECK(store.OwnerWindow() == window);
    if (!opens) {
      FUZZ_CHECK(store.HasKey() == hadKey);
      FUZZ_CHECK(SameRecord(store.record, before));
      FUZZ_CHECK(registry_.writes.size() == writesBefore);
      return;
    }
    loaded_ = true;
    FUZZ_CHECK(store.HasKey());
    existedAtLoad_.clear();
    for (const std::string& name : TextNames()) {
      if (registry_.Get(kKeyPath, name) != nullptr) {
        existedAtLoad_.insert(name);
      }
    }
    // Each field holds what a version of its value reads as: text up to
    // its NUL, a flag 0 or (read as exactly 1) 1, the mouse button 1 or
    // (read as such) 2 or 3, a number as read; 0 and 1 also for a value
    // that is missing or cannot be read.
    const SettingsRecord& r = store.record;
    for (const SettingsValue& v : kSettingsValues) {
      if (v.kind == ValueKind::Text) {
        const std::string& field = r.*v.member.text;
        FUZZ_CHECK(field.find('\0') == std::string::npos);
        FUZZ_CHECK(IsTextOfAVersion(field, v.name));
        continue;
      }
      const std::uint32_t field = r.*v.member.number;
      switch (v.kind) {
        case ValueKind::Flag:
          FUZZ_CHECK(field == 0 || field == 1);
          FUZZ_CHECK(field == 0 || IsDwordOfAVersion(1, v.name));
          break;
        case ValueKind::MouseButton:
          FUZZ_CHECK(field >= 1 && field <= 3);
          FUZZ_CHECK(field == 1 || IsDwordOfAVersion(field, v.name));
          break;
        default:
          FUZZ_CHECK(field == 0 || IsDwordOfAVersion(field, v.name));
          break;
      }
    }
    // One write: the owner's handle, unless that write fails.
    const std::string handleName = "hwnd" + owner;
    const std::size_t expected = registry_.failingWrites.count(handleName) > 0 ? 0 : 1;
    FUZZ_CHECK(registry_.writes.size() == writesBefore + expected);
    if (expected == 1) {
      const MemoryRegistry::Write& w = registry_.writes.back();
      FUZZ_CHECK(w.keyPath == kKeyPath);
      FUZZ_CHECK(w.name == handleName);
      FUZZ_CHECK(w.value == DwordValue(window));
    }
  }

  void DoSave(SettingsStore& store, std::size_t writesBefore, std::size_t sentBefore) {
    const int seenBefore = noticesSeen_;
    store.Save();
    const std::size_t sent = messenger_.log.size() - sentBefore;
    if (!store.HasKey()) {
      FUZZ_CHECK(!loaded_);
      FUZZ_CHECK(registry_.writes.size() == writesBefore);
      FUZZ_CHECK(sent == 0);
      return;
    }
    // Exactly the saved values, in order, less the writes that fail and the
    // strings the last Load could not read: those read as empty, exist, and
    // keep what is stored.
    std::size_t w = writesBefore;
    for (const SettingsValue* v : SavedValues()) {
      const std::string name = v->name;
      if (readOnly_[2] || registry_.failingWrites.count(name) > 0) {
        continue;
      }
      const bool text = v->kind == ValueKind::Text;
      if ((w == registry_.writes.size() || registry_.writes[w].name != name) && text) {
        FUZZ_CHECK((store.record.*v->member.text).empty());
        FUZZ_CHECK(existedAtLoad_.count(name) > 0);
        continue;
      }
      FUZZ_CHECK(w < registry_.writes.size());
      const MemoryRegistry::Write& write = registry_.writes[w++];
      FUZZ_CHECK(write.keyPath == kKeyPath);
      FUZZ_CHECK(write.name == name);
      FUZZ_CHECK(write.value.unheld == 0);
      if (text) {
        // UTF-16 with its NUL unit: the field's units exactly.
        std::vector<std::uint8_t> bytes;
        for (char16_t unit : Utf16FromWtf8(store.record.*v->member.text)) {
          bytes.push_back(static_cast<std::uint8_t>(unit));
          bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        bytes.insert(bytes.end(), {0, 0});
        FUZZ_CHECK(write.value.type == kRegSz);
        FUZZ_CHECK(write.value.data == bytes);
      } else {
        FUZZ_CHECK(write.value == DwordValue(SavedDword(store.record, *v)));
      }
    }
    FUZZ_CHECK(w == registry_.writes.size());
    // At most one notice, sent, to a handle that names one window.
    FUZZ_CHECK(sent <= 1);
    for (std::size_t i = sentBefore; i < messenger_.log.size(); ++i) {
      const MemoryMessenger::Delivery& d = messenger_.log[i];
      FUZZ_CHECK(IsUsableWindowHandle(d.window));
      FUZZ_CHECK(d.message == messenger_.NumberOf(kConfigChangeMessageName));
      FUZZ_CHECK(d.wParam == 0 && d.lParam == 0);
      FUZZ_CHECK(IsDwordOfAVersion(d.window, "hwndPopupbox"));
    }
    FUZZ_CHECK(noticesSeen_ - seenBefore <= static_cast<int>(sent));
    if (!residentRewritten_) {
      const std::uint32_t now = CurrentDword("hwndPopupbox");
      FUZZ_CHECK(sent == (IsUsableWindowHandle(now) ? 1u : 0u));
      FUZZ_CHECK(sent == 0 || messenger_.log.back().window == now);
    }
  }

  void CheckNothingCreated(const SettingsStore& store) const {
    FUZZ_CHECK(registry_.SubkeyCount("") == (levels_ > 0 ? 1u : 0u));
    FUZZ_CHECK(registry_.ValueCount("") == 0);
    for (int level = 0; level < levels_; ++level) {
      FUZZ_CHECK(registry_.SubkeyCount(kLevelPaths[level]) == (level + 1 < levels_ ? 1u : 0u));
      if (level < 2) {
        FUZZ_CHECK(registry_.ValueCount(kLevelPaths[level]) == 0);
      }
    }
    for (const MemoryRegistry::Write& w : registry_.writes) {
      FUZZ_CHECK(w.keyPath == kKeyPath);
    }
    // The held key is the only handle left open.
    FUZZ_CHECK(registry_.OpenHandleCount() == (store.HasKey() ? 1u : 0u));
  }

  // Choices as the fuzzer's provider makes them.
  int Int(int low, int high) {
    return static_cast<int>(
        in_.Range(static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(high)));
  }
  std::uint32_t Number32(std::uint32_t low, std::uint32_t high) {
    return static_cast<std::uint32_t>(in_.Range(low, high));
  }

  ByteSource& in_;
  MemoryRegistry registry_;
  MemoryMessenger messenger_;
  WindowHandle resident_ = 0;
  WindowHandle other_ = 0;
  int noticesSeen_ = 0;
  int levels_ = 0;  // levels of the path that exist
  bool readOnly_[3] = {false, false, false};
  bool loaded_ = false;                  // a Load has opened the key
  std::set<std::string> existedAtLoad_;  // strings there when the last Load ended
  bool residentRewritten_ = false;       // hwndPopupbox changed during this step
  // Every version each value of the settings key ever had, by folded name.
  std::map<std::string, std::vector<RegValue>> versions_;
};

}  // namespace lexidrop::testing::settings_run

namespace lexidrop::testing {
using settings_run::SettingsRun;
}  // namespace lexidrop::testing
