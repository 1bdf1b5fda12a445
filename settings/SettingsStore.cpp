#include "settings/SettingsStore.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "settings/Messages.h"
#include "text/CarriedText.h"

namespace lexidrop {
namespace {

// The resident program may rewrite a string between our size query and our
// read. A value that keeps changing this often in a row is given up.
constexpr int kStringReadAttempts = 4;

// The registry's documented limit for a value in the standard format. A
// larger string is taken as unreadable and nothing is allocated for it: the
// registry lets a value claim almost 4 GiB, and a 32-bit process that tries
// to allocate that much ends.
constexpr std::uint32_t kMaxStringValueBytes = 1u << 20;

std::uint32_t FromLittleEndian(const std::uint8_t (&bytes)[4]) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint32_t Flag(std::uint32_t stored) {
  return stored == 1 ? 1 : 0;
}

std::uint32_t MouseButton(std::uint32_t stored) {
  return stored == 2 || stored == 3 ? stored : 1;
}

}  // namespace

bool IsUsableWindowHandle(std::uint32_t handle) {
  // Window handles carry their table index in the low word, and the window
  // manager matches a handle by that word alone when the high word is 0 or
  // 0xFFFF. A low word of 0xFFFF therefore means "every top-level window".
  return handle != 0 && (handle & 0xFFFFu) != 0xFFFFu;
}

SettingsStore::SettingsStore(Registry& registry, Messenger& messenger)
    : registry_(registry), messenger_(messenger) {}

SettingsStore::~SettingsStore() = default;

RegKeyHandle SettingsStore::OpenSettingsKey() {
  // Level by level with full access: a level the user may only read counts as
  // missing, and nothing is ever created. Each parent closes as soon as the
  // level below it has opened or failed.
  RegKeyHandle level;
  RegKey parent = kHkeyCurrentUser;
  for (const char* name : kSettingsKeyPath) {
    RegKey child = kNoKey;
    long rc = registry_.OpenKey(parent, name, kKeyAllAccess, &child);
    RegKeyHandle opened(&registry_, rc == kRegOk ? child : kNoKey);
    level.Reset();
    if (!opened) {
      return RegKeyHandle();
    }
    level = std::move(opened);
    parent = level.Get();
  }
  return level;
}

void SettingsStore::Load(const std::string& name, WindowHandle window) {
  // Remembered first, so Reload repeats this call even when it fails.
  ownerName = name;
  ownerWindow = window;

  RegKeyHandle key = OpenSettingsKey();
  if (!key) {
    return;
  }
  settingsKey = std::move(key);
  unreadable_.clear();

  for (const SettingsValue& v : kSettingsValues) {
    if (v.kind == ValueKind::Text) {
      record.*v.member.text = ReadString(v.name);
    } else {
      const std::uint32_t stored = ReadDword(v.name);
      record.*v.member.number = v.kind == ValueKind::Flag          ? Flag(stored)
                                : v.kind == ValueKind::MouseButton ? MouseButton(stored)
                                                                   : stored;
    }
  }

  WriteDword(kWindowHandlePrefix + ownerName, ownerWindow);
}

void SettingsStore::Reload() {
  Load(ownerName, ownerWindow);
}

void SettingsStore::Save() {
  if (!settingsKey) {
    return;  // nothing to write to, and no resident window to tell
  }
  // Only the values the table marks as saved: the resident program's own
  // strings (installation path, file names, autostart path, web address)
  // are never written here.
  for (const SettingsValue* v : SavedValues()) {
    if (v->kind == ValueKind::Text) {
      WriteString(v->name, record.*v->member.text);
    } else {
      const std::uint32_t value = record.*v->member.number;
      WriteDword(v->name, v->kind == ValueKind::Flag ? Flag(value) : value);
    }
  }

  // The handle is read after the writes, so the notice reaches the window
  // that runs now, and the key is complete when it arrives.
  WindowHandle resident = QueryWindowHandle(kResidentOwnerName);
  if (resident != 0) {
    messenger_.Send(resident, RegisterConfigChangeMessage(messenger_), 0, 0);
  }
}

WindowHandle SettingsStore::QueryWindowHandle(const std::string& name) {
  if (!settingsKey) {
    return 0;
  }
  std::uint32_t handle = ReadDword(kWindowHandlePrefix + name);
  return IsUsableWindowHandle(handle) ? handle : 0;
}

std::string SettingsStore::ReadString(const char* name) {
  // Only bytes that the registry reports as copied are used, so nothing
  // beyond the value can slip in, even when the value changes between the
  // size query and the read. A value that exists but cannot be read is held
  // as empty and remembered, so that Save leaves what is stored alone.
  for (int attempt = 0; attempt < kStringReadAttempts; ++attempt) {
    std::uint32_t type = kRegNone;
    std::uint32_t size = 0;
    long rc = registry_.QueryValue(settingsKey.Get(), name, &type, nullptr, &size);
    if (rc == kRegFileNotFound) {
      return std::string();  // missing: written as empty, as it is
    }
    if (rc != kRegOk || size > kMaxStringValueBytes) {
      break;
    }
    if (size == 0) {
      return std::string();
    }
    std::vector<std::uint8_t> buffer(size);
    std::uint32_t copied = size;
    rc = registry_.QueryValue(settingsKey.Get(), name, &type, buffer.data(), &copied);
    if (rc == kRegMoreData) {
      continue;  // it grew in the meantime: ask for the new size
    }
    if (rc == kRegFileNotFound) {
      return std::string();  // removed in the meantime
    }
    if (rc != kRegOk) {
      break;
    }
    if (copied > size) {
      copied = size;  // a back end that claims more than fits: keep what fits
    }
    return TextOf(type, buffer.data(), copied);
  }
  unreadable_.emplace_back(name);
  return std::string();
}

std::string SettingsStore::TextOf(std::uint32_t type, const std::uint8_t* data, std::size_t size) {
  // Text up to its first NUL. A string type holds UTF-16, taken unit for
  // unit (a stray last byte belongs to no unit and is dropped). Any other
  // type is read as the single-byte functions always read it: its bytes as
  // text in the system code page.
  if (IsStringType(type)) {
    std::u16string units;
    units.reserve(size / 2);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
      const auto unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
      if (unit == 0) {
        break;
      }
      units += unit;
    }
    return Wtf8FromUtf16(units);
  }
  const void* nul = std::memchr(data, 0, size);
  const std::size_t length =
      nul != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - data)
                     : size;
  return Wtf8FromUtf16(registry_.SingleByteText(data, length));
}

std::uint32_t SettingsStore::ReadDword(const std::string& name) {
  // Four zeroed bytes: a shorter value comes out zero-extended. A read that
  // fails (a missing or longer value) may have scribbled on the buffer, so it
  // gives 0 rather than whatever is left there.
  std::uint8_t bytes[4] = {0, 0, 0, 0};
  std::uint32_t type = kRegNone;
  std::uint32_t size = sizeof bytes;
  if (registry_.QueryValue(settingsKey.Get(), name, &type, bytes, &size) != kRegOk ||
      size > sizeof bytes) {
    return 0;
  }
  return FromLittleEndian(bytes);
}

void SettingsStore::WriteString(const char* name, const std::string& value) {
  // A string the last Load could not read is not ours to overwrite: the
  // field holds nothing of it, and the resident program's value stays.
  if (std::find(unreadable_.begin(), unreadable_.end(), name) != unreadable_.end()) {
    return;
  }
  // UTF-16 with its terminating NUL: an empty string is one NUL unit. A
  // failed write is ignored: the other values are still written.
  const std::u16string units = Utf16FromWtf8(value);
  std::vector<std::uint8_t> bytes(2 * (units.size() + 1), 0);
  for (std::size_t i = 0; i < units.size(); ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(units[i]);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(units[i] >> 8);
  }
  registry_.SetValue(settingsKey.Get(), name, kRegSz, bytes.data(),
                     static_cast<std::uint32_t>(bytes.size()));
}

void SettingsStore::WriteDword(const std::string& name, std::uint32_t value) {
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  registry_.SetValue(settingsKey.Get(), name, kRegDword, bytes, sizeof bytes);
}

}  // namespace lexidrop
