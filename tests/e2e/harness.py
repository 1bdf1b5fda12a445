"""End-to-end sessions under Wine and Xvfb.

A WineSession is one private world for one test: its own Xvfb display with
the screen size the test asks for, its own copy of the booted Wine prefix,
its own wineserver. It is the project's one Wine session: ./run's
walk-through uses it, and tools/wine-session starts and stops it for the
Win32 tests (a CTest fixture) and for ./bench, which run their programs in
it through the environment it leaves in a file (start_detached).

Programs run in it as a user would start them; the test drives them with
real X input (xdotool), looks at them through screenshots, and reads the
registry back through the probe (lexidrop-e2e-probe.exe, which sees the
bytes as they are stored). stop() ends everything the session
started: the wineserver and every Wine process of the prefix first, then the
display, then the prefix is removed. Screenshots and program output stay in
the session's folder below build/win32/e2e for a look after a failure.

Sessions that a killed test run left behind (CTest kills a test that runs
past its TIMEOUT) are stopped by the next session that starts.

The README ("Running a single test") says how to run the tests, through
CTest or with Debian's Python (it has Pillow) from tests/e2e/.
LEXIDROP_BIN names another folder of programs, LEXIDROP_E2E_DIR another
folder for the sessions, LEXIDROP_E2E_KEEP=1 keeps each session's prefix.
"""

import atexit
import os
import re
import shlex
import shutil
import signal
import subprocess
import time
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
TOOLS = REPO / "tools"
RES = REPO / "res"
BIN = Path(os.environ.get("LEXIDROP_BIN", REPO / "build" / "win32" / "bin"))
RUNS = Path(os.environ.get("LEXIDROP_E2E_DIR", REPO / "build" / "win32" / "e2e"))
# Set to keep each session's prefix after it stopped, to look inside.
KEEP_PREFIX = os.environ.get("LEXIDROP_E2E_KEEP") == "1"

def _project_version():
    text = (REPO / "CMakeLists.txt").read_text()
    return re.search(r"project\(lexidrop VERSION ([0-9.]+)", text).group(1)


# The release's one version, as the build names the installer after it.
PROJECT_VERSION = _project_version()
START_EXE = BIN / "lexidrop-start.exe"
RESIDENT_EXE = BIN / "lexidrop-resident.exe"
PROBE_EXE = BIN / "lexidrop-e2e-probe.exe"
SETUP_EXE = BIN / ("lexidrop-setup-%s.exe" % PROJECT_VERSION)

SETTINGS_KEY = "Software\\Vintrel\\release 1"
# Where a Windows program finds the screen's DPI, as LogPixels.
DESKTOP_KEY = "Control Panel\\Desktop"
COMPANY_KEY = "Software\\Vintrel"
INSTALL_DIR = "C:\\Lexidrop"
RESIDENT_NAME = "lexidrop-resident.exe"

REG_SZ = 1
REG_DWORD = 4

WS_POPUP = 0x80000000
WS_VISIBLE = 0x10000000
WS_SYSMENU = 0x00080000
WS_EX_TOPMOST = 0x00000008

# The environment of every Wine process of a session: a private,
# unattended 32-bit prefix.
WINE_ENV = {
    "WINEARCH": "win32",
    "WINEDEBUG": os.environ.get("WINEDEBUG", "-all"),
    "WINEDLLOVERRIDES": "mscoree,mshtml=",
    # Code page 1252 for the -A functions: Wine takes it from the locale.
    # A session may give its Windows programs another (see WineSession).
    "LANG": "C.UTF-8",
    "LC_ALL": "C.UTF-8",
}

# Locales whose code page Wine gives a Windows process started in them.
CODE_PAGE_LOCALES = {1252: "C.UTF-8", 1250: "pl_PL.UTF-8", 1251: "ru_RU.UTF-8",
                     932: "ja_JP.UTF-8"}


# Registry values as (type, bytes), exactly as stored: a string is its
# UTF-16 code units, little-endian, those that belong to no pair included (a
# str may hold lone surrogates, written as the code points they are).
def sz(text, nul=True):
    data = text.encode("utf-16-le", "surrogatepass") if isinstance(text, str) else bytes(text)
    return (REG_SZ, data + (b"\0\0" if nul else b""))


def dword(number):
    return (REG_DWORD, (number & 0xFFFFFFFF).to_bytes(4, "little"))


def raw(value_type, data):
    return (value_type, bytes(data))


def as_dword(value):
    """The number of a 4-byte REG_DWORD, None for anything else."""
    if value is None or value[0] != REG_DWORD or len(value[1]) != 4:
        return None
    return int.from_bytes(value[1], "little")


def _settings_values():
    """(name, kind) of every value of the settings key, in the order the
    start screen reads them, from its one table (settings/SettingsValues.h)."""
    text = (REPO / "settings" / "SettingsValues.h").read_text()
    return re.findall(r'\{"(\w+)", Field\(&SettingsRecord::\w+\), ValueKind::(\w+), \d+\}', text)


SETTINGS_VALUES = _settings_values()


def _demo_value(name, kind, place):
    """A plausible value: a word for text, flags on and off by turns (Shift
    off: the gesture is the right button), small numbers."""
    if kind == "Text":
        return sz(name[2:].lower())
    return dword({"Flag": place % 2, "MouseButton": 1}.get(kind, 100 + place))


# A complete settings key: every value the two programs share, the resident
# program installed where install_resident() puts the stand-in.
DEMO_SETTINGS = dict(
    {name: _demo_value(name, kind, place) for place, (name, kind) in enumerate(SETTINGS_VALUES)},
    szInstallationPath=sz(INSTALL_DIR), szPopupFilename=sz(RESIDENT_NAME),
    szAutostartPath=sz(INSTALL_DIR + "\\" + RESIDENT_NAME))


# The start screen as a user sees it: its window, the title it carries, the
# gesture buttons over the last picture (caption, client position and label
# picture; all are 16 pixels high), "Ok!", and where a click on the picture
# skips a phase (away from buttons and "Ok!"). The installer's windows are
# titled SETUP_TITLE.
TITLE = "Einführung"
TITLE_REGEX = "^Einführung$"
WIDTH, HEIGHT = 349, 202
BUTTONS = [
    ("rechts button", (54, 109), "label_right"),
    ("shiftrechts button", (115, 109), "label_shiftright"),
    ("mittel button", (216, 109), "label_middle"),
]
# The gesture buttons' tooltips, in the order of BUTTONS, as the program's
# string table holds them (its octal escapes are Windows-1252 bytes).
TOOLTIPS = [text.encode("latin-1").decode("unicode_escape") for text in re.findall(
    r'IDS_TIP_\w+ "(.*)"', (RES / "lexidrop.rc").read_text(encoding="latin-1"))]
OK_RECT = (262, 162, 337, 185)
SKIP_POINT = (40, 60)
SETUP_TITLE = "Installation von Lexidrop"

FRAME_IDS = range(129, 141)
_pictures = {}


def layout(value, percent):
    """A place of the 100 % layout at a display scale, as the program lays
    it out: rounded half up."""
    return (value * percent + 50) // 100


def scaled(box, percent, origin=(0, 0)):
    """A box (or point) of the 100 % layout on the screen at a scale, from
    `origin`."""
    return tuple(origin[i % 2] + layout(v, percent) for i, v in enumerate(box))


def picture(name, percent=100):
    """Picture `name` (frame_137, label_right, ...) of the program's
    resources at a display scale, as RGB."""
    key = (name, percent)
    if key not in _pictures:
        from PIL import Image

        folder = RES if percent == 100 else RES / str(percent)
        with Image.open(folder / (name + ".bmp")) as image:
            _pictures[key] = image.convert("RGB")
    return _pictures[key]


def label(name, selected, percent=100):
    """A gesture button's face (`name` as in BUTTONS), as RGB."""
    return picture(name + ("_selected" if selected else ""), percent)


def button_rect(origin, index, percent=100):
    """The screen rectangle of gesture button `index` of the start window
    whose client area begins at `origin`, at a display scale."""
    (x, y), face = BUTTONS[index][1], label(BUTTONS[index][2], False, percent)
    left, top = scaled((x, y), percent, origin)
    return (left, top, left + face.width, top + face.height)


def button_centre(origin, index, percent=100):
    left, top, right, bottom = button_rect(origin, index, percent)
    return ((left + right) // 2, (top + bottom) // 2)


def frame_picture(frame_id, percent=100):
    """Frame bitmap `frame_id` of the program's resources, as RGB."""
    return picture("frame_%d" % frame_id, percent)


def shown_frame(shot, rect, part=None, percent=100):
    """The id of the frame that the screenshot shows, pixel for pixel, in
    rect (left, top, right, bottom); None when it shows none of them. With
    `part` (a box within the frame) only that part is compared, for a frame
    that has windows laid over the rest; with `percent`, the frames of that
    scale."""
    window = shot.crop(rect)
    if part is not None:
        window = window.crop(part)
    picture = window.tobytes()
    for frame_id in FRAME_IDS:
        frame = frame_picture(frame_id, percent)
        if (frame if part is None else frame.crop(part)).tobytes() == picture:
            return frame_id
    return None


def requires(*programs):
    """Skips a test (or a class) until the programs it drives are built."""
    missing = [p.name for p in programs if not p.is_file()]
    reason = "not built yet: %s (looked in %s)" % (", ".join(missing), BIN)
    return unittest.skipIf(bool(missing), reason)


def wait_until(predicate, timeout=10.0, interval=0.05):
    """Polls until predicate() gives a true value and returns it; after
    `timeout` seconds returns the last (false) value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def process_alive(pid):
    """True for a running process; a zombie counts as ended."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


def _cmdline(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace")
    except OSError:
        return ""


def _kill(pid, sig):
    try:
        os.kill(pid, sig)
    except ProcessLookupError:
        pass


def _ancestors():
    """This process and the ones it was started from."""
    chain = set()
    pid = os.getpid()
    while pid > 1 and pid not in chain:
        chain.add(pid)
        try:
            with open("/proc/%d/stat" % pid) as f:
                pid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            break
    return chain


def processes_of_prefix(prefix):
    """Pids of every process that runs with WINEPREFIX=prefix: the
    wineserver, the Wine services and every program of the session; not
    this process nor a shell it runs in, which may have that prefix in its
    environment to start programs there."""
    marker = b"WINEPREFIX=" + str(prefix).encode() + b"\0"
    mine = _ancestors()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) in mine:
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                environ = f.read()
        except OSError:
            continue
        if marker in environ and process_alive(int(entry)):
            found.append(int(entry))
    return found


def _stop_xvfb(pid):
    # Only an Xvfb: after a crash the pid may have been reused.
    if not process_alive(pid) or "Xvfb" not in _cmdline(pid):
        return
    _kill(pid, signal.SIGTERM)
    if wait_until(lambda: not process_alive(pid), timeout=5):
        return
    _kill(pid, signal.SIGKILL)
    wait_until(lambda: not process_alive(pid), timeout=5)


def _stop_wine(prefix, env):
    if not (prefix / "system.reg").exists():
        return
    for args in (["wineserver", "-k"], ["wineserver", "-w"]):
        try:
            subprocess.run(args, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30)
        except subprocess.TimeoutExpired:
            break
    # Whatever did not go with the server goes now.
    for pid in processes_of_prefix(prefix):
        _kill(pid, signal.SIGKILL)
    wait_until(lambda: not processes_of_prefix(prefix), timeout=5)


def stop_folder(folder):
    """Stops what the session in `folder` left running (its wineserver,
    every program of its prefix, its Xvfb) and removes its prefix unless
    the session keeps it."""
    folder = Path(folder)
    prefix = folder / "prefix"
    env = dict(os.environ, **WINE_ENV, WINEPREFIX=str(prefix))
    env.pop("WINESERVER", None)
    _stop_wine(prefix, env)
    try:
        _stop_xvfb(int((folder / "xvfb.pid").read_text()))
    except (OSError, ValueError):
        pass
    (folder / "xvfb.pid").unlink(missing_ok=True)
    (folder / "env").unlink(missing_ok=True)
    if not (folder / "prefix.kept").exists():
        shutil.rmtree(prefix, ignore_errors=True)
    (folder / "owner.pid").unlink(missing_ok=True)


def _stop_abandoned(folder):
    """stop_folder() for a session whose owner is dead."""
    try:
        owner = int((folder / "owner.pid").read_text())
    except (OSError, ValueError):
        return
    if not process_alive(owner):
        stop_folder(folder)


def make_prefix(prefix, env):
    """Makes a Wine prefix at `prefix` unless one is there, set up for
    unattended runs. A template next to the build folders is booted once
    and copied, which takes seconds instead of a full boot."""
    if (prefix / "system.reg").exists():
        return
    template = Path(os.environ.get("LEXIDROP_WINE_TEMPLATE", REPO / "build" / "wine-template"))
    if not (template / ".ready").exists():
        shutil.rmtree(template, ignore_errors=True)
        template.parent.mkdir(parents=True, exist_ok=True)
        quiet = dict(env=dict(env, WINEPREFIX=str(template)), check=True, timeout=600,
                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL)
        subprocess.run(["wineboot", "-i"], **quiet)
        # Without a window manager, Wine's default "managed" windows stall
        # for seconds on every hide or destroy.
        subprocess.run(["wine", "reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed",
                        "/t", "REG_SZ", "/d", "N", "/f"], **quiet)
        # A crash must end the program, not open a dialog that waits forever.
        subprocess.run(["wine", "reg", "add", "HKCU\\Software\\Wine\\WineDbg", "/v",
                        "ShowCrashDialog", "/t", "REG_DWORD", "/d", "0", "/f"], **quiet)
        subprocess.run(["wineserver", "-w"], **quiet)
        (template / ".ready").touch()
    prefix.parent.mkdir(parents=True, exist_ok=True)
    shutil.rmtree(prefix, ignore_errors=True)
    subprocess.run(["cp", "-a", str(template), str(prefix)], check=True)
    (prefix / ".ready").unlink(missing_ok=True)


def _sweep_abandoned_sessions():
    """Stops what sessions of dead test runs left running and removes their
    prefixes; their screenshots and logs stay."""
    if not RUNS.is_dir():
        return
    for folder in RUNS.iterdir():
        _stop_abandoned(folder)


_live_sessions = set()


@atexit.register
def _stop_live_sessions():
    for session in list(_live_sessions):
        session.stop()


class WineSession:
    """One test's private display, prefix and wineserver. Use as a context
    manager, or call start() and stop() (stop() is safe to call twice).

    A session with a `folder` of its own and keep=True (./run's) keeps its
    folder and prefix from one start to the next; with a `display` it shows
    its programs there instead of on an Xvfb of its own. With `log_pixels`
    (120 for 125 %, 144 for 150 %, ...) its programs start on a screen of
    that DPI, as Wine reads it from the prefix when a program starts."""

    def __init__(self, name, screen="1024x768x24", folder=None, keep=False, display=None,
                 log_pixels=None):
        self.name = name
        self.screen = screen
        self.log_pixels = log_pixels
        self.dir = Path(folder) if folder is not None else RUNS / name
        self.keep = keep
        self.prefix = self.dir / "prefix"
        self.given_display = display
        self.display = None
        self.xvfb_pid = None
        self.spawned = []
        self._shots = 0
        self.env = dict(os.environ, **WINE_ENV, WINEPREFIX=str(self.prefix))
        self.env.pop("WINESERVER", None)
        # Wine mirrors the shortcuts a program makes (the installer's) into
        # the Linux desktop's menu: that goes here, not into the menu of
        # whoever runs the session.
        self.env["XDG_DATA_HOME"] = str(self.dir / "desktop" / "data")
        self.env["XDG_CONFIG_HOME"] = str(self.dir / "desktop" / "config")

    # -- life cycle -------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def start(self):
        _sweep_abandoned_sessions()
        _stop_abandoned(self.dir)
        try:
            owner = int((self.dir / "owner.pid").read_text())
        except (OSError, ValueError):
            owner = None
        if owner is not None and owner != os.getpid() and process_alive(owner):
            raise RuntimeError("session %s is in use by process %d" % (self.name, owner))
        if any(other.dir == self.dir for other in _live_sessions):
            raise RuntimeError("session %s is already running" % self.name)
        if not self.keep:
            shutil.rmtree(self.dir, ignore_errors=True)
        self.dir.mkdir(parents=True, exist_ok=True)
        (self.dir / "owner.pid").write_text(str(os.getpid()))
        if self.keep or KEEP_PREFIX:
            (self.dir / "prefix.kept").touch()
        _live_sessions.add(self)
        try:
            if self.given_display is not None:
                self.display = self.given_display
            else:
                self.display = subprocess.run(
                    [str(TOOLS / "xvfb-start"), str(self.dir / "xvfb.pid"), self.screen],
                    check=True, capture_output=True, text=True, timeout=30).stdout.strip()
                self.xvfb_pid = int((self.dir / "xvfb.pid").read_text())
            self.env["DISPLAY"] = self.display
            make_prefix(self.prefix, self.env)
            # Detached from our pipes, or every Wine call waits for the
            # server to let go of them.
            subprocess.run(["wineserver", "-p"], check=True, env=self.env, timeout=30,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, start_new_session=True)
            if self.log_pixels is not None:
                self.reg_put(DESKTOP_KEY, "LogPixels", dword(self.log_pixels))
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self):
        if self not in _live_sessions:
            return
        _live_sessions.discard(self)
        # The wineserver first: it must not outlive the display it uses.
        _stop_wine(self.prefix, self.env)
        for process in self.spawned:
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        stop_folder(self.dir)

    def detach(self):
        """Leaves the session running when this process ends; stop_folder()
        ends it later, from any process."""
        _live_sessions.discard(self)
        (self.dir / "owner.pid").unlink(missing_ok=True)

    # -- programs ---------------------------------------------------------

    def drive_c(self):
        return self.prefix / "drive_c"

    def user_folder(self, *parts):
        """A folder of the prefix's one user, as a C:\\ path."""
        users = [p.name for p in (self.drive_c() / "users").iterdir() if p.name != "Public"]
        assert len(users) == 1, users
        return "\\".join(["C:\\users", users[0], *parts])

    def unix_path(self, windows_path):
        """The file behind a C:\\ path of this prefix."""
        assert windows_path[:3].upper() == "C:\\", windows_path
        return self.drive_c().joinpath(*windows_path[3:].split("\\"))

    def program_env(self, code_page=None):
        """The environment of a Windows program; with `code_page` (1250,
        1251, 932, ...) the program runs under that system code page, which
        Wine takes from the locale of each process."""
        if code_page is None:
            return self.env
        locale = CODE_PAGE_LOCALES[code_page]
        return dict(self.env, LANG=locale, LC_ALL=locale)

    def run(self, program, *args, timeout=30):
        """Runs a Windows program to its end; returns the CompletedProcess
        with its output as bytes."""
        # Files, not pipes: the services that the first Wine program of a
        # session starts inherit its output, and a pipe would then stay open
        # until the session ends.
        with open(self.dir / "run.out", "w+b") as out, open(self.dir / "run.err", "w+b") as err:
            result = subprocess.run(["wine", str(program), *map(str, args)], env=self.env,
                                    cwd=self.dir, stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=err, timeout=timeout)
            out.seek(0)
            err.seek(0)
            result.stdout = out.read()
            result.stderr = err.read()
        return result

    def spawn(self, program, *args, name=None, code_page=None, cwd=None):
        """Starts a Windows program in the background, as a user starts it
        from a shell, under the system code page given (see program_env);
        in the C:\\ folder `cwd` if given. Its output goes to <name>.out in
        the session folder."""
        name = name or Path(str(program).replace("\\", "/")).stem
        out = open(self.dir / ("%s.out" % name), "wb")
        try:
            process = subprocess.Popen(["wine", str(program), *map(str, args)],
                                       env=self.program_env(code_page),
                                       cwd=self.unix_path(cwd) if cwd else self.dir,
                                       stdin=subprocess.DEVNULL, stdout=out,
                                       stderr=subprocess.STDOUT, start_new_session=True)
        finally:
            out.close()
        process.out_path = self.dir / ("%s.out" % name)
        self.spawned.append(process)
        return process

    def output(self, process):
        return process.out_path.read_text(errors="replace")

    def probe_window(self, *args):
        """Starts one of the probe's windows ("popup ...", "text ..."); once
        it is up, returns (process, the numbers after its "ready")."""
        process = self.spawn(PROBE_EXE, *args, name=args[0])
        if not wait_until(lambda: "ready" in self.output(process), timeout=20):
            raise AssertionError("the probe's %s window did not come up: %r" %
                                 (args[0], self.output(process)))
        ready = next(line for line in self.output(process).splitlines() if "ready" in line)
        return process, [int(n) for n in ready.split()[1:]]

    def probe(self, *args, ok=(0,)):
        result = self.run(PROBE_EXE, *args)
        if result.returncode not in ok:
            raise AssertionError("probe %s failed with %d: %s" % (
                " ".join(map(str, args)), result.returncode,
                result.stderr.decode(errors="replace")))
        return result

    def running(self, program_name):
        """Pids of this session's processes whose command line names the
        program (case-insensitive)."""
        wanted = program_name.lower()
        return [pid for pid in processes_of_prefix(self.prefix) if wanted in _cmdline(pid).lower()]

    def install_resident(self, folder=INSTALL_DIR, name=RESIDENT_NAME):
        """Copies the stand-in into the prefix, where szInstallationPath and
        szPopupFilename point; returns its Windows path."""
        target = self.unix_path(folder)
        target.mkdir(parents=True, exist_ok=True)
        shutil.copy2(RESIDENT_EXE, target / name)
        return folder + "\\" + name

    def start_resident(self, code_page=None):
        """Installs and starts the stand-in; returns (process, its window as
        it stored it in hwndPopupbox) once it has."""
        process = self.spawn(self.install_resident(), name="resident", code_page=code_page)
        hwnd = wait_until(lambda: self.reg_dword("hwndPopupbox"), timeout=20)
        if not hwnd:
            raise AssertionError("the stand-in did not store hwndPopupbox")
        return process, hwnd

    def resident_log_path(self, folder=INSTALL_DIR):
        return self.unix_path(folder) / "lexidrop-resident.log"

    def resident_log(self, folder=INSTALL_DIR):
        """The stand-in's log as (event, {name: value}) pairs; [] when the
        stand-in never ran there."""
        path = self.resident_log_path(folder)
        if not path.exists():
            return []
        entries = []
        for line in path.read_bytes().decode("utf-8", "surrogatepass").splitlines():
            event, *fields = line.split()
            entries.append((event, dict(f.split("=", 1) for f in fields)))
        return entries

    # -- registry ---------------------------------------------------------

    def reg_put(self, path, name, value):
        self.seed({name: value}, path)

    def seed(self, values, path=SETTINGS_KEY):
        """Stores {name: (type, bytes)} in path, creating the key as needed."""
        args = []
        for name, (value_type, data) in values.items():
            args += [name, value_type, data.hex()]
        self.probe("put", path, *args)

    def reg_delete_key(self, path):
        self.probe("delete-key", path)

    def reg_delete_value(self, path, name):
        self.probe("delete-value", path, name)

    def reg_tree(self, path="Software"):
        """{key path: {value name: (type, bytes)}} for path and every key
        below it; None when path does not exist."""
        result = self.probe("dump", path, ok=(0, 3))
        if result.returncode == 3:
            return None
        tree = {}
        current = None
        for line in result.stdout.decode().splitlines():
            kind, *fields = line.split(" ")
            if kind == "K":
                current = tree.setdefault(bytes.fromhex(fields[0]).decode(), {})
            elif kind == "V":
                current[bytes.fromhex(fields[0]).decode()] = (int(fields[1]),
                                                                      bytes.fromhex(fields[2]))
        return tree

    def reg_values(self, path=SETTINGS_KEY):
        """The values of one key; None when it does not exist."""
        tree = self.reg_tree(path)
        return None if tree is None else tree[path]

    def reg_dword(self, name, path=SETTINGS_KEY):
        values = self.reg_values(path)
        return None if values is None else as_dword(values.get(name))

    # -- windows, from inside Wine ----------------------------------------

    def window_info(self, hwnd):
        """What Windows knows of a handle; None when it names no window."""
        facts = dict(line.split(" ", 1)
                     for line in self.probe("window", hwnd).stdout.decode().splitlines())
        if facts["window"] != "1":
            return None
        return {
            "title": bytes.fromhex(facts["title"]).decode(),
            "rect": tuple(int(n) for n in facts["rect"].split()),
            "style": int(facts["style"], 16),
            "exstyle": int(facts["exstyle"], 16),
            "visible": facts["visible"] == "1",
        }

    def find_window(self, title):
        """The handle of the top-level window with exactly this title, 0 if
        there is none."""
        return int(self.probe("find", title).stdout.split()[1])

    def controls(self, title):
        """Every top-level window whose title begins with `title`, front to
        back, as {"hwnd", "title", "rect", "visible", "controls"}; each
        control as {"hwnd", "class", "text", "rect" (on the screen),
        "visible", "enabled", "checked" (a button's BM_GETCHECK)}. Texts are
        exact: they travel as UTF-8 of their UTF-16."""
        windows = []
        for line in self.probe("controls", title).stdout.decode().splitlines():
            kind, *fields = line.split(" ")
            if kind == "W":
                windows.append({"hwnd": int(fields[0]),
                                "title": bytes.fromhex(fields[1]).decode(),
                                "rect": tuple(int(n) for n in fields[2:6]),
                                "visible": fields[6] == "1", "controls": []})
            elif kind == "C":
                windows[-1]["controls"].append({
                    "hwnd": int(fields[0]),
                    "class": bytes.fromhex(fields[1]).decode(),
                    "text": bytes.fromhex(fields[2]).decode(),
                    "rect": tuple(int(n) for n in fields[3:7]),
                    "visible": fields[7] == "1", "enabled": fields[8] == "1",
                    "checked": int(fields[9])})
        return windows

    def wait_for_controls(self, title, text, timeout=20):
        """{text: control} of the visible controls of the first window whose
        title begins with `title` once one of them reads `text` (a page of a
        wizard, a message box); None after `timeout` seconds."""
        def shown():
            for window in self.controls(title):
                texts = {c["text"]: c for c in window["controls"] if c["visible"]}
                if text in texts:
                    return texts
            return None

        return wait_until(shown, timeout=timeout, interval=0.2)

    def press(self, control):
        """A click in the middle of a control, as returned by controls()."""
        left, top, right, bottom = control["rect"]
        self.click((left + right) // 2, (top + bottom) // 2)

    def window_at(self, x, y):
        """The top-level window at a screen point by Windows' own z-order.
        Without a window manager the X stacking of Wine's windows does not
        follow it, so this, not a screenshot, tells which window is in front."""
        return int(self.probe("at", x, y).stdout.split()[1])

    def send(self, hwnd, message_name):
        """Sends a registered message and returns the answer, or None when
        it could not be delivered."""
        words = self.probe("send", hwnd, message_name).stdout.split()
        return int(words[1]) if words[0] == b"answer" else None

    def close_window(self, hwnd):
        self.probe("close", hwnd)

    def screen_facts(self):
        """(width, height, bits per pixel) as Windows sees the screen."""
        words = self.probe("screen").stdout.split()
        return tuple(int(w) for w in words[1:4])

    # -- X side: input, windows, screenshots -------------------------------

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                              text=True, timeout=30).stdout

    def x_windows(self, title_regex):
        """Visible X windows whose name matches the regex."""
        return [int(w) for w in self.xdotool("search", "--onlyvisible", "--name",
                                             title_regex).split()]

    def wait_for_x_window(self, title_regex, timeout=20):
        found = wait_until(lambda: self.x_windows(title_regex), timeout=timeout, interval=0.1)
        if not found:
            raise AssertionError("no visible window matching %r within %ss" %
                                 (title_regex, timeout))
        if len(found) != 1:
            raise AssertionError("%d windows match %r" % (len(found), title_regex))
        return found[0]

    def x_window_name(self, window):
        """The name an X window shows in task lists (its UTF-8 name)."""
        return self.xdotool("getwindowname", window).rstrip("\n")

    def x_geometry(self, window):
        """(x, y, width, height) of an X window on the screen."""
        facts = dict(line.split("=", 1)
                     for line in self.xdotool("getwindowgeometry", "--shell", window).split())
        return tuple(int(facts[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def display_size(self):
        return tuple(int(n) for n in self.xdotool("getdisplaygeometry").split())

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "click", button)

    def drag(self, points, button=1):
        """Presses at the first point, moves through the others and releases
        at the last; the pauses keep the X server from merging the moves."""
        self.xdotool("mousemove", *points[0], "mousedown", button)
        for x, y in points[1:]:
            time.sleep(0.05)
            self.xdotool("mousemove", x, y)
        time.sleep(0.05)
        self.xdotool("mouseup", button)

    def key(self, keys):
        self.xdotool("key", keys)

    def type_text(self, text, shown):
        """Types text into the focused control, whose text shown() reads.
        xdotool binds a letter beyond the keyboard map (ö) to a spare key
        only while pressed: held until shown, or a busy Wine loses it."""
        for plain, letter in re.findall(r"([ -~]*)([^ -~]?)", text):
            if plain:
                self.xdotool("type", "--delay", 20, plain)
            if letter:
                count = shown().count(letter)
                self.xdotool("keydown", "U%04X" % ord(letter))
                wait_until(lambda: shown().count(letter) > count, timeout=5)
                self.xdotool("keyup", "U%04X" % ord(letter))

    def screenshot(self, label=None):
        """The whole screen as an RGB image; also saved in the session
        folder as NN-label.png."""
        from PIL import Image

        self._shots += 1
        path = self.dir / ("%02d-%s.png" % (self._shots, label or "screen"))
        subprocess.run(["import", "-display", self.display, "-window", "root", str(path)],
                       check=True, env=self.env, capture_output=True, timeout=30)
        with Image.open(path) as image:
            return image.convert("RGB")


def start_detached(folder, screen="1024x768x24"):
    """Starts a session in `folder` that outlives this process, after
    stopping what an earlier one there left running; its prefix is made
    once and kept. `folder`/env then holds its environment, for a shell:
    `. folder/env; wine program.exe`. Returns the session."""
    stop_folder(folder)
    session = WineSession(Path(folder).name, screen, folder=folder, keep=True)
    session.start()
    try:
        # Wine's services up before the first program, which would
        # otherwise wait for them.
        subprocess.run(["wine", "wineboot"], env=session.env, timeout=120,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        names = sorted(set(WINE_ENV) | {"WINEPREFIX", "DISPLAY", "XDG_DATA_HOME",
                                        "XDG_CONFIG_HOME"})
        lines = ["unset WINESERVER"]
        lines += ["export %s=%s" % (n, shlex.quote(session.env[n])) for n in names]
        (session.dir / "env").write_text("\n".join(lines) + "\n")
    except BaseException:
        session.stop()
        raise
    session.detach()
    return session


class E2eCase(unittest.TestCase):
    """A test with Wine sessions. The time limit ends a hanging test by an
    exception, so its sessions are still stopped; CTest's TIMEOUT, which
    kills without warning, is set above it."""

    time_limit = 90

    def setUp(self):
        signal.signal(signal.SIGALRM, self._out_of_time)
        signal.alarm(self.time_limit)

    def tearDown(self):
        signal.alarm(0)

    def _out_of_time(self, signum, frame):
        raise TimeoutError("test ran longer than %d s" % self.time_limit)

    def session(self, screen="1024x768x24", log_pixels=None):
        """A started session named after the test, stopped after it, also
        when the test fails; at the DPI `log_pixels` if given."""
        self._sessions = getattr(self, "_sessions", 0) + 1
        name = "%s.%s" % (type(self).__name__, self._testMethodName)
        if self._sessions > 1:
            name += ".%d" % self._sessions
        session = WineSession(name, screen, log_pixels=log_pixels)
        self.addCleanup(session.stop)
        session.start()
        return session

    def wait_for_exit(self, process, timeout=10):
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.fail("%s did not end within %s s" % (process.args[1], timeout))


# Sent by CTest or by hand: ends like Ctrl+C, so sessions are stopped.
def _interrupt(signum, frame):
    raise KeyboardInterrupt("signal %d" % signum)


signal.signal(signal.SIGTERM, _interrupt)
signal.signal(signal.SIGHUP, _interrupt)
