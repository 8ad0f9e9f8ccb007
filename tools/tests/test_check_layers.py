"""Tests of the layering check of the source libraries."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import check_layers  # noqa: E402


class CheckLayersTest(unittest.TestCase):
    def tree(self, files):
        """A src/ folder holding `files` (path: text)."""
        root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        return root

    def test_includes_downwards_and_of_its_own_pass(self):
        src = self.tree({
            "app/main_window.cpp": '#include "app/main_window.h"\n#include "receivers/rcvr_form.h"\n',
            "receivers/rcvr_form.cpp": '#include "catalogue/plsr_list.h"\n#include <QLabel>\n',
            "foundation/angles.cpp": '#include "foundation/angles.h"\n#include <cmath>\n',
        })
        self.assertEqual(check_layers.check(src), [])

    def test_includes_upwards_are_reported_with_file_and_line(self):
        cases = [
            ("receivers/rcvr_form.cpp", '#include "app/main_window.h"\n', "receivers includes app"),
            ("telescope/view.cpp", '// a view\n#include "analysis/hdr_disp.h"\n',
             "telescope includes analysis"),
            ("help/help_win.cpp", '#include "catalogue/plsr_list.h"\n', "help includes catalogue"),
            ("foundation/dlg.cpp", '#include <QDialog>\n', "foundation includes Qt"),
        ]
        for name, text, problem in cases:
            with self.subTest(name=name):
                src = self.tree({name: text})
                problems = check_layers.check(src)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(problem, problems[0])
                line = text.count("\n", 0, text.index("#include")) + 1
                self.assertIn(f"{name}:{line}:", problems[0])

    def test_an_unknown_library_is_reported(self):
        src = self.tree({"dialogs/search.cpp": "\n"})
        self.assertEqual(len(check_layers.check(src)), 1)


if __name__ == "__main__":
    unittest.main()
