#include "ResidentLog.h"

#include <windows.h>

#include "window/win32/Owners.h"

namespace lexidrop::resident {

ResidentLog::ResidentLog() {
  char module[MAX_PATH] = {};
  DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
  path_.assign(module, length);
  const std::string::size_type slash = path_.find_last_of("\\/");
  const std::string::size_type dot = path_.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    path_.erase(dot);
  }
  path_ += ".log";
}

void ResidentLog::Append(const std::string& line) const {
  KernelHandle file(CreateFileA(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    return;
  }
  const std::string text = line + "\r\n";
  DWORD written = 0;
  WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace lexidrop::resident
