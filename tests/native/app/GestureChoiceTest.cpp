// The gesture choice and "Ok!" on the in-memory registry and window table:
// which button a stored pair marks, what a gesture command writes and
// announces, and when and what "Ok!" launches.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/GestureChoice.h"
#include "app/StartCommand.h"
#include "tests/support/SettingsFixture.h"

namespace lexidrop::testing {
namespace {

TEST(GestureChoice, OnlyTheThreePairsOfTheEncodingMarkAButton) {
  const std::vector<std::pair<GestureValues, Gesture>> cases = {
      {{1, 0}, Gesture::Right}, {{1, 1}, Gesture::ShiftRight}, {{3, 0}, Gesture::Middle},
      {{2, 0}, Gesture::None},  {{2, 1}, Gesture::None},       {{3, 1}, Gesture::None},
      {{0, 0}, Gesture::None},  {{1, 2}, Gesture::None},       {{4, 0}, Gesture::None},
  };
  for (const auto& [values, marked] : cases) {
    SettingsRecord record;
    record.nMaustaste = values.nMaustaste;
    record.bMausshift = values.bMausshift;
    EXPECT_EQ(StoredGesture(record), marked) << values.nMaustaste << "," << values.bMausshift;
    if (marked != Gesture::None) {
      // The same encoding both ways: what a gesture writes marks it again.
      const GestureValues written = ValuesOf(marked);
      EXPECT_EQ(written.nMaustaste, values.nMaustaste);
      EXPECT_EQ(written.bMausshift, values.bMausshift);
    }
  }
  // The buttons lie edge to edge on one row, each with its own command,
  // caption and tooltip, in the order right, right with Shift, middle.
  EXPECT_EQ(kGestureButtons[0].gesture, Gesture::Right);
  EXPECT_EQ(kGestureButtons[1].gesture, Gesture::ShiftRight);
  EXPECT_EQ(kGestureButtons[2].gesture, Gesture::Middle);
  const std::int32_t widths[3] = {61, 101, 64};  // of the normal bitmaps
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(kGestureButtons[i].x + widths[i], kGestureButtons[i + 1].x);
    EXPECT_EQ(kGestureButtons[i].y, kGestureButtons[i + 1].y);
  }
}

class GestureCommand : public SettingsTest {
 protected:
  // The pairs the resident window found in the key, one per notice.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> announced;

  void AddWatchingResident() {
    WindowHandle resident = messenger.AddWindow([this](unsigned, std::uintptr_t, std::intptr_t) {
      announced.emplace_back(Dword("nMaustaste"), Dword("bMausshift"));
      return 0;
    });
    registry.Put(kKeyPath, "hwndPopupbox", DwordValue(resident));
  }
  std::uint32_t Dword(const char* name) {
    const RegValue* v = registry.Get(kKeyPath, name);
    std::uint32_t n = 0;
    for (std::size_t i = 0; v != nullptr && i < 4 && i < v->data.size(); ++i) {
      n |= static_cast<std::uint32_t>(v->data[i]) << (8 * i);
    }
    return n;
  }
};

TEST_F(GestureCommand, MiddleOverShiftRightAnnouncesTheNewButtonFirstThenThePair) {
  SeedEveryValue();
  registry.Put(kKeyPath, "nMaustaste", DwordValue(1));
  registry.Put(kKeyPath, "bMausshift", DwordValue(1));
  AddWatchingResident();
  store.Load("Start", 0x10044);
  // Meanwhile the resident program moves its popup: carried over, not lost.
  registry.Put(kKeyPath, "nLastX", DwordValue(640));

  ChooseGesture(store, Gesture::Middle);
  EXPECT_EQ(announced, (decltype(announced){{3, 1}, {3, 0}}));
  EXPECT_EQ(Dword("nLastX"), 640u);
  EXPECT_EQ(Dword("nLastY"), 768u);
  EXPECT_EQ(Dword("hwndStart"), 0x10044u);
  EXPECT_EQ(*registry.Get(kKeyPath, "szLogin"), SzValue("anna"));

  // The button already selected: the same pair, written and announced
  // twice more.
  ChooseGesture(store, Gesture::Middle);
  EXPECT_EQ(announced, (decltype(announced){{3, 1}, {3, 0}, {3, 0}, {3, 0}}));
}

TEST_F(GestureCommand, WithoutTheKeyNothingIsMarkedWrittenOrSent) {
  AddWatchingResident();
  registry.SetReadOnly(kKeyPath, true);  // cannot be opened with full access
  store.Load("Start", 5);
  EXPECT_EQ(StoredGesture(store.record), Gesture::None);  // (0, 0), never loaded
  const std::size_t writes = registry.writes.size();
  ChooseGesture(store, Gesture::ShiftRight);
  EXPECT_EQ(registry.writes.size(), writes);
  EXPECT_TRUE(announced.empty());
  EXPECT_TRUE(messenger.log.empty());
}

class OkCommand : public SettingsTest {
 protected:
  void SeedPaths(const std::string& folder, const std::string& file) {
    registry.Put(kKeyPath, "szInstallationPath", SzValue(folder));
    registry.Put(kKeyPath, "szPopupFilename", SzValue(file));
  }
};

TEST_F(OkCommand, LaunchesOnlyWhenNobodyAnswersThatItRuns) {
  SeedPaths("D:\\Tools", "run.exe");
  store.Load("Start", 9);
  EXPECT_TRUE(ResidentMustStart(store, messenger));  // no hwndPopupbox
  EXPECT_TRUE(messenger.log.empty());

  std::intptr_t answer = 1;
  unsigned asked = 0;
  const WindowHandle resident =
      messenger.AddWindow([&](unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
        EXPECT_EQ(wParam, 0u);
        EXPECT_EQ(lParam, 0);
        asked = message;
        return answer;
      });
  registry.Put(kKeyPath, "hwndPopupbox", DwordValue(resident));
  EXPECT_FALSE(ResidentMustStart(store, messenger));
  EXPECT_EQ(asked, messenger.NumberOf("LDPAPI_MSG_QUERYRUNNING"));
  answer = 0;
  EXPECT_TRUE(ResidentMustStart(store, messenger));
  // Running with higher rights than ours, it cannot be asked: the system
  // refuses the message. It runs, so no second copy starts.
  messenger.refusing.insert(resident);
  asked = 0;
  EXPECT_FALSE(ResidentMustStart(store, messenger));
  EXPECT_EQ(asked, 0u);
  messenger.refusing.clear();

  // A stale handle names no window: no answer, so it is started.
  messenger.RemoveWindow(resident);
  EXPECT_TRUE(ResidentMustStart(store, messenger));
  // A broadcast handle is not asked at all.
  registry.Put(kKeyPath, "hwndPopupbox", DwordValue(0xFFFF));
  const std::size_t sent = messenger.log.size();
  EXPECT_TRUE(ResidentMustStart(store, messenger));
  EXPECT_EQ(messenger.log.size(), sent);

  const ResidentLaunch launch = ResidentLaunchOf(store).value();
  EXPECT_EQ(launch.file, u"D:\\Tools\\run.exe");
  EXPECT_EQ(launch.directory, u"D:\\Tools");
}

TEST_F(OkCommand, ThePathIsJoinedAsStoredAndTakenFromTheLastLoad) {
  SeedPaths("C:\\Programme\\Lexidrop\\", "lexidrop-resident.exe");
  store.Load("Start", 9);
  // Changed after the last load: not seen.
  registry.Put(kKeyPath, "szPopupFilename", SzValue("other.exe"));
  const ResidentLaunch launch = ResidentLaunchOf(store).value();
  EXPECT_EQ(launch.file, u"C:\\Programme\\Lexidrop\\\\lexidrop-resident.exe");
  EXPECT_EQ(launch.directory, u"C:\\Programme\\Lexidrop\\");

  // A folder in a script outside any code page, a name with a code unit of
  // no pair: handed to the shell unit for unit.
  const std::u16string folder = u"C:\\Users\\\u5C71\u7530\\Lexidrop";
  const std::u16string name = {u'r', 0xD800, u'.', u'e', u'x', u'e'};
  registry.Put(kKeyPath, "szInstallationPath", SzUnits(folder));
  registry.Put(kKeyPath, "szPopupFilename", SzUnits(name));
  store.Reload();
  EXPECT_EQ(ResidentLaunchOf(store).value().file, folder + u"\\" + name);
  EXPECT_EQ(ResidentLaunchOf(store).value().directory, folder);

  // Either part empty names no program: nothing is started, not "\" nor
  // the folder (the shell would show them in an Explorer window).
  SettingsStore never(registry, messenger);  // no Load: both empty
  EXPECT_FALSE(ResidentLaunchOf(never));
  for (const auto& [path, file] : {std::pair{"C:\\Lexidrop", ""}, std::pair{"", "run.exe"}}) {
    SeedPaths(path, file);
    store.Reload();
    EXPECT_FALSE(ResidentLaunchOf(store)) << path << "|" << file;
  }
}

}  // namespace
}  // namespace lexidrop::testing
