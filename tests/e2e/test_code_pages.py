"""Text beyond the system code page, as users on other systems meet it: what
the resident program stored survives a gesture click to the byte, and the
title and the tooltips read as written. (That "Ok!" starts the resident
program from a folder named in any script is the choice's launch case.)"""

from harness import (DEMO_SETTINGS, PROBE_EXE, RESIDENT_EXE, START_EXE, TITLE, button_centre,
                     requires, sz, wait_until)
from test_gesture_choice import ChoiceCase

# Account data in four scripts, an emoji (a surrogate pair) and code units
# that belong to no pair: none of it fits one code page.
ACCOUNT = {
    "szLogin": sz("\u0141ukasz \u017b\u00f3\u0142\u0107"),
    "szPassword": sz("\u043f\u0430\u0440\u043e\u043b\u044c-j\u00fcrgen"),
    "szAlias": sz("\u5c71\u7530\u592a\u90ce"),
    "szEmail": sz("anna\U0001f511@beispiel.de"),
    "szLastUpdate": sz("a\ud800b\udc00"),
    "szVerUpdate": sz("\udbff", nul=False),
}


@requires(PROBE_EXE, START_EXE, RESIDENT_EXE)
class CodePages(ChoiceCase):
    time_limit = 200

    def test_the_title_and_tooltips_read_as_written_and_a_click_keeps_every_string(self):
        for code_page in (1252, 1251, 932):
            with self.subTest(code_page=code_page):
                session = self.session()
                session.seed(dict(DEMO_SETTINGS, **ACCOUNT))
                session.start_resident(code_page)
                # Found by its title: the window is "Einführung" here too.
                process, origin = self.open_show(session, code_page)
                self.assertEqual(session.window_info(session.find_window(TITLE))["title"], TITLE)
                self.reach_choice(session, origin, [True, False, False])
                # As the probe draws the text with the wide functions.
                self.assert_tooltip(session, origin, 0)
                session.click(*button_centre(origin, 2))
                self.assertTrue(wait_until(lambda: len(self.notices(session)) == 2, timeout=5))

                values = session.reg_values()
                for name, stored in ACCOUNT.items():
                    # Written back as read: the same units with their NUL.
                    data = stored[1] if stored[1].endswith(b"\0\0") else stored[1] + b"\0\0"
                    self.assertEqual(values[name], (stored[0], data), name)
                self.assertEqual(self.notices(session)[-1], ("3", "0"))
                self.close_with_alt_f4(session, process)
