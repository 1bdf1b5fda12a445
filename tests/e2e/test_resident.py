"""The resident stand-in as the start screen meets it: found through
hwndPopupbox, answering the query, reading the key at each change notice,
and gone from the key when it ends."""

import unittest

from harness import (COMPANY_KEY, DEMO_SETTINGS, PROBE_EXE, RESIDENT_EXE, SETTINGS_KEY, E2eCase,
                     dword, raw, requires, sz, wait_until)

QUERY = "LDPAPI_MSG_QUERYRUNNING"
CHANGE = "LDPAPI_MSG_CONFIGCHANGE"


@requires(PROBE_EXE, RESIDENT_EXE)
class ResidentStandIn(E2eCase):
    def window_picture(self, session, hwnd, label, differs_from=(), equals=None):
        """The stand-in's window as the screen shows it once it is painted
        and still, and differs from every picture in `differs_from` (or
        equals `equals`): it repaints after the notice has been answered."""
        left, top, right, bottom = session.window_info(hwnd)["rect"]
        shots = []

        def settled():
            image = session.screenshot(label).crop((left, top, right, bottom))
            shots.append(image.tobytes())
            painted = len(image.getcolors(maxcolors=1 << 16) or ()) >= 3
            still = len(shots) >= 2 and shots[-1] == shots[-2]
            picture = shots[-1]
            if not (painted and still) or picture in differs_from:
                return None
            if equals is not None and picture != equals:
                return None
            return picture

        picture = wait_until(settled, timeout=5, interval=0.1)
        self.assertTrue(picture, "the window did not repaint as expected (%s)" % label)
        return picture

    def test_stores_its_window_answers_the_query_and_each_notice_and_a_second_copy_ends(self):
        session = self.session()
        session.seed(DEMO_SETTINGS)
        first, hwnd = session.start_resident()

        info = session.window_info(hwnd)
        self.assertIsNotNone(info, "hwndPopupbox names no window")
        self.assertEqual(info["title"], "Lexidrop")
        self.assertTrue(info["visible"])
        self.assertEqual(session.find_window("Lexidrop"), hwnd)
        self.assertEqual(session.send(hwnd, QUERY), 1)

        log = session.resident_log()
        self.assertEqual([event for event, _ in log], ["START", "QUERYRUNNING"])
        self.assertEqual(int(log[0][1]["hwnd"], 16), hwnd)
        self.assertEqual(log[1][1], {"nMaustaste": "1", "bMausshift": "0"})
        # Only its own value: everything seeded is as it was.
        values = session.reg_values()
        del values["hwndPopupbox"]
        self.assertEqual(values, DEMO_SETTINGS)

        # A second copy leaves the first in charge.
        second = session.spawn(session.install_resident(), name="second")
        self.assertEqual(self.wait_for_exit(second), 0)
        self.assertIsNone(first.poll(), "the first copy ended")
        self.assertEqual(session.reg_dword("hwndPopupbox"), hwnd)
        self.assertEqual(session.send(hwnd, QUERY), 1)
        self.assertEqual(len(session.x_windows("^Lexidrop$")), 1)
        self.assertEqual([event for event, _ in session.resident_log()],
                         ["START", "QUERYRUNNING", "ALREADYRUNNING", "QUERYRUNNING"])

        # Each change notice logs the values then stored and repaints: each
        # gesture looks different from the others, and the first one looks
        # as it did before.
        right = self.window_picture(session, hwnd, "right-button")
        session.seed({"nMaustaste": dword(3), "bMausshift": dword(0)})
        self.assertEqual(session.send(hwnd, CHANGE), 0)
        middle = self.window_picture(session, hwnd, "middle-button", differs_from=[right])
        session.seed({"nMaustaste": dword(1), "bMausshift": dword(1)})
        session.send(hwnd, CHANGE)
        self.window_picture(session, hwnd, "shift-right-button", differs_from=[right, middle])
        # Hostile values are logged as they are stored.
        session.reg_delete_value(SETTINGS_KEY, "nMaustaste")
        session.reg_put(SETTINGS_KEY, "bMausshift", raw(4, b"\x01\x00"))
        session.send(hwnd, CHANGE)
        session.seed({"nMaustaste": dword(1), "bMausshift": dword(0)})
        session.send(hwnd, CHANGE)
        self.window_picture(session, hwnd, "right-again", equals=right)

        changes = [fields for event, fields in session.resident_log() if event == "CONFIGCHANGE"]
        self.assertEqual(changes, [
            {"nMaustaste": "3", "bMausshift": "0"},
            {"nMaustaste": "1", "bMausshift": "1"},
            {"nMaustaste": "-", "bMausshift": "bytes:0100"},
            {"nMaustaste": "1", "bMausshift": "0"},
        ])

    def test_closing_removes_its_own_hwndPopupbox_only_and_without_its_key_it_creates_nothing(
            self):
        session = self.session()
        for own in (True, False):
            with self.subTest(own=own):
                session.seed(DEMO_SETTINGS)
                process, hwnd = session.start_resident()
                expected = dict(DEMO_SETTINGS)
                if not own:
                    # A newer copy of the resident program took the value over.
                    expected["hwndPopupbox"] = dword(hwnd + 4)
                    session.seed({"hwndPopupbox": expected["hwndPopupbox"]})
                session.close_window(hwnd)
                self.assertEqual(self.wait_for_exit(process), 0)
                self.assertEqual(session.reg_values(), expected)
                self.assertEqual(session.resident_log()[-1][0], "EXIT")
                self.assertIsNone(session.window_info(hwnd))
        for missing in (COMPANY_KEY, SETTINGS_KEY):
            with self.subTest(missing=missing):
                session.reg_delete_key(COMPANY_KEY)
                if missing == SETTINGS_KEY:
                    session.seed({"szUrlVintrel": sz("http://www.vintrel.de/")}, COMPANY_KEY)
                before = session.reg_tree()
                process = session.spawn(session.install_resident(), name="resident")
                session.wait_for_x_window("^Lexidrop$")
                hwnd = session.find_window("Lexidrop")
                self.assertEqual(session.send(hwnd, QUERY), 1)
                session.close_window(hwnd)
                self.assertEqual(self.wait_for_exit(process), 0)
                self.assertEqual(session.reg_tree(), before)
                log = session.resident_log()[-3:]
                self.assertTrue(log[0][1].pop("cwd", None), "no working folder logged")
                self.assertEqual(log, [
                    ("START", {"hwnd": "0x%08x" % hwnd, "nMaustaste": "-", "bMausshift": "-"}),
                    ("QUERYRUNNING", {"nMaustaste": "-", "bMausshift": "-"}),
                    ("EXIT", {"nMaustaste": "-", "bMausshift": "-"}),
                ])


if __name__ == "__main__":
    unittest.main()
