"""The installer as a user meets it: run silently or page by page in a fresh
prefix and over an earlier installation, the start screen started from the
installed folder, installing over a program that still runs, and the
uninstaller."""

import re
import subprocess
import time
from pathlib import Path

from harness import (COMPANY_KEY, DEMO_SETTINGS, PROBE_EXE, PROJECT_VERSION, RES, RESIDENT_EXE,
                     RESIDENT_NAME, SETTINGS_KEY, SETUP_EXE, SETUP_TITLE, SKIP_POINT, START_EXE,
                     TITLE, TITLE_REGEX, E2eCase, as_dword, dword, requires, sz, wait_until)
from test_gesture_choice import marks

UNINSTALL_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lexidrop"
UNINSTALL_TITLE = "Deinstallation von Lexidrop"
# The colour around the pages' picture.
ACCENT = (29, 95, 167)
PROGRAMS = {"lexidrop-start.exe": START_EXE, RESIDENT_NAME: RESIDENT_EXE}
# Account data beyond Windows-1252, as a user may have typed it; the alias
# ends in letters of two UTF-16 units each.
FOREIGN_ACCOUNT = {
    "szLogin": "Łukasz Żółć",
    "szAlias": "Ωμέγα \"Δ\" \\ 𝔏𝔢𝔵",
    "szEmail": "łukasz@przykład.pl",
}


def default_folder(session):
    return session.user_folder("AppData", "Local", "Programs", "Lexidrop")


def start_menu(session):
    return session.user_folder("AppData", "Roaming", "Microsoft", "Windows", "Start Menu",
                               "Programs", "Lexidrop")


def install(session, *args, expect=0):
    result = session.run(SETUP_EXE, *args)
    if expect is not None and result.returncode != expect:
        raise AssertionError("the installer ended with %d, not %d" % (result.returncode, expect))
    return result.returncode


def version_info(program):
    """The strings of a program's version resource, read back with the
    toolchain's windres."""
    listing = subprocess.run(["i686-w64-mingw32-windres", "-J", "coff", "-O", "rc", "-i",
                              str(program)], capture_output=True, text=True, check=True).stdout
    strings = {}
    for name, value in re.findall(r'VALUE "(\w+)", L?"((?:[^"\\]|\\.)*)"', listing):
        strings[name] = re.sub(r"\\([0-7]{1,6})", lambda m: chr(int(m.group(1), 8)), value)
    return strings


def snapshot(session, folder):
    """What a failed installation must leave as it was: the installed
    files' bytes and change times (the installer gives a file it writes the
    modification time it was built with, so only the change time tells a
    rewrite of the same bytes), the settings and the uninstall entry."""
    files = {p.name: (p.read_bytes(), p.stat().st_ctime_ns)
             for p in session.unix_path(folder).iterdir()}
    return files, session.reg_tree(COMPANY_KEY), session.reg_tree(UNINSTALL_KEY)


@requires(PROBE_EXE, SETUP_EXE)
class SilentInstall(E2eCase):
    time_limit = 150

    def test_a_fresh_prefix_gets_the_programs_shortcuts_uninstall_entry_and_default_gesture(self):
        session = self.session()
        install(session, "/S")

        folder = default_folder(session)
        installed = session.unix_path(folder)
        self.assertEqual(sorted(p.name for p in installed.iterdir()),
                         sorted([*PROGRAMS, "uninstall.exe"]))
        for name, built in PROGRAMS.items():
            self.assertEqual((installed / name).read_bytes(), built.read_bytes(), name)
        descriptions = {"lexidrop-start.exe": "Lexidrop-Einführung",
                        RESIDENT_NAME: "Lexidrop, Platzhalter des residenten Programms"}
        for name, description in descriptions.items():
            self.assertEqual(version_info(installed / name), {
                "CompanyName": "Vintrel", "FileDescription": description,
                "FileVersion": PROJECT_VERSION, "InternalName": name[:-4],
                "LegalCopyright": "© Vintrel", "OriginalFilename": name,
                "ProductName": "Lexidrop", "ProductVersion": PROJECT_VERSION}, name)

        # Each shortcut names its own program (the link's target path, in
        # the code page) and the installed folder to start in (UTF-16).
        menu = session.unix_path(start_menu(session))
        shortcuts = {p.name: p.read_bytes() for p in menu.iterdir()}
        self.assertEqual(sorted(shortcuts), ["Lexidrop einrichten.lnk", "Lexidrop.lnk"])
        for shortcut, program in [("Lexidrop.lnk", RESIDENT_NAME),
                                  ("Lexidrop einrichten.lnk", "lexidrop-start.exe")]:
            data = shortcuts[shortcut]
            other = ({*PROGRAMS} - {program}).pop()
            self.assertIn((folder + "\\" + program).encode("cp1252") + b"\0", data, shortcut)
            self.assertIn(folder.encode("utf-16-le"), data, shortcut)
            self.assertNotIn(other.encode("cp1252"), data, shortcut)

        quoted = '"%s\\uninstall.exe"' % folder
        entry = session.reg_values(UNINSTALL_KEY)
        estimated = as_dword(entry.pop("EstimatedSize"))
        self.assertEqual(entry, {
            "DisplayName": sz("Lexidrop"), "DisplayVersion": sz(PROJECT_VERSION),
            "Publisher": sz("Vintrel"), "DisplayIcon": sz(folder + "\\lexidrop-start.exe,0"),
            "InstallLocation": sz(folder), "UninstallString": sz(quoted),
            "QuietUninstallString": sz(quoted + " /S"), "NoModify": dword(1),
            "NoRepair": dword(1)})
        # In KB, as the uninstall list counts: what the two programs take.
        size = sum((installed / name).stat().st_size for name in PROGRAMS)
        self.assertLessEqual(abs(estimated - size / 1024), 2)

        self.assertEqual(session.reg_tree(COMPANY_KEY), {COMPANY_KEY: {}, SETTINGS_KEY: {
            "szInstallationPath": sz(folder), "szPopupFilename": sz(RESIDENT_NAME),
            "nMaustaste": dword(1), "bMausshift": dword(0)}})

    def test_a_reinstall_elsewhere_keeps_every_value_to_the_byte_and_moves_everything(self):
        session = self.session()
        install(session, "/S")
        folder = default_folder(session)
        # The key's unnamed default value is listed before every name.
        session.seed(dict(DEMO_SETTINGS, nMaustaste=dword(3), bMausshift=dword(1),
                          hwndStart=dword(0x00010044), **{"": sz("Standard")}))
        session.seed({name: sz(text) for name, text in FOREIGN_ACCOUNT.items()})
        before = session.reg_values()

        # A folder beyond the code page as well. NSIS's own /D comes last and
        # unquoted, which Wine's command line gives only to a path without
        # spaces. While the earlier installation cannot be removed (its
        # uninstaller ends with 2), nothing changes.
        moved = "C:\\Programme\\Słownik"
        uninstaller = session.unix_path(folder) / "uninstall.exe"
        kept = uninstaller.read_bytes()
        uninstaller.write_bytes(PROBE_EXE.read_bytes())
        unchanged = snapshot(session, folder)
        install(session, "/S", "/D=" + moved, expect=2)
        self.assertEqual(snapshot(session, folder), unchanged)
        self.assertFalse(session.unix_path(moved).exists())
        uninstaller.write_bytes(kept)

        # The earlier installation goes, all of it but the settings.
        install(session, "/S", "/D=" + moved)
        after = session.reg_values()
        self.assertEqual(after.pop("szInstallationPath"), sz(moved))
        del before["szInstallationPath"]
        self.assertEqual(after, before)
        self.assertFalse(session.unix_path(folder).exists())
        self.assertEqual(session.reg_values(UNINSTALL_KEY)["InstallLocation"], sz(moved))
        self.assertEqual(sorted(p.name for p in session.unix_path(moved).iterdir()),
                         sorted([*PROGRAMS, "uninstall.exe"]))
        shortcut = (session.unix_path(start_menu(session)) / "Lexidrop.lnk").read_bytes()
        self.assertIn(moved.encode("utf-16-le"), shortcut)
        self.assertEqual(sorted(session.reg_tree(COMPANY_KEY)), [COMPANY_KEY, SETTINGS_KEY])

        # "Missing" means missing: a gesture stored with another type stays,
        # an absent flag gets its default.
        session.reg_delete_value(SETTINGS_KEY, "bMausshift")
        session.reg_put(SETTINGS_KEY, "nMaustaste", sz("3"))
        install(session, "/S")
        values = session.reg_values()
        self.assertEqual((values["nMaustaste"], values["bMausshift"]), (sz("3"), dword(0)))

    def test_files_not_ours_are_never_overwritten_and_a_file_not_written_fails(self):
        session = self.session()
        # Another program's uninstaller where the user points the installer:
        # refused, nothing written anywhere.
        other = "C:\\Programme\\Werkzeug"
        session.unix_path(other).mkdir(parents=True)
        (session.unix_path(other) / "uninstall.exe").write_bytes(b"MZ another program")
        install(session, "/S", "/D=" + other, expect=2)
        self.assertEqual([(p.name, p.read_bytes()) for p in session.unix_path(other).iterdir()],
                         [("uninstall.exe", b"MZ another program")])
        self.assertIsNone(session.reg_tree(COMPANY_KEY))
        self.assertIsNone(session.reg_tree(UNINSTALL_KEY))

        # A program file held open, as a virus scanner may, after the check
        # for running programs: not written, and said so; once free, a new
        # installation completes it.
        install(session, "/S")
        resident = session.unix_path(default_folder(session)) / RESIDENT_NAME
        resident.write_bytes(b"MZ an older version")
        hold = session.spawn(PROBE_EXE, "hold", default_folder(session) + "\\" + RESIDENT_NAME, 30)
        self.assertTrue(wait_until(lambda: "held" in session.output(hold), timeout=10))
        install(session, "/S", expect=3)
        self.assertEqual(resident.read_bytes(), b"MZ an older version")
        hold.kill()
        self.wait_for_exit(hold)
        install(session, "/S")
        self.assertEqual(resident.read_bytes(), RESIDENT_EXE.read_bytes())


@requires(PROBE_EXE, SETUP_EXE)
class InstalledPrograms(E2eCase):
    time_limit = 150

    def open_choice(self, session, folder):
        """Starts the installed start screen from its folder and clicks
        through the show; returns (process, the window's origin, "Ok!")."""
        process = session.spawn(folder + "\\lexidrop-start.exe", cwd=folder, name="start")
        x, y, _, _ = session.x_geometry(session.wait_for_x_window(TITLE_REGEX))
        for _ in range(3):
            time.sleep(0.5)
            session.click(x + SKIP_POINT[0], y + SKIP_POINT[1])
        choice = session.wait_for_controls(TITLE, "Ok!", timeout=10)
        self.assertTrue(choice, "the choice did not come up")
        return process, (x, y), choice["Ok!"]

    def test_ok_starts_the_installed_resident_which_a_reinstall_then_leaves_alone(self):
        session = self.session()
        install(session, "/S")
        folder = default_folder(session)
        process, origin, ok = self.open_choice(session, folder)
        # The installer's default: "rechts" marked, as the last picture says.
        self.assertTrue(wait_until(lambda: marks(session.screenshot("choice"), origin) ==
                                   [True, False, False], timeout=5, interval=0.2))
        session.press(ok)
        self.wait_for_exit(process)

        log = wait_until(lambda: session.resident_log(folder), timeout=20)
        self.assertTrue(log, "the installed resident program did not start")
        self.assertEqual(log[0][0], "START")
        self.assertEqual(log[0][1]["cwd"], folder)
        resident = wait_until(lambda: session.reg_dword("hwndPopupbox"), timeout=10)
        self.assertTrue(resident)

        # Over the running resident program a silent reinstall changes
        # nothing at all and says so; once it has ended, it goes through.
        before = snapshot(session, folder)
        self.assertEqual(install(session, "/S", expect=None), 2)
        self.assertEqual(snapshot(session, folder), before)
        session.close_window(resident)
        self.assertTrue(wait_until(lambda: not session.running(RESIDENT_NAME), timeout=10))
        install(session, "/S")
        self.assertEqual(session.resident_log(folder)[-1][0], "EXIT")

    def test_a_silent_uninstall_leaves_nothing_but_the_settings_unless_asked(self):
        session = self.session()
        for remove, sibling in ((False, False), (True, True), (True, False)):
            with self.subTest(remove_settings=remove, another_vintrel_key=sibling):
                install(session, "/S")
                folder = default_folder(session)
                session.seed(DEMO_SETTINGS)
                if sibling:
                    session.seed({"szLogin": sz("anna")}, path=COMPANY_KEY + "\\release 2")
                # The resident program leaves a log beside itself.
                resident = session.spawn(folder + "\\" + RESIDENT_NAME, cwd=folder)
                hwnd = wait_until(lambda: session.reg_dword("hwndPopupbox"), timeout=20)
                self.assertTrue(hwnd)

                # While it runs, the uninstaller (run in place, to see its
                # exit code) removes nothing.
                before = snapshot(session, folder)
                in_place = session.run(folder + "\\uninstall.exe", "/S", "_?=" + folder)
                self.assertEqual(in_place.returncode, 2)
                self.assertEqual(snapshot(session, folder), before)
                session.close_window(hwnd)
                self.wait_for_exit(resident)
                settings = session.reg_tree(COMPANY_KEY)

                # As the uninstall list runs it: the uninstaller copies
                # itself away and returns at once.
                command = session.reg_values(UNINSTALL_KEY)["QuietUninstallString"][1]
                program, switch = re.match(r'^"(.*)" (/S)\0$', command.decode("utf-16-le")).groups()
                session.run(program, switch, *(["/REMOVESETTINGS"] if remove else []))
                gone = wait_until(lambda: session.reg_tree(UNINSTALL_KEY) is None and
                                  not session.unix_path(folder).exists(), timeout=20)
                self.assertTrue(gone, "the uninstaller did not finish")
                self.assertFalse(session.unix_path(start_menu(session)).exists())
                if not remove:
                    # The account and the gesture, to the byte, for the next installation.
                    self.assertEqual(session.reg_tree(COMPANY_KEY), settings)
                    continue
                self.assertIsNone(session.reg_tree(SETTINGS_KEY))
                if sibling:
                    self.assertEqual(session.reg_tree(COMPANY_KEY), {
                        COMPANY_KEY: {}, COMPANY_KEY + "\\release 2": {"szLogin": sz("anna")}})
                    session.reg_delete_key(COMPANY_KEY + "\\release 2")
                else:
                    self.assertIsNone(session.reg_tree(COMPANY_KEY))


@requires(PROBE_EXE, SETUP_EXE)
class InstallerPages(E2eCase):
    time_limit = 180

    def page(self, session, heading, title=SETUP_TITLE):
        """{control text: control} of the installer's (or another
        window's) page that shows `heading`."""
        page = session.wait_for_controls(title, heading)
        self.assertTrue(page, "no page shows %r" % heading)
        return page

    def assert_picture(self, session, label):
        """The page's picture box shows Lexidrop's picture for 100 % pixel
        for pixel, centred, with the accent colour around it."""
        from PIL import Image

        box = min((c["rect"] for c in session.controls(SETUP_TITLE)[0]["controls"]
                   if c["class"] == "Static" and not c["text"] and c["rect"][3] - c["rect"][1] > 250),
                  key=lambda rect: rect[2] - rect[0])
        time.sleep(0.3)  # painted, not only created
        shown = session.screenshot(label).crop(box)
        with Image.open(RES / "setup_wizard_100.bmp") as picture:
            x, y = shown.width // 2 - picture.width // 2, shown.height // 2 - picture.height // 2
            inner = (x, y, x + picture.width, y + picture.height)
            self.assertEqual(shown.crop(inner).tobytes(), picture.convert("RGB").tobytes(), label)
        shown.paste(ACCENT, inner)
        self.assertEqual(set(shown.getdata()), {ACCENT}, label)

    def test_the_pages_in_german_install_where_typed_and_the_last_starts_the_start_screen(self):
        session = self.session()
        setup = session.spawn(SETUP_EXE, name="setup")
        welcome = self.page(session, "Willkommen zur Installation\r\nvon Lexidrop")
        self.assertIn("Dieser Assistent installiert Lexidrop %s für Ihr Benutzerkonto"
                      % PROJECT_VERSION, "".join(welcome))
        self.assertIn("Abbrechen", welcome)
        self.assert_picture(session, "welcome")
        session.press(welcome["&Weiter >"])

        folder_page = self.page(session, "Zielverzeichnis auswählen")
        edit = [c for c in folder_page.values() if c["class"] == "Edit"][0]
        self.assertEqual(edit["text"], default_folder(session))
        typed = "C:\\Programme\\Wörterbuch"
        session.press(edit)
        session.xdotool("key", "End", "shift+Home")
        session.type_text(typed, lambda: _shown(session, "Edit")[0])
        self.assertTrue(session.wait_for_controls(SETUP_TITLE, typed, timeout=5),
                        "the folder typed does not show")

        # Another program's uninstaller there: named, and the page stays
        # until it has gone.
        foreign = session.unix_path(typed) / "uninstall.exe"
        foreign.parent.mkdir(parents=True)
        foreign.write_bytes(b"MZ another program")
        session.press(folder_page["&Installieren"])
        refusal = wait_until(lambda: _shown(session, "Static", "Im Ordner"), timeout=10)
        self.assertIn("Im Ordner %s liegt schon, was nicht von Lexidrop stammt:\r\n    "
                      "uninstall.exe\r\n" % typed, (refusal or ["no message"])[0])
        session.key("Return")
        self.assertTrue(wait_until(lambda: not _shown(session, "Static", "Im Ordner")))
        foreign.unlink()
        session.press(folder_page["&Installieren"])

        finish = self.page(session, "Die Installation von Lexidrop wird abgeschlossen")
        self.assertEqual(finish["Lexidrop jetzt einrichten"]["checked"], 1)
        self.assert_picture(session, "finish")
        session.press(finish["&Fertigstellen"])
        self.assertEqual(self.wait_for_exit(setup), 0)
        session.wait_for_x_window(TITLE_REGEX)
        start = session.running("lexidrop-start.exe")
        self.assertEqual(len(start), 1)
        self.assertIn("\\Wörterbuch\\lexidrop-start.exe".encode(),
                      Path("/proc/%d/cmdline" % start[0]).read_bytes())
        self.assertEqual(Path("/proc/%d/cwd" % start[0]).resolve(), session.unix_path(typed))
        self.assertEqual(session.reg_values()["szInstallationPath"], sz(typed))

        # Again, with that start screen still running: the folder of the
        # installation is offered, and nothing changes until it is closed.
        setup = session.spawn(SETUP_EXE, name="setup-again")
        session.press(self.page(session, "&Weiter >")["&Weiter >"])
        folder_page = self.page(session, "Zielverzeichnis auswählen")
        edit = [c for c in folder_page.values() if c["class"] == "Edit"][0]
        self.assertEqual(edit["text"].rstrip("\\"), typed)
        before = snapshot(session, typed)
        session.press(folder_page["&Installieren"])
        message = wait_until(lambda: _shown(session, "Static", "Bitte schließen"), timeout=10)
        session.screenshot("in-use")
        self.assertTrue(message, "no German message about the running program")
        self.assertIn("Lexidrop-Einführung (lexidrop-start.exe)", message[0])
        self.assertNotIn(RESIDENT_NAME, message[0])
        self.assertIn("„Wiederholen“", message[0])
        self.assertEqual(snapshot(session, typed), before)

        session.close_window(session.find_window(TITLE))
        self.assertTrue(wait_until(lambda: not session.running("lexidrop-start.exe")))
        retry = [c for w in session.controls(SETUP_TITLE) for c in w["controls"]
                 if c["text"].replace("&", "") in ("Wiederholen", "Retry")]
        self.assertEqual(len(retry), 1)
        session.press(retry[0])

        finish = self.page(session, "Die Installation von Lexidrop wird abgeschlossen")
        self.assertNotEqual(snapshot(session, typed)[0]["lexidrop-start.exe"],
                            before[0]["lexidrop-start.exe"], "not installed after the retry")
        box = finish["Lexidrop jetzt einrichten"]
        session.press(box)
        self.assertTrue(wait_until(
            lambda: self.page(session, "Lexidrop jetzt einrichten")
            ["Lexidrop jetzt einrichten"]["checked"] == 0, timeout=5))
        session.press(finish["&Fertigstellen"])
        self.assertEqual(self.wait_for_exit(setup), 0)
        self.assertEqual(session.reg_values()["szInstallationPath"], sz(typed))
        time.sleep(1.5)
        self.assertEqual(session.running("lexidrop-start.exe"), [])

    def test_elevated_it_names_the_account_and_the_uninstaller_asks_about_the_settings(self):
        session = self.session()
        setup = session.spawn(SETUP_EXE, "/ASIFELEVATED", name="setup")
        welcome = "".join(self.page(session, "Willkommen zur Installation\r\nvon Lexidrop"))
        account = session.user_folder().rsplit("\\", 1)[1]
        self.assertIn("für das Benutzerkonto „%s“: Das Installationsprogramm läuft mit "
                      "Administratorrechten" % account, welcome)
        session.press(self.page(session, "&Weiter >")["&Weiter >"])
        session.press(self.page(session, "&Installieren")["&Installieren"])
        finish = self.page(session, "&Fertigstellen")
        self.assertNotIn("Lexidrop jetzt einrichten", finish)
        self.assertIn("Lexidrop wurde für das Benutzerkonto „%s“ installiert" % account,
                      "".join(finish))
        session.press(finish["&Fertigstellen"])
        self.assertEqual(self.wait_for_exit(setup), 0)
        time.sleep(1.5)
        self.assertEqual(session.running("lexidrop-start.exe"), [])

        # The uninstaller's question, not ticked; ticked, the settings go.
        session.seed(DEMO_SETTINGS)
        session.spawn(default_folder(session) + "\\uninstall.exe", name="uninstall")
        question = ("Auch die Einstellungen und Kontodaten entfernen (Maustaste, Anmeldename, "
                    "Passwort, Alias, E-Mail-Adresse)")
        # The button is renamed before the page is shown: wait for the page.
        page = self.page(session, question, UNINSTALL_TITLE)
        self.assertEqual(page[question]["checked"], 0)
        session.press(page[question])
        self.assertTrue(wait_until(lambda: self.page(session, question, UNINSTALL_TITLE)
                                   [question]["checked"] == 1, timeout=5))
        session.press(page["&Deinstallieren"])
        session.press(self.page(session, "&Fertigstellen", UNINSTALL_TITLE)["&Fertigstellen"])
        self.assertTrue(wait_until(lambda: session.reg_tree(COMPANY_KEY) is None, timeout=10))
        self.assertFalse(session.unix_path(default_folder(session)).exists())


def _shown(session, kind, start=""):
    """Texts beginning with `start` of the installer's visible controls of a
    class, on its pages and in its message boxes."""
    return [c["text"] for w in session.controls(SETUP_TITLE) for c in w["controls"]
            if c["class"] == kind and c["visible"] and c["text"].startswith(start)]

