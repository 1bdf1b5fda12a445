"""./run's walk-through: the start screen as a user gets it, through its
installer, driven by the end-to-end tests' harness (tests/e2e/harness.py).

The installer the Win32 build makes (build/win32/bin/lexidrop-setup-VERSION.exe)
goes into a Wine prefix of this walk-through's own, build/run/prefix, which
stays from one call to the next; an installer already installed there is not
run again. The start screen then starts from the installed folder, as the
installer's last page starts it, with the gesture at the installer's default.

  With a reachable $DISPLAY the installer runs silently and the start screen
  appears there; the walk-through ends when the start screen has ended and,
  if "Ok!" started it, the resident stand-in's window ("Lexidrop") has been
  closed.
  Without one, everything runs on a private Xvfb display and is used as a
  user would: the installer page by page, whose last page starts the start
  screen; the show clicked through phase by phase, the mouse resting on a
  gesture button until its tooltip shows, the middle button chosen, "Ok!"
  pressed, which starts the stand-in. A screenshot of each step goes to
  build/run/screenshots/ (or $LEXIDROP_SHOTS), the whole screen to its
  screen/ folder.

Settings, from the environment:
  LEXIDROP_SHOTS       where the screenshots go
  LEXIDROP_SCREEN      the Xvfb screen; default 1024x768x24
  LEXIDROP_HEADLESS=1  use Xvfb and take screenshots even with a $DISPLAY
  LEXIDROP_SCALE       the display scale in percent: 100 (default), 125, 150,
                       175 or 200, as the prefix's LogPixels; screenshots of
                       another scale than 100 go to a folder named after it
                       below build/run/screenshots/

Everything it starts (Xvfb, the wineserver and the Wine programs) it stops
again, also on Ctrl+C or an error.
"""

import hashlib
import os
import subprocess
import sys
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from harness import (DESKTOP_KEY, HEIGHT, OK_RECT, RESIDENT_NAME, SETTINGS_KEY,  # noqa: E402
                     SETUP_EXE, SETUP_TITLE, SKIP_POINT, TITLE, TITLE_REGEX, WIDTH, WineSession,
                     button_centre, dword, layout, scaled, wait_until)

RUN_DIR = REPO / "build" / "run"
# The installer last installed in the prefix, by its SHA-256.
STAMP = RUN_DIR / "installed.sha256"
SETUP_SHOTS = ["setup-welcome", "setup-finish"]
SCALES = [100, 125, 150, 175, 200]


class WalkError(Exception):
    pass


def display_works():
    if os.environ.get("LEXIDROP_HEADLESS") or not os.environ.get("DISPLAY"):
        return False
    try:
        return subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True,
                              timeout=5).returncode == 0
    except subprocess.TimeoutExpired:
        return False


def fingerprint(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


class Walk:
    def __init__(self, session, shots, percent):
        self.session = session
        self.shots = shots
        self.percent = percent
        self.folder = session.user_folder("AppData", "Local", "Programs", "Lexidrop")

    # -- the installation -------------------------------------------------

    def installed(self):
        """True when this very installer is what the prefix holds."""
        files = [self.session.unix_path(self.folder + "\\" + name)
                 for name in ("lexidrop-start.exe", RESIDENT_NAME, "uninstall.exe")]
        return (STAMP.exists() and STAMP.read_text().strip() == fingerprint(SETUP_EXE)
                and all(f.exists() for f in files))

    def install_silently(self):
        result = self.session.run(SETUP_EXE, "/S", timeout=120)
        if result.returncode != 0:
            raise WalkError("the installer ended with %d" % result.returncode)
        STAMP.write_text(fingerprint(SETUP_EXE) + "\n")

    def install_page_by_page(self):
        """The installer's pages with the mouse, pictures of the first and
        the last; "Fertigstellen" with "Lexidrop jetzt einrichten" ticked
        starts the start screen."""
        setup = self.session.spawn(SETUP_EXE, name="setup")
        welcome = self.page("&Weiter >")
        self.shot_of_window("setup-welcome")
        self.session.press(welcome["&Weiter >"])
        self.session.press(self.page("&Installieren")["&Installieren"])
        # The last page's own controls come a moment after its buttons.
        finish = self.page("Lexidrop jetzt einrichten")
        if finish["Lexidrop jetzt einrichten"].get("checked") != 1:
            raise WalkError('the last page does not offer "Lexidrop jetzt einrichten"')
        self.shot_of_window("setup-finish")
        self.session.press(finish["&Fertigstellen"])
        try:
            code = setup.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise WalkError("the installer did not end") from None
        if code != 0:
            raise WalkError("the installer ended with %d" % code)
        STAMP.write_text(fingerprint(SETUP_EXE) + "\n")

    def page(self, text):
        page = self.session.wait_for_controls(SETUP_TITLE, text, timeout=30)
        if not page:
            raise WalkError("the installer shows no page with %r" % text)
        return page

    def fresh_start(self):
        """The state a first start meets: the installer's default gesture,
        no window handles of an earlier run, no log of the stand-in; the
        screen at the scale asked for (the prefix keeps the last one)."""
        self.session.reg_put(DESKTOP_KEY, "LogPixels", dword(96 * self.percent // 100))
        self.session.seed({"nMaustaste": dword(1), "bMausshift": dword(0)})
        for name in ("hwndStart", "hwndPopupbox"):
            self.session.reg_delete_value(SETTINGS_KEY, name)
        self.resident_log().unlink(missing_ok=True)

    def start_screen(self):
        """The installed start screen, started in its folder as the last
        page starts it."""
        return self.session.spawn(self.folder + "\\lexidrop-start.exe", cwd=self.folder,
                                  name="start")

    def resident_log(self):
        return self.session.resident_log_path(self.folder)

    def resident_runs(self):
        return bool(self.session.running(RESIDENT_NAME))

    # -- pictures ---------------------------------------------------------

    def shot(self, name, box):
        """The box (left, top, right, bottom) as NAME.png, the whole screen
        as screen/NAME.png."""
        screen = self.session.screenshot(name)
        screen.save(self.shots / "screen" / (name + ".png"))
        screen.crop(box).save(self.shots / (name + ".png"))

    def shot_of_window(self, name):
        window = self.session.controls(SETUP_TITLE)[0]
        time.sleep(0.3)  # painted, not only created
        self.shot(name, window["rect"])

    # -- the two ways ----------------------------------------------------

    def on_display(self):
        print('Showing the start screen on %s: a click skips a phase; choose a gesture and press'
              % self.session.display)
        print('"Ok!" to start the resident stand-in, or Alt+F4 to end without starting anything.')
        if self.installed():
            print("  %s is installed already in %s" % (SETUP_EXE.name, self.folder))
        else:
            self.install_silently()
            print("  installed %s silently into %s" % (SETUP_EXE.name, self.folder))
        self.fresh_start()
        self.start_screen().wait()
        time.sleep(1)  # "Ok!" starts the stand-in through the shell, a moment later
        if self.resident_runs():
            print('The resident stand-in runs: close its window "Lexidrop" to finish.')
            print("What it received: %s" % self.resident_log())
            while self.resident_runs():
                time.sleep(0.5)

    def headless(self):
        session = self.session
        print("No display to show on: playing the start screen on Xvfb %s (%s, %d %%) as a user"
              " would." % (session.display, session.screen, self.percent))
        (self.shots / "screen").mkdir(parents=True, exist_ok=True)
        for old in [*self.shots.glob("[0-9]-*.png"), *self.shots.glob("screen/[0-9]-*.png")]:
            old.unlink()
        pictures = all((self.shots / (name + ".png")).exists() for name in SETUP_SHOTS)
        self.fresh_start()
        if self.installed() and pictures:
            print("  %s is installed already in %s; started the start screen there"
                  % (SETUP_EXE.name, self.folder))
            self.start_screen()
        else:
            self.install_page_by_page()
            print("  installed %s page by page into %s; its last page started the start screen"
                  % (SETUP_EXE.name, self.folder))

        try:
            window = session.wait_for_x_window(TITLE_REGEX, timeout=30)
        except AssertionError:
            raise WalkError("the start screen did not appear within 30 s") from None
        x, y, width, height = session.x_geometry(window)
        start = session.find_window(TITLE)
        window_box = (x, y, x + width, y + height)
        percent = self.percent

        # The show: a click on the picture skips to the next phase.
        time.sleep(1)
        self.shot("1-phase-1", window_box)
        for phase in (2, 3, 4):
            session.click(*scaled(SKIP_POINT, percent, (x, y)))
            time.sleep(1.5)
            self.shot("%d-phase-%d" % (phase, phase), window_box)
        print("  played the show, clicking through its phases; the choice is up")

        # Resting on "rechts" until its tooltip shows, below the button.
        session.xdotool("mousemove", *button_centre((x, y), 0, percent))
        tip = wait_until(lambda: session.x_windows("^LDPtooltipV1$"), timeout=3, interval=0.1)
        time.sleep(0.2)
        self.shot("5-tooltip", (x, y, x + layout(WIDTH + 120, percent),
                                y + layout(HEIGHT + 12, percent)))
        if tip:
            print('  rested on "rechts" until its tooltip showed')
        else:
            print('  rested on "rechts", but no tooltip showed', file=sys.stderr)

        # The middle button: written at once and announced to the resident
        # program (which does not run yet, so nobody hears it).
        session.click(*button_centre((x, y), 2, percent))
        session.xdotool("mousemove", *scaled((300, 60), percent, (x, y)))
        time.sleep(0.8)
        self.shot("6-chosen", window_box)
        print("  chose the middle button")

        left, top, right, bottom = scaled(OK_RECT, percent, (x, y))
        session.click((left + right) // 2, (top + bottom) // 2)
        wait_until(lambda: not session.window_info(start), timeout=5, interval=0.1)
        resident = wait_until(lambda: session.find_window("Lexidrop"), timeout=10)
        if not resident:
            raise WalkError('pressed "Ok!", but the resident stand-in did not appear')
        time.sleep(1)
        self.shot("7-resident", session.window_info(resident)["rect"])
        print('  pressed "Ok!": the start screen ended and started the resident stand-in')
        first = self.resident_log().read_bytes().decode().splitlines()[0]
        print("  the stand-in's log: %s" % first)
        session.close_window(resident)
        print("Screenshots of each step: %s/ (the whole screen in screen/)" % self.shots)


def main():
    if not SETUP_EXE.is_file():
        print("%s is missing: build first (tools/build.sh win32)" % SETUP_EXE, file=sys.stderr)
        return 1
    try:
        percent = int(os.environ.get("LEXIDROP_SCALE", "100"))
    except ValueError:
        percent = 0
    if percent not in SCALES:
        print("LEXIDROP_SCALE takes one of %s (percent)" % ", ".join(map(str, SCALES)),
              file=sys.stderr)
        return 2
    default_shots = RUN_DIR / "screenshots"
    if percent != 100:
        default_shots = default_shots / str(percent)
    shots = Path(os.environ.get("LEXIDROP_SHOTS", default_shots)).resolve()
    on_display = display_works()
    session = WineSession("run", screen=os.environ.get("LEXIDROP_SCREEN", "1024x768x24"),
                          folder=RUN_DIR, keep=True,
                          display=os.environ["DISPLAY"] if on_display else None)
    try:
        session.start()
        walk = Walk(session, shots, percent)
        if on_display:
            walk.on_display()
        else:
            walk.headless()
    except WalkError as error:
        print(error, file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        return 130
    finally:
        session.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
