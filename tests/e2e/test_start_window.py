"""lexidrop-start.exe as a user starts it: where its window appears and what
it looks like, and what it does to the settings key."""

import unittest

from harness import (COMPANY_KEY, DEMO_SETTINGS, HEIGHT, PROBE_EXE, SETTINGS_KEY, START_EXE, TITLE,
                     TITLE_REGEX, WIDTH, WS_EX_TOPMOST, WS_POPUP, WS_SYSMENU, WS_VISIBLE, E2eCase,
                     dword, raw, requires, shown_frame, sz, wait_until)

PHASE_1_FRAMES = {131, 130, 129, 140}
# Windows adds these to every top-level window's style by itself.
WS_VISIBLE_CLIPSIBLINGS = WS_VISIBLE | 0x04000000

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

    def assert_centred(self, session, left, top):
        """Starts the program: a borderless topmost popup at (left, top)
        showing phase 1. Returns (process, its window)."""
        process, xid, shot = self.start_screen(session)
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
        return process, hwnd


@requires(PROBE_EXE, START_EXE)
class StartWindowPlacement(StartCase):
    def test_centred_on_640_by_480(self):
        session = self.session("640x480x24")
        session.seed(DEMO_SETTINGS)
        self.assert_centred(session, 145, 139)

    def test_centred_on_800_by_600_and_in_front_of_a_window_activated_later(self):
        session = self.session("800x600x24")
        session.seed(DEMO_SETTINGS)
        _, start = self.assert_centred(session, 225, 199)
        _, (covering,) = session.probe_window("popup", 0, 0, 800, 600, "ff0000", "Decke", "normal")

        # By Windows' z-order; Xvfb without a window manager stacks Wine's
        # windows by the order they appeared, so a screenshot cannot tell.
        self.assertEqual(session.window_at(400, 300), start)
        self.assertEqual(session.window_at(225, 199), start)
        self.assertEqual(session.window_at(225 + WIDTH - 1, 199 + HEIGHT - 1), start)
        self.assertEqual(session.window_at(224, 199), covering)
        self.assertEqual(session.window_at(225 + WIDTH, 300), covering)


@requires(PROBE_EXE, START_EXE)
class StartWindowSettings(StartCase):
    def test_records_its_handle_as_hwndStart_and_leaves_even_hostile_values_as_they_are(self):
        session = self.session()
        for seeded in (DEMO_SETTINGS, HOSTILE_SETTINGS):
            with self.subTest(hostile=seeded is HOSTILE_SETTINGS):
                session.seed(seeded)
                before = session.reg_tree()
                # Centred on 1024 x 768; hwndStart, a REG_DWORD, names the
                # window, and nothing else changed.
                process, hwnd = self.assert_centred(session, 337, 283)
                before[SETTINGS_KEY]["hwndStart"] = dword(hwnd)
                self.assertEqual(session.reg_tree(), before)
                # The handle stays after the window has gone.
                self.close_with_alt_f4(session, process)
                self.assertEqual(session.reg_tree(), before)

    def test_without_its_key_it_shows_and_writes_nothing(self):
        session = self.session()
        for missing in (COMPANY_KEY, SETTINGS_KEY):
            with self.subTest(missing=missing):
                session.reg_delete_key(COMPANY_KEY)
                if missing == SETTINGS_KEY:
                    session.seed(DEMO_SETTINGS, "Software\\Vintrel\\release 2")
                    session.seed({"szUrlVintrel": sz("http://www.vintrel.de/")}, COMPANY_KEY)
                before = session.reg_tree()
                process, _ = self.assert_centred(session, 337, 283)
                self.assertEqual(session.reg_tree(), before)
                self.close_with_alt_f4(session, process)
                self.assertEqual(session.reg_tree(), before)
                self.assertIsNone(session.reg_tree(missing))


if __name__ == "__main__":
    unittest.main()
