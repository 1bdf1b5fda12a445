"""The slide show as a user sees it: the first picture, what a click does,
and dragging the window by its body."""

import time

from harness import (DEMO_SETTINGS, HEIGHT, PROBE_EXE, START_EXE, TITLE, WIDTH, requires,
                     shown_frame, wait_until)
from test_start_window import StartCase

# The part of frame 137 that no window of the choice covers while the stored
# gesture is the one the frame shows marked.
ABOVE_OK = (0, 0, WIDTH, 162)


@requires(PROBE_EXE, START_EXE)
class SlideShow(StartCase):
    def wait_for_frame(self, session, rect, wanted, timeout, part=None):
        """Screenshots until the window shows frame `wanted`; returns the
        frames seen on the way."""
        seen = []

        def shows_it():
            frame = shown_frame(session.screenshot("frame"), rect, part)
            seen.append(frame)
            return frame == wanted

        wait_until(shows_it, timeout=timeout, interval=0.02)
        return seen

    def test_the_show_opens_on_131_clicks_skip_its_phases_and_its_body_drags_the_window(self):
        session = self.session("1024x768x24")
        session.seed(DEMO_SETTINGS)
        process, xid, shot = self.start_screen(session)
        x, y, _, _ = session.x_geometry(xid)
        rect = (x, y, x + WIDTH, y + HEIGHT)
        # Frame 131, pixel for pixel: it is held 900 ms and the window is
        # found well within that.
        self.assertEqual(shown_frame(shot, rect), 131)
        cx, cy = rect[0] + 40, rect[1] + 150

        session.click(cx, cy)
        seen = self.wait_for_frame(session, rect, 136, timeout=0.9)
        self.assertEqual(seen[-1], 136, "frames after the first click: %s" % seen)
        # Nothing of phase 1 comes back after 136: the click skipped it.
        self.assertNotIn(130, seen[1:])

        session.click(cx, cy)
        seen = self.wait_for_frame(session, rect, 139, timeout=0.9)
        self.assertEqual(seen[-1], 139, "frames after the second click: %s" % seen)

        # Frame 137 comes with the choice: "Ok!" lies over its lower right,
        # so the rows above it are what is compared.
        session.click(cx, cy)
        seen = self.wait_for_frame(session, rect, 137, timeout=0.9, part=ABOVE_OK)
        self.assertEqual(seen[-1], 137, "frames after the third click: %s" % seen)

        # The show is over: a further click and a wait change nothing.
        session.click(cx, cy)
        time.sleep(1.5)
        self.assertEqual(shown_frame(session.screenshot("after"), rect, ABOVE_OK), 137)
        self.assertIsNone(process.poll())

        # Pressing on the picture, moving and releasing drags the window, and
        # the choice with it.
        start = (rect[0] + 100, rect[1] + 100)
        session.drag([start] + [(start[0] + 12 * i, start[1] + 7 * i) for i in range(1, 11)])
        moved = (rect[0] + 120, rect[1] + 70, rect[2] + 120, rect[3] + 70)
        self.assertTrue(wait_until(lambda: session.x_geometry(xid)[:2] == moved[:2], timeout=3),
                        "window at %s" % (session.x_geometry(xid),))
        self.assertEqual(session.window_info(session.find_window(TITLE))["rect"], moved)
        self.assertEqual(wait_until(lambda: shown_frame(session.screenshot("moved"), moved,
                                                        ABOVE_OK), timeout=3), 137)
