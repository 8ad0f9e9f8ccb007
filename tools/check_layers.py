#!/usr/bin/env python3
"""Checks that the source libraries depend on each other in one direction only.

Each folder of src/ is one library. A file may include headers of its own library and of the
libraries below it; a header of a library above (the main window of app, say, from a receiver)
would tie the layers together and is reported with the file and line.

    check_layers.py SRC_FOLDER
"""

import pathlib
import re
import sys

# The libraries each library may include, besides its own.
ALLOWED = {
    "foundation": set(),
    "platform": {"foundation"},
    "settings": {"platform", "foundation"},
    "help": {"settings", "platform", "foundation"},
    "catalogue": {"settings", "platform", "foundation"},
    "telescope": {"catalogue", "settings", "platform", "foundation"},
    "receivers": {"catalogue", "settings", "platform", "foundation"},
    "analysis": {"receivers", "catalogue", "settings", "platform", "foundation"},
    "app": {"telescope", "analysis", "receivers", "help", "catalogue", "settings", "platform",
            "foundation"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/')
QT_INCLUDE = re.compile(r"^\s*#\s*include\s+<Q")


def check(src):
    """The violations under src, one text each."""
    problems = []
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        library = folder.name
        if library not in ALLOWED:
            problems.append(f"{folder}: a library the layering does not know")
            continue
        for path in sorted(folder.iterdir()):
            if path.suffix not in (".h", ".cpp"):
                continue
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if match:
                    target = match.group(1)
                    if target in ALLOWED and target != library \
                            and target not in ALLOWED[library]:
                        problems.append(f"{path}:{number}: {library} includes {target}")
                # The foundation is plain C++.
                if library == "foundation" and QT_INCLUDE.match(line):
                    problems.append(f"{path}:{number}: foundation includes Qt")
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    problems = check(pathlib.Path(argv[1]))
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("The libraries depend on each other in one direction only.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
