// An in-memory registry: a tree of named keys below HKEY_CURRENT_USER holding
// typed values, strings as UTF-16 like the platform's. Key and value names compare without regard
// to ASCII case, as on the platform. Besides the four operations it lets tests seed keys, make a
// level read-only, change a value right before a read is answered, make reads and writes fail, see
// the buffers a reader hands over, and see every write in order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Registry.h"

namespace lexidrop {

constexpr std::uint8_t kUnheldByte = 'A';  // no NUL: text that goes on and on

struct RegValue {
  std::uint32_t type = kRegNone;
  std::vector<std::uint8_t> data;
  // Bytes of `fill` that follow `data` without being held: a value as large
  // as the platform allows (up to 4 GiB - 1 in all) costs nothing until it
  // is read. Writes never make such values.
  std::uint32_t unheld = 0;
  std::uint8_t fill = kUnheldByte;

  // Bytes the value has, held or not; at most 0xFFFFFFFF.
  std::uint32_t Size() const { return static_cast<std::uint32_t>(data.size()) + unheld; }

  bool operator==(const RegValue& other) const {
    return type == other.type && data == other.data && unheld == other.unheld &&
           (unheld == 0 || fill == other.fill);
  }
};

// REG_SZ as the platform holds it: the text's UTF-16 code units, little-
// endian, with a NUL unit at the end (or none). `text` is carried text.
RegValue SzValue(const std::string& text, bool withNul = true);
// The same for code units given one by one: any sequence, unpaired
// surrogates included.
RegValue SzUnits(const std::u16string& units, bool withNul = true);
RegValue DwordValue(std::uint32_t value);  // four bytes, little-endian

struct FoldedLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

class MemoryRegistry : public Registry {
 public:
  struct Write {
    std::string keyPath;
    std::string name;
    RegValue value;
  };

  MemoryRegistry();
  MemoryRegistry(const MemoryRegistry&) = delete;
  MemoryRegistry& operator=(const MemoryRegistry&) = delete;
  ~MemoryRegistry() override;

  // Paths are backslash-separated below HKEY_CURRENT_USER ("" is the root).
  void CreateKey(const std::string& path);
  bool KeyExists(const std::string& path) const;
  // A read-only key can be opened for reading only.
  void SetReadOnly(const std::string& path, bool readOnly);
  void Put(const std::string& path, const std::string& name, RegValue value);
  bool Erase(const std::string& path, const std::string& name);
  const RegValue* Get(const std::string& path, const std::string& name) const;
  std::size_t ValueCount(const std::string& path) const;
  std::size_t SubkeyCount(const std::string& path) const;
  std::size_t OpenHandleCount() const { return handles_.size(); }

  // Called before each QueryValue is answered, with the key's path and the
  // value's name: lets a test play the other program writing meanwhile.
  std::function<void(const std::string& path, const std::string& name)> beforeQuery;
  // Writes of these value names fail with kRegAccessDenied, and so do reads
  // into a buffer of those in failingReads (a size query still answers).
  std::set<std::string> failingWrites;
  std::set<std::string> failingReads;
  // With watchBuffers, the largest buffer handed over for each value name.
  bool watchBuffers = false;
  std::map<std::string, std::uint32_t> largestBuffer;
  // Every successful SetValue, in order.
  std::vector<Write> writes;

  long OpenKey(RegKey parent, const std::string& name, std::uint32_t access,
               RegKey* result) override;
  long QueryValue(RegKey handle, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                  std::uint32_t* size) override;
  long SetValue(RegKey handle, const std::string& name, std::uint32_t type,
                const std::uint8_t* data, std::uint32_t size) override;
  long CloseKey(RegKey handle) override;
  // Latin-1 stands in for the system code page: each byte is the character
  // of the same number.
  std::u16string SingleByteText(const std::uint8_t* data, std::size_t size) override;

 private:
  struct Key;
  Key* Find(const std::string& path) const;
  Key* Resolve(RegKey handle) const;

  std::unique_ptr<Key> root_;
  std::map<RegKey, Key*> handles_;
  RegKey nextHandle_ = 0x100;
};

}  // namespace lexidrop
