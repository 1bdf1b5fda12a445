"""The start screen on screens of 125, 150 and 200 % (Wine's LogPixels 120,
144 and 192): its window one frame of that scale's pictures, centred, and
showing them pixel for pixel; the choice at the scale's places, written and
announced; the tooltip as large as its text in a font made for the DPI,
with its offset and margins scaled."""

from harness import (DEMO_SETTINGS, HEIGHT, PROBE_EXE, RESIDENT_EXE, START_EXE, TITLE, WIDTH,
                     button_centre, dword, layout, requires, wait_until)
from test_gesture_choice import ChoiceCase


@requires(PROBE_EXE, START_EXE, RESIDENT_EXE)
class DisplayScale(ChoiceCase):
    time_limit = 120

    def assert_drawn_at(self, percent):
        self.percent = percent
        session = self.session(log_pixels=96 * percent // 100)
        session.seed(dict(DEMO_SETTINGS, nMaustaste=dword(1), bMausshift=dword(0)))
        session.start_resident()
        # One frame of the scale, centred on the 1024 x 768 screen, showing
        # a frame of the scale's first phase pixel for pixel.
        process, xid, _ = self.start_screen(session)
        width, height = layout(WIDTH, percent), layout(HEIGHT, percent)
        origin = ((1024 - width) // 2, (768 - height) // 2)
        self.assertEqual(session.x_geometry(xid), origin + (width, height))
        self.reach_choice(session, origin, [True, False, False])

        # Resting on "mittel": the tooltip below it, as large as the text in
        # Arial 8 pt at this DPI plus the scaled margins.
        self.assert_tooltip(session, origin, 2)

        # A click on the scaled "mittel" chooses it: written and announced.
        session.click(*button_centre(origin, 2, percent))
        self.assertTrue(wait_until(lambda: len(self.notices(session)) == 2, timeout=5))
        self.assertEqual(self.notices(session), [("3", "0"), ("3", "0")])
        self.wait_for_marks(session, origin, [False, False, True])
        self.assertEqual((session.reg_dword("nMaustaste"), session.reg_dword("bMausshift")), (3, 0))
        self.assertEqual(session.find_window(TITLE), session.reg_dword("hwndStart"))
        self.close_with_alt_f4(session, process)

    def test_125_percent(self):
        self.assert_drawn_at(125)

    def test_150_percent(self):
        self.assert_drawn_at(150)

    def test_200_percent(self):
        self.assert_drawn_at(200)
