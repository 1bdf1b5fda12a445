"""lexidrop-start.exe as a user starts it: where its window appears and what
it looks like, what it does to the settings key, and that Alt+F4 ends it
without starting the resident program."""

import time
import unittest

from harness import (COMPANY_KEY, DEMO_SETTINGS, HEIGHT, PROBE_EXE, RESIDENT_EXE, SETTINGS_KEY,
                     START_EXE, TITLE, TITLE_REGEX, WIDTH, WS_EX_TOPMOST, WS_POPUP, WS_SYSMENU,
                     E2eCase, as_dword, dword, raw, requires, shown_frame, sz, wait_until)

PHASE_1_FRAMES = {131, 130, 129, 140}
# Windows adds these to every top-level window's style by itself.
WS_VISIBLE_CLIPSIBLINGS = 0x10000000 | 0x04000000

# Values as the resident program or a damaged install may leave them; the
# start screen only reads them at start, so they must stay as they are.
HOSTILE_SETTINGS = dict(DEMO_SETTINGS, **{
    "nMaustaste": dword(7),
    "bMausshift": dword(2),
    "bAutostart": raw(4, b"\x01\x00"),
    "nLastY": raw(4, b"\x01\x02\x03\x04\x05\x06\x07\x08"),
    "nLastX": dword(0xFFFFFFFF),
    "szLogin": sz("ohne Ende", nul=False),
    "szAlias": raw(1, b""),
    "szEmail": raw(3, b"\x00\xff\x10"),
    "szLearnFilename": sz("W\xf6rterbuch-" + "x" * 4000 + ".txt"),
    "hwndStart": dword(0x12345678),
})


class StartCase(E2eCase):
    # The display scale the program is expected at, in percent.
    percent = 100

    def start_screen(self, session, code_page=None):
        """Starts the program (under the system code page given), waits for
        its window and its first picture; returns (process, X window id,
        screenshot)."""
        process = session.spawn(START_EXE, name="start", code_page=code_page)
        # Wine gives the window's legacy X name (Latin-1) through the
        # program's own code page, so elsewhere the window is found by the
        # start of it, and its real name checked.
        xid = session.wait_for_x_window(TITLE_REGEX if code_page in (None, 1252) else "^Einf")
        self.assertEqual(session.x_window_name(xid), TITLE)
        x, y, width, height = session.x_geometry(xid)
        rect = (x, y, x + width, y + height)
        shot = wait_until(lambda: self._frame_shot(session, rect), timeout=10, interval=0.2)
        self.assertTrue(shot, "the window does not show a frame at %s" % (rect,))
        return process, xid, shot

    def _frame_shot(self, session, rect):
        shot = session.screenshot("window")
        return shot if shown_frame(shot, rect, percent=self.percent) is not None else None

    def close_with_alt_f4(self, session, process):
        session.key("alt+F4")
        self.wait_for_exit(process)
        self.assertEqual(session.find_window(TITLE), 0)


@requires(PROBE_EXE, START_EXE)
class StartWindowPlacement(StartCase):
    def assert_centred(self, screen, left, top):
        session = self.session(screen)
        session.seed(DEMO_SETTINGS)
        _, xid, shot = self.start_screen(session)

        self.assertEqual(session.x_geometry(xid), (left, top, WIDTH, HEIGHT))
        rect = (left, top, left + WIDTH, top + HEIGHT)
        self.assertIn(shown_frame(shot, rect), PHASE_1_FRAMES)

        hwnd = session.find_window(TITLE)
        info = session.window_info(hwnd)
        self.assertEqual(info["title"], TITLE)
        self.assertEqual(info["rect"], rect)
        self.assertTrue(info["visible"])
        self.assertEqual(info["style"] & ~WS_VISIBLE_CLIPSIBLINGS, WS_POPUP | WS_SYSMENU)
        self.assertEqual(info["exstyle"], WS_EX_TOPMOST)

    def test_centred_on_1024_by_768(self):
        self.assert_centred("1024x768x24", 337, 283)

    def test_centred_on_800_by_600(self):
        self.assert_centred("800x600x24", 225, 199)

    def test_centred_on_640_by_480(self):
        self.assert_centred("640x480x24", 145, 139)

    def test_stays_in_front_of_a_window_activated_later(self):
        session = self.session("800x600x24")
        session.seed(DEMO_SETTINGS)
        self.start_screen(session)
        start = session.find_window(TITLE)
        cover = session.spawn(PROBE_EXE, "popup", 0, 0, 800, 600, "ff0000", b"Decke".hex(),
                              "normal", name="cover")
        self.assertTrue(wait_until(lambda: "ready" in session.output(cover), timeout=20))
        covering = int(session.output(cover).split()[1])

        # By Windows' z-order; Xvfb without a window manager stacks Wine's
        # windows by the order they appeared, so a screenshot cannot tell.
        self.assertEqual(session.window_at(400, 300), start)
        self.assertEqual(session.window_at(225, 199), start)
        self.assertEqual(session.window_at(225 + WIDTH - 1, 199 + HEIGHT - 1), start)
        self.assertEqual(session.window_at(224, 199), covering)
        self.assertEqual(session.window_at(225 + WIDTH, 300), covering)


@requires(PROBE_EXE, START_EXE)
class StartWindowSettings(StartCase):
    def test_records_its_handle_as_hwndStart_and_changes_nothing_else(self):
        session = self.session()
        session.seed(DEMO_SETTINGS)
        before = session.reg_tree()
        process, _, _ = self.start_screen(session)

        values = session.reg_values()
        stored = values.pop("hwndStart", None)
        self.assertEqual(stored[0], 4, "hwndStart is not a REG_DWORD")
        hwnd = as_dword(stored)
        self.assertEqual(hwnd, session.find_window(TITLE))
        info = session.window_info(hwnd)
        self.assertEqual(info["title"], TITLE)
        self.assertEqual(info["rect"], (337, 283, 337 + WIDTH, 283 + HEIGHT))
        self.assertEqual(values, DEMO_SETTINGS)

        # The handle stays after the window has gone; nothing else appeared.
        self.close_with_alt_f4(session, process)
        before["Software\\Vintrel\\release 1"]["hwndStart"] = dword(hwnd)
        self.assertEqual(session.reg_tree(), before)

    def test_hostile_values_are_read_and_left_as_they_are(self):
        session = self.session()
        session.seed(HOSTILE_SETTINGS)
        process, _, _ = self.start_screen(session)

        values = session.reg_values()
        hwnd = session.find_window(TITLE)
        self.assertEqual(values.pop("hwndStart"), dword(hwnd))
        expected = dict(HOSTILE_SETTINGS)
        del expected["hwndStart"]
        self.assertEqual(values, expected)
        self.close_with_alt_f4(session, process)

    def assert_shows_and_creates_nothing(self, session):
        before = session.reg_tree()
        process, xid, _ = self.start_screen(session)
        self.assertEqual(session.x_geometry(xid), (337, 283, WIDTH, HEIGHT))
        self.assertEqual(session.reg_tree(), before)
        self.close_with_alt_f4(session, process)
        self.assertEqual(session.reg_tree(), before)

    def test_without_the_company_key_it_shows_and_writes_nothing(self):
        session = self.session()
        session.reg_delete_key(COMPANY_KEY)
        self.assert_shows_and_creates_nothing(session)
        self.assertIsNone(session.reg_tree(COMPANY_KEY))

    def test_without_release_1_it_shows_and_writes_nothing(self):
        session = self.session()
        session.seed(DEMO_SETTINGS, "Software\\Vintrel\\release 2")
        session.seed({"szUrlVintrel": sz("http://www.vintrel.de/")}, COMPANY_KEY)
        self.assert_shows_and_creates_nothing(session)
        self.assertIsNone(session.reg_tree(SETTINGS_KEY))


@requires(PROBE_EXE, START_EXE, RESIDENT_EXE)
class StartWindowClose(StartCase):
    def test_alt_f4_ends_it_without_starting_the_resident(self):
        # Everything in place for a launch: only Alt+F4 keeps it from one.
        session = self.session()
        session.seed(DEMO_SETTINGS)
        session.install_resident()
        process, _, _ = self.start_screen(session)
        self.close_with_alt_f4(session, process)

        # A launch through the shell would start asynchronously: give it time.
        time.sleep(1.5)
        self.assertEqual(session.running("lexidrop-resident"), [])
        self.assertFalse(session.resident_log_path().exists())
        self.assertIsNone(session.reg_dword("hwndPopupbox"))
        self.assertEqual(session.find_window("Lexidrop"), 0)

    def test_start_and_alt_f4_send_nothing_to_a_running_resident(self):
        session = self.session()
        session.seed(DEMO_SETTINGS)
        resident = session.spawn(session.install_resident(), name="resident")
        popupbox = wait_until(lambda: session.reg_dword("hwndPopupbox"), timeout=20)
        self.assertTrue(popupbox, "the stand-in did not come up")

        process, _, _ = self.start_screen(session)
        self.close_with_alt_f4(session, process)

        self.assertIsNone(resident.poll(), "the stand-in ended")
        self.assertEqual(session.reg_dword("hwndPopupbox"), popupbox)
        self.assertEqual([event for event, _ in session.resident_log()], ["START"])
        self.assertEqual(len(session.running("lexidrop-resident")), 1)


if __name__ == "__main__":
    unittest.main()
