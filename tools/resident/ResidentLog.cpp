/*
 * Builds the log path once from the program's own file name, then appends each line by opening the
 * file, writing and closing it on every call.
 */
#include "ResidentLog.h"

#include <windows.h>

#include "window/win32/Owners.h"

namespace lexidrop::resident {

ResidentLog::ResidentLog() {
  // Wide and whole: the stand-in may be installed in a folder named in any
  // script, and deeper than MAX_PATH.
  std::wstring module(MAX_PATH, L'\0');
  // When the buffer is too small, GetModuleFileNameW fills it and returns its size, so length ==
  // size means retry with double the buffer: 260, 520, 1040.
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, &module[0], static_cast<DWORD>(module.size()));
    // On failure path_ becomes just ".log", a name relative to the current directory.
    if (length == 0) {
      module.clear();
      break;
    }
    if (length < module.size()) {
      module.resize(length);
      break;
    }
    module.resize(module.size() * 2);
  }
  path_ = module;
  const std::wstring::size_type slash = path_.find_last_of(L"\\/");
  const std::wstring::size_type dot = path_.find_last_of(L'.');
  // Only a dot after the last separator is an extension: "C:\\a.b\\prog" keeps its name and
  // becomes "C:\\a.b\\prog.log".
  if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) {
    path_.erase(dot);
  }
  path_ += L".log";
}

void ResidentLog::Append(const std::string& line) const {
  // OPEN_ALWAYS creates the file for the first line; FILE_APPEND_DATA puts every write at the end,
  // even when two copies write at once.
  KernelHandle file(CreateFileW(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    return;
  }
  const std::string text = line + "\r\n";
  DWORD written = 0;
  WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace lexidrop::resident
