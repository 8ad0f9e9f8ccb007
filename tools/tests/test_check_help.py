"""Tests of the help checker, run on copies of the shipped help with an instructor's own topics
added the way the instructor guide shows them."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TESTS = Path(__file__).resolve().parent
TOOLS = TESTS.parent
DATA = TOOLS.parent / "data"

# The instructor guide's example: a group of the lab's own topics in the main topic list.
OUR_LIST_LINES = [
    '"Our Lab" "begin"',
    '  "This Week\'s Pulsars" "OURLAB.HLP"',
    '  "Writing the Report" "OURLAB.HLP"',
    '"" "end"',
]

# The lab's own help file as a Linux editor writes it: LF line ends, a paragraph on one long
# line, a name with an accent in UTF-8.
OUR_HELP = """*This Week's Pulsars*

This week every group observes B1508+55 and one pulsar of its own choice from the hot list. Start at 400 MHz and find how high up the pulses still show before you record anything.

RELATED TOPICS (double-click a title to read it):
   Writing the Report

*Writing the Report*

Hand in the report to Mrs. Müller by Friday: the period, the dispersion measure and the distance, each with its uncertainty, and the spreadsheet you computed them with.

RELATED TOPICS (double-click a title to read it):
   This Week's Pulsars
"""


def run_checker(folder, *options):
    result = subprocess.run(
        [sys.executable, str(TOOLS / "check_help.py"), *options, str(folder)],
        capture_output=True, text=True)
    return result.returncode, result.stdout


class HelpCheckerTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.folder = Path(self.tmp.name) / "data"
        shutil.copytree(DATA, self.folder)

    def tearDown(self):
        self.tmp.cleanup()

    def add_our_topics(self, help_text=OUR_HELP, line_end="\n"):
        """The guide's example, its lines ending as a Linux editor writes them."""
        main_list = self.folder / "PULSRHLP.LST"
        text = main_list.read_bytes().decode("latin-1").replace("\r\n", "\n")
        text += "\n".join(OUR_LIST_LINES) + "\n"
        main_list.write_bytes(text.replace("\n", line_end).encode("latin-1"))
        (self.folder / "OURLAB.HLP").write_bytes(
            help_text.replace("\n", line_end).encode("utf-8"))

    def test_shipped_help_is_clean_also_in_its_shipped_form(self):
        for options in ((), ("--shipped",)):
            code, out = run_checker(self.folder, *options)
            self.assertEqual(code, 0, out)
            self.assertIn("clean", out)

    def test_the_guides_example_passes_with_any_line_ends(self):
        # The viewer reads LF, CR LF and CR line ends, and wraps lines over 72 characters.
        for line_end in ("\n", "\r\n", "\r"):
            with self.subTest(line_end=repr(line_end)):
                self.add_our_topics(line_end=line_end)
                code, out = run_checker(self.folder)
                self.assertEqual(code, 0, out)
                self.assertNotIn("PROBLEM", out)
                self.assertIn("note: OURLAB.HLP: 2 line(s) longer than 72", out)

    def test_the_shipped_form_still_asks_for_crlf_and_short_lines(self):
        self.add_our_topics()
        code, out = run_checker(self.folder, "--shipped")
        self.assertEqual(code, 1, out)
        self.assertIn("PROBLEM: OURLAB.HLP: lines do not all end in CR LF", out)
        self.assertIn("PROBLEM: OURLAB.HLP:3: line longer than 72", out)

    def test_what_the_viewer_cannot_show_is_a_problem(self):
        cases = [
            # (what is wrong, the help file's text, the problem reported)
            ("a link that the viewer wraps",
             OUR_HELP.replace("   Writing the Report\n",
                              "   Writing the Report" + " and" * 20 + "\n"),
             "is longer than 72 characters, the viewer wraps it"),
            ("a RELATED TOPICS line the viewer does not see",
             OUR_HELP.replace("RELATED TOPICS (double-click a title to read it):\n"
                              "   Writing the Report",
                              "RELATED TOPICS (double-click a title to read it, or select it "
                              "and press Enter):\n   Writing the Report"),
             "the viewer does not see 'RELATED TOPICS (double-click"),
            ("a link to a topic the list does not hold",
             OUR_HELP.replace("   This Week's Pulsars\n", "   Next Week's Pulsars\n"),
             "link 'Next Week's Pulsars' not in list"),
            ("a listed topic missing from its file",
             OUR_HELP.replace("*Writing the Report*", "*Writing a Report*"),
             "topic 'Writing the Report' in OURLAB.HLP: not found"),
        ]
        for what, help_text, problem in cases:
            with self.subTest(what):
                self.add_our_topics(help_text)
                code, out = run_checker(self.folder)
                self.assertEqual(code, 1, out)
                self.assertIn(problem, out)
                shutil.rmtree(self.folder)
                shutil.copytree(DATA, self.folder)


if __name__ == "__main__":
    unittest.main()
