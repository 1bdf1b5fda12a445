"""The harness itself: a session has the screen it was asked for, input and
screenshots reach the window under test, and stopping leaves nothing
running, also when the test body failed."""

import os
import shutil
import signal
import subprocess
import time
import unittest
from pathlib import Path

from harness import (PROBE_EXE, REPO, RUNS, WS_EX_TOPMOST, E2eCase, WineSession, process_alive,
                     processes_of_prefix, requires, wait_until)

RED = (255, 0, 0)


def start_popup(session, x, y, width, height):
    """The probe's plain red test window; returns (process, hwnd)."""
    process, (hwnd,) = session.probe_window("popup", x, y, width, height, "ff0000", "Einführung")
    return process, hwnd


def abandon(arguments, then=""):
    """Starts WineSession(arguments) in a Python that then runs `then` (the
    session is s) and dies without stopping it, as CTest's kill at a
    timeout leaves one; returns its Xvfb's pid and its prefix."""
    code = ("import sys, os; sys.path.insert(0, %r)\n"
            "from harness import WineSession, dword\n"
            "s = WineSession(%s).start()\n%s\n"
            "print(s.xvfb_pid, s.prefix, flush=True)\n"
            "os._exit(0)\n" % (os.path.dirname(os.path.abspath(__file__)), arguments, then))
    words = subprocess.run(["/usr/bin/python3", "-c", code], check=True, capture_output=True,
                           text=True, timeout=120).stdout.split()
    return int(words[0]), Path(words[1])


@requires(PROBE_EXE)
class SessionScreen(E2eCase):
    def test_the_screen_is_the_size_chosen_and_screenshot_input_and_close_reach_the_window(self):
        session = self.session("800x600x24")
        # Windows and X alike.
        self.assertEqual(session.display_size(), (800, 600))
        self.assertEqual(session.screen_facts()[:2], (800, 600))
        process, hwnd = start_popup(session, 100, 50, 200, 100)

        xid = session.wait_for_x_window("^Einführung$")
        self.assertEqual(session.x_geometry(xid), (100, 50, 200, 100))
        self.assertEqual(session.find_window("Einführung"), hwnd)
        info = session.window_info(hwnd)
        self.assertEqual(info["title"], "Einführung")
        self.assertEqual(info["rect"], (100, 50, 300, 150))
        self.assertTrue(info["exstyle"] & WS_EX_TOPMOST)

        shot = session.screenshot("popup")
        for corner in [(100, 50), (299, 50), (100, 149), (299, 149)]:
            self.assertEqual(shot.getpixel(corner), RED, corner)
        for outside in [(99, 50), (300, 50), (100, 49), (100, 150)]:
            self.assertNotEqual(shot.getpixel(outside), RED, outside)

        session.click(150, 70)
        self.assertTrue(wait_until(lambda: "up 50 20" in session.output(process), timeout=5),
                        session.output(process))
        # A drag delivers every move, in client coordinates; the last move and
        # the release lie outside the window, where the capture still reports
        # them.
        clicked = len(session.output(process).splitlines())
        session.drag([(110, 60), (140, 70), (180, 80), (350, 40)])
        self.assertTrue(wait_until(lambda: "up 250 -10" in session.output(process), timeout=5))
        lines = session.output(process).splitlines()[clicked:]
        self.assertEqual(lines[0], "down 10 10")
        for move in ["move 40 20", "move 80 30", "move 250 -10"]:
            self.assertIn(move, lines)
        self.assertEqual(lines[-1], "up 250 -10")

        session.key("alt+F4")
        self.assertEqual(self.wait_for_exit(process), 0)
        self.assertIn("closed", session.output(process))
        self.assertEqual(session.find_window("Einführung"), 0)


@requires(PROBE_EXE)
class SessionStop(E2eCase):
    def test_stop_ends_every_process_and_removes_the_prefix(self):
        session = WineSession("SessionStop.everything", "640x480x24")
        try:
            with session:
                start_popup(session, 10, 10, 50, 50)
                pids = processes_of_prefix(session.prefix)
                xvfb = session.xvfb_pid
                display = session.display
                # The popup, the wineserver and Wine's own services.
                self.assertGreaterEqual(len(pids), 2)
                raise RuntimeError("a failing test body")
        except RuntimeError:
            pass
        self.assertEqual([p for p in pids if process_alive(p)], [])
        self.assertFalse(process_alive(xvfb))
        self.assertFalse(os.path.exists("/tmp/.X11-unix/X%s" % display[1:]))
        self.assertFalse(session.prefix.exists())
        self.assertEqual(processes_of_prefix(session.prefix), [])

    def test_a_hanging_test_fails_at_its_time_limit_and_still_stops(self):
        seen = {}

        class Hangs(E2eCase):
            time_limit = 3

            def test_hang(self):
                session = self.session("640x480x24")
                seen["prefix"] = session.prefix
                seen["xvfb"] = session.xvfb_pid
                time.sleep(30)

        started = time.monotonic()
        result = unittest.TestResult()
        unittest.defaultTestLoader.loadTestsFromTestCase(Hangs).run(result)
        signal.signal(signal.SIGALRM, self._out_of_time)
        signal.alarm(self.time_limit)

        self.assertLess(time.monotonic() - started, 20)
        self.assertEqual(len(result.errors), 1)
        self.assertIn("TimeoutError", result.errors[0][1])
        self.assertEqual(processes_of_prefix(seen["prefix"]), [])
        self.assertFalse(process_alive(seen["xvfb"]))
        self.assertFalse(seen["prefix"].exists())

    def test_a_killed_run_is_cleaned_up_by_the_next_session(self):
        xvfb, prefix = abandon("'SessionStop.abandoned', '640x480x24'")
        self.assertTrue(processes_of_prefix(prefix), "the wineserver should still run")

        with WineSession("SessionStop.next", "640x480x24"):
            self.assertEqual(processes_of_prefix(prefix), [])
            self.assertFalse(os.path.exists(prefix))
            self.assertFalse(process_alive(xvfb))

    def test_a_kept_session_left_running_is_stopped_and_its_prefix_used_again(self):
        # ./run's session: its own folder, the prefix kept from one run to
        # the next, also after a run that was killed.
        folder = RUNS / "SessionStop.kept"
        self.addCleanup(shutil.rmtree, folder, True)
        xvfb, prefix = abandon("'kept', '640x480x24', folder=%r, keep=True" % str(folder),
                               "s.seed({'kept': dword(7)}, path='Software\\\\LexidropKept')")
        self.assertTrue(processes_of_prefix(prefix), "the wineserver should still run")

        session = WineSession("kept", "640x480x24", folder=folder, keep=True)
        with session:
            self.assertFalse(process_alive(xvfb))
            self.assertEqual(session.reg_dword("kept", "Software\\LexidropKept"), 7)
        self.assertEqual(processes_of_prefix(prefix), [])
        self.assertTrue((prefix / "system.reg").exists())

    def test_the_build_session_runs_programs_from_its_env_file_until_stopped(self):
        # tools/wine-session: the Win32 tests' and ./bench's session, started
        # and stopped by separate processes, its programs run from a shell.
        folder = RUNS / "SessionStop.detached"
        self.addCleanup(shutil.rmtree, folder, True)
        command = [str(REPO / "tools" / "wine-session"), "start", str(folder)]
        displays = []
        for _ in range(2):  # the second start stops what the first left
            subprocess.run(command, check=True, capture_output=True, timeout=120)
            displays.append(int((folder / "xvfb.pid").read_text()))
        self.assertFalse(process_alive(displays[0]))
        xvfb = displays[1]
        self.assertTrue(processes_of_prefix(folder / "prefix"), "the wineserver should run")
        screen = subprocess.run([". '%s/env' && wine '%s' screen" % (folder, PROBE_EXE)],
                                shell=True, capture_output=True, timeout=60)
        self.assertEqual(screen.stdout.split()[1:3], [b"1024", b"768"], screen)

        command[1] = "stop"
        subprocess.run(command, check=True, timeout=120)
        self.assertEqual(processes_of_prefix(folder / "prefix"), [])
        self.assertFalse(process_alive(xvfb))
        self.assertFalse((folder / "env").exists())
        self.assertTrue((folder / "prefix" / "system.reg").exists())


if __name__ == "__main__":
    unittest.main()
