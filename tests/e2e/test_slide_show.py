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
    def open_show(self):
        session = self.session("1024x768x24")
        session.seed(DEMO_SETTINGS)
        process, xid, shot = self.start_screen(session)
        x, y, _, _ = session.x_geometry(xid)
        return session, process, xid, (x, y, x + WIDTH, y + HEIGHT), shot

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

    def test_the_show_opens_on_131_a_click_shows_136_at_once_and_three_clicks_reach_137(self):
        session, process, _, rect, shot = self.open_show()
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

    def test_pressing_moving_and_releasing_drags_the_window(self):
        session, _, xid, rect, _ = self.open_show()
        start = (rect[0] + 100, rect[1] + 100)
        path = [start] + [(start[0] + 12 * i, start[1] + 7 * i) for i in range(1, 11)]
        session.drag(path)

        moved = (rect[0] + 120, rect[1] + 70)
        self.assertEqual(wait_until(lambda: session.x_geometry(xid)[:2] == moved, timeout=3),
                         True, "window at %s" % (session.x_geometry(xid),))
        hwnd = session.find_window(TITLE)
        self.assertEqual(session.window_info(hwnd)["rect"],
                         (moved[0], moved[1], moved[0] + WIDTH, moved[1] + HEIGHT))
        # The press also skipped phase 1; the moved window shows phase 2.
        new_rect = (moved[0], moved[1], moved[0] + WIDTH, moved[1] + HEIGHT)
        self.assertIn(wait_until(lambda: shown_frame(session.screenshot("moved"), new_rect),
                                 timeout=3), {136, 133})
