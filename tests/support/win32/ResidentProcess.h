// The resident stand-in (lexidrop-resident.exe, beside the test program) as
// the second process of a test: copied into a folder of its own below the
// temporary folder, so that the log it keeps beside itself is this test's
// alone, and started there. It stores its window as hwndPopupbox when the
// settings key exists, answers the query with 1 and logs every notice with
// what it then found in the key.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/LogMatch.h"
#include "tests/support/win32/RegistryHelpers.h"
#include "window/win32/Owners.h"

namespace lexidrop::testing {

class ResidentProcess {
 public:
  ResidentProcess() = default;
  ResidentProcess(const ResidentProcess&) = delete;
  ResidentProcess& operator=(const ResidentProcess&) = delete;
  ~ResidentProcess() {
    if (process_.hProcess != nullptr) {
      if (!Stop()) {
        TerminateProcess(process_.hProcess, 1);
      }
      CloseHandle(process_.hProcess);
    }
  }

  // Starts it and waits up to ten seconds for its handle in `settingsKey`,
  // which must exist. False when it did not come up.
  bool Start(const char* settingsKey) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path);
    program.resize(program.find_last_of(L"\\/") + 1);
    program += kProgram;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"LexidropResidentPeer\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    DeleteFileW((folder_ + L"lexidrop-resident.log").c_str());
    if (!CopyFileW(program.c_str(), (folder_ + kProgram).c_str(), FALSE)) {
      return false;
    }
    std::wstring command = L"\"" + folder_ + kProgram + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(),
                        &startup, &process_)) {
      return false;
    }
    CloseHandle(process_.hThread);
    for (int i = 0; i < 1000 && window_ == 0; ++i) {
      Sleep(10);
      window_ = GetDword(settingsKey, "hwndPopupbox");
    }
    return window_ != 0;
  }

  // Closes its window and waits for its end; true when it ended by itself.
  bool Stop() {
    PostMessageW(reinterpret_cast<HWND>(static_cast<UINT_PTR>(window_)), WM_CLOSE, 0, 0);
    return WaitForSingleObject(process_.hProcess, 10000) == WAIT_OBJECT_0;
  }

  DWORD Window() const { return window_; }

  // What it has logged so far, one event a line.
  Log EventLog() const {
    std::string text;
    const KernelHandle file(CreateFileW((folder_ + L"lexidrop-resident.log").c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        0, nullptr));
    char buffer[4096];
    DWORD read = 0;
    while (file && ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
      text.append(buffer, read);
    }
    Log lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }

 private:
  static constexpr wchar_t kProgram[] = L"lexidrop-resident.exe";

  std::wstring folder_;
  PROCESS_INFORMATION process_ = {};
  DWORD window_ = 0;
};

}  // namespace lexidrop::testing
