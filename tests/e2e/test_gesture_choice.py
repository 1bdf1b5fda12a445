"""The gesture choice and "Ok!" as a user meets them: the buttons over the
last picture with the stored gesture marked, a choice written and announced
to the resident stand-in, its tooltip, and what "Ok!" and Alt+F4 start."""

import time

from harness import (BUTTONS, DEMO_SETTINGS, HEIGHT, INSTALL_DIR, OK_RECT, PROBE_EXE, RESIDENT_EXE,
                     SETTINGS_KEY, SKIP_POINT, START_EXE, TITLE, TOOLTIPS, WIDTH, button_centre,
                     button_rect, dword, frame_picture, label, layout, requires, scaled,
                     shown_frame, sz, wait_until)
from test_start_window import StartCase


def marks(shot, origin, percent=100):
    """Per button: True (selected face), False (normal face) or None (shows
    neither)."""
    found = []
    for index, (_, _, name) in enumerate(BUTTONS):
        face = shot.crop(button_rect(origin, index, percent)).tobytes()
        found.append(True if face == label(name, True, percent).tobytes() else
                     False if face == label(name, False, percent).tobytes() else None)
    return found


class ChoiceCase(StartCase):
    """What the cases of the choice share: the show clicked through to the
    buttons, their marks, the stand-in's notices."""

    def open_show(self, session, code_page=None):
        process, xid, _ = self.start_screen(session, code_page)
        x, y, _, _ = session.x_geometry(xid)
        return process, (x, y)

    def skip(self, session, origin, wanted_frame=None, clicks=1):
        session.xdotool("mousemove", *scaled(SKIP_POINT, self.percent, origin),
                        "click", "--repeat", clicks, "--delay", 1, 1)
        if wanted_frame is not None:
            rect = scaled((0, 0, WIDTH, HEIGHT), self.percent, origin)
            shown = wait_until(lambda: shown_frame(session.screenshot("skip"), rect,
                                                   percent=self.percent) == wanted_frame,
                               timeout=3, interval=0.05)
            self.assertTrue(shown, "frame %d did not come" % wanted_frame)

    def reach_choice(self, session, origin, expected_marks, last_clicks=1):
        """Clicks through the three phases; returns the screenshot once the
        buttons show `expected_marks` and "Ok!" is up."""
        self.skip(session, origin, 136)
        self.skip(session, origin, 139)
        self.skip(session, origin, clicks=last_clicks)
        return self.wait_for_marks(session, origin, expected_marks)

    def wait_for_marks(self, session, origin, expected):
        seen = []

        def shows_choice():
            shot = session.screenshot("choice")
            seen.append(marks(shot, origin, self.percent))
            ok = shot.crop(scaled(OK_RECT, self.percent, origin))
            frame = self._frame_137_at(scaled(OK_RECT, self.percent))
            return shot if seen[-1] == expected and ok.tobytes() != frame else None

        shot = wait_until(shows_choice, timeout=5, interval=0.1)
        self.assertTrue(shot, "the choice shows %s, not %s" % (seen[-1:], expected))
        return shot

    def _frame_137_at(self, rect):
        return frame_picture(137, self.percent).crop(rect).tobytes()

    def notices(self, session):
        return [(v["nMaustaste"], v["bMausshift"]) for event, v in session.resident_log()
                if event == "CONFIGCHANGE"]

    def rest_on(self, session, x, y):
        """Rests the mouse at (x, y) until a tooltip shows; returns the
        tooltip's rectangle."""
        session.xdotool("mousemove", x, y)

        def shown():
            hwnd = session.find_window("LDPtooltipV1")
            info = session.window_info(hwnd) if hwnd else None
            return info["rect"] if info and info["visible"] else None

        rect = wait_until(shown, timeout=3)
        self.assertTrue(rect, "no tooltip appeared")
        return rect

    def assert_tooltip(self, session, origin, index):
        """Resting on gesture button `index` shows its tooltip 3 right of
        and 3 below the button's bottom-left corner, as large as its text on
        one line in Arial 8 pt at the screen's DPI plus 8 by 4, all scaled:
        as the probe's reference window draws it below the start window with
        100 %'s margins, so at 100 % pixel for pixel (as far as the screen
        shows it: the longest runs off a 1024 x 768 screen)."""
        percent = self.percent
        at = (10, origin[1] + layout(HEIGHT, percent) + 10)
        _, (reference, width, height) = session.probe_window("text", *at, TOOLTIPS[index])
        left, top, _, bottom = button_rect(origin, index, percent)
        tip = self.rest_on(session, left + 10, (top + bottom) // 2)
        offset = layout(3, percent)
        self.assertEqual(tip[:2], (left + offset, bottom + offset))
        self.assertEqual((tip[2] - tip[0], tip[3] - tip[1]),
                         (width - 8 + layout(8, percent), height - 4 + layout(4, percent)))
        if percent == 100:
            shot = session.screenshot("tooltip")
            width = min(width, shot.width - tip[0])
            self.assertEqual(shot.crop((tip[0], tip[1], tip[0] + width, tip[3])).tobytes(),
                             shot.crop((at[0], at[1], at[0] + width, at[1] + height)).tobytes())
        session.close_window(reference)

    def press_ok(self, session, origin):
        left, top, right, bottom = scaled(OK_RECT, self.percent, origin)
        session.click((left + right) // 2, (top + bottom) // 2)

    def assert_ok_launches_the_resident(self, session, folder=INSTALL_DIR):
        """"Ok!" at the choice starts the stand-in installed in `folder`, in
        that folder, and ends the start screen."""
        session.install_resident(folder)
        process, origin = self.open_show(session)
        self.reach_choice(session, origin, [True, False, False])
        self.press_ok(session, origin)
        self.assertEqual(self.wait_for_exit(process), 0)
        log = wait_until(lambda: session.resident_log(folder), timeout=20)
        self.assertTrue(log, "the stand-in was not started from %s" % folder)
        self.assertEqual(log[0][0], "START")
        self.assertEqual(log[0][1]["cwd"], folder)
        self.assertTrue(wait_until(lambda: session.find_window("Lexidrop"), timeout=10))


@requires(PROBE_EXE, START_EXE, RESIDENT_EXE)
class GestureChoice(ChoiceCase):
    time_limit = 150

    def test_three_clicks_bring_the_buttons_with_the_stored_gesture_marked(self):
        session = self.session()
        cases = [((1, 0), [True, False, False]), ((1, 1), [False, True, False]),
                 ((3, 0), [False, False, True]), ((2, 0), [False, False, False]),
                 ((3, 1), [False, False, False]), (None, [False, False, False])]
        for pair, expected in cases:
            with self.subTest(pair=pair):
                if pair is None:
                    session.reg_delete_key(SETTINGS_KEY)  # nothing can be loaded
                else:
                    session.seed(dict(DEMO_SETTINGS, nMaustaste=dword(pair[0]),
                                      bMausshift=dword(pair[1])))
                process, origin = self.open_show(session)
                shot = self.reach_choice(session, origin, expected)
                # Everything but "Ok!" and the marks is frame 137 itself.
                window = shot.crop((origin[0], origin[1], origin[0] + WIDTH, origin[1] + HEIGHT))
                below = (0, 130, WIDTH, OK_RECT[1])
                self.assertEqual(window.crop(below).tobytes(), self._frame_137_at(below))
                self.close_with_alt_f4(session, process)

    def test_a_press_dragged_or_cut_off_chooses_nothing_and_a_click_is_written_at_once(self):
        session = self.session()
        session.seed(dict(DEMO_SETTINGS, nMaustaste=dword(3), bMausshift=dword(0)))
        resident, popupbox = session.start_resident()
        # Started and ended with Alt+F4, it sends the running stand-in nothing.
        process, _, _ = self.start_screen(session)
        self.close_with_alt_f4(session, process)
        self.assertEqual([event for event, _ in session.resident_log()], ["START"])
        process, origin = self.open_show(session)
        self.reach_choice(session, origin, [False, False, True])
        right, shift_right = button_centre(origin, 0), button_centre(origin, 1)

        # Onto the neighbour, released there; then off onto the picture.
        session.drag([right, (right[0] + 20, right[1]), shift_right])
        self.wait_for_marks(session, origin, [False, False, True])
        session.drag([right, (right[0], right[1] - 20), (right[0], right[1] - 60)])
        self.wait_for_marks(session, origin, [False, False, True])
        # A press cut off by the system (WM_CANCELMODE, as when a window
        # comes to the front), then released on the button without a move.
        session.xdotool("mousemove", *right, "mousedown", 1)
        self.wait_for_marks(session, origin, [True, False, False])
        button = next(c for c in session.controls(TITLE)[0]["controls"]
                      if c["text"] == BUTTONS[0][0])
        session.probe("cancel-mode", button["hwnd"])
        self.wait_for_marks(session, origin, [False, False, True])
        session.xdotool("mouseup", 1)
        time.sleep(0.5)
        self.wait_for_marks(session, origin, [False, False, True])
        self.assertEqual(self.notices(session), [])
        self.assertEqual((session.reg_dword("nMaustaste"), session.reg_dword("bMausshift")), (3, 0))

        # A plain click still chooses, at once: written, and announced with
        # the new button first, then with the pair.
        session.click(*shift_right)
        self.assertTrue(wait_until(lambda: len(self.notices(session)) == 2, timeout=5))
        self.assertEqual(self.notices(session), [("1", "0"), ("1", "1")])
        self.wait_for_marks(session, origin, [False, True, False])
        values = session.reg_values()
        self.assertEqual(values.pop("hwndStart"), dword(session.find_window(TITLE)))
        self.assertEqual(values.pop("hwndPopupbox"), dword(popupbox))
        self.assertEqual(values, dict(DEMO_SETTINGS, nMaustaste=dword(1), bMausshift=dword(1)))

        # The button already selected: the same pair twice more.
        session.click(*shift_right)
        self.assertTrue(wait_until(lambda: len(self.notices(session)) == 4, timeout=5))
        self.assertEqual(self.notices(session)[2:], [("1", "1"), ("1", "1")])

        # "Ok!" asks the running stand-in, which says it runs: nothing is
        # started, and the start screen ends.
        self.press_ok(session, origin)
        self.wait_for_exit(process)
        time.sleep(1.5)  # a launch would come through the shell, a moment later
        events = [event for event, _ in session.resident_log()]
        self.assertEqual(events.count("QUERYRUNNING"), 1)
        self.assertNotIn("ALREADYRUNNING", events)
        self.assertEqual(len(session.running("lexidrop-resident")), 1)
        self.assertIsNone(resident.poll())

    def test_ok_starts_the_resident_in_its_folder_of_any_script_when_none_answers(self):
        # A stale handle once was the resident's window and names none now;
        # a folder named outside the system's code page is taken as stored.
        elsewhere = "C:\\Benutzer\\\u5c71\u7530\\Lexidrop"
        for folder, seeded in ((INSTALL_DIR, {}),
                               (INSTALL_DIR, {"hwndPopupbox": dword(0x0001FFF0)}),
                               (elsewhere, {"szInstallationPath": sz(elsewhere)})):
            with self.subTest(folder=folder, seeded=sorted(seeded)):
                session = self.session()
                session.seed(dict(DEMO_SETTINGS, **seeded))
                self.assertIsNone(session.window_info(0x0001FFF0))
                self.assert_ok_launches_the_resident(session, folder)

    def test_alt_f4_in_the_show_or_at_the_choice_starts_nothing_and_keeps_the_gesture(self):
        # Everything in place for a launch: only Alt+F4 keeps it from one.
        session = self.session()
        session.seed(DEMO_SETTINGS)
        session.install_resident()
        process, _ = self.open_show(session)
        self.close_with_alt_f4(session, process)
        process, origin = self.open_show(session)
        self.reach_choice(session, origin, [True, False, False])
        session.click(*button_centre(origin, 1))  # "shiftrechts button"
        self.wait_for_marks(session, origin, [False, True, False])
        self.close_with_alt_f4(session, process)
        # A launch through the shell would start asynchronously: give it time.
        time.sleep(1.5)
        self.assertEqual(session.running("lexidrop-resident"), [])
        self.assertFalse(session.resident_log_path().exists())
        self.assertIsNone(session.reg_dword("hwndPopupbox"))
        self.assertEqual(session.find_window("Lexidrop"), 0)
        self.assertEqual((session.reg_dword("nMaustaste"), session.reg_dword("bMausshift")),
                         (1, 1))

    def test_a_fast_double_click_in_phase_3_brings_the_choice_and_its_german_tooltips(self):
        # Two presses a millisecond apart both come before the tick that the
        # first one armed: that tick finds phase 5, not 4.
        session = self.session()
        session.seed(DEMO_SETTINGS)
        process, origin = self.open_show(session)
        self.reach_choice(session, origin, [True, False, False], last_clicks=2)
        session.click(*button_centre(origin, 2))
        self.wait_for_marks(session, origin, [False, False, True])
        # Resting on a button shows its tooltip below it; the keyboard stays
        # with the start window: Alt+F4 ends the program.
        self.assert_tooltip(session, origin, 1)  # "shiftrechts", the longest text
        self.close_with_alt_f4(session, process)
