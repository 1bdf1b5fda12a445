// The settings store's registry operations on ADVAPI32, through the wide
// functions.
#pragma once

#include "settings/Registry.h"

namespace lexidrop {

// Each operation calls the wide ADVAPI32 function with the name converted from its carried form,
// and returns the platform's result code unchanged.
class Win32Registry : public Registry {
 public:
  // When the key does not open, *result is set to kNoKey instead of a handle.
  long OpenKey(RegKey parent, const std::string& name, std::uint32_t access,
               RegKey* result) override;
  // *size goes in as the buffer's capacity and comes back as the byte count the platform reports;
  // type may be null.
  long QueryValue(RegKey key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                  std::uint32_t* size) override;
  long SetValue(RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                std::uint32_t size) override;
  long CloseKey(RegKey key) override;
  std::u16string SingleByteText(const std::uint8_t* data, std::size_t size) override;
};

}  // namespace lexidrop
