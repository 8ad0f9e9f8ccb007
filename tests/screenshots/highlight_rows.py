#!/usr/bin/env python3
"""Finds the selected line of a list in a window dump made by xwd.

    highlight_rows.py IN.xwd R G B MIN_RUN

Prints "TOP BOTTOM" (pixel rows, inclusive) of the band of rows that hold a run of at least
MIN_RUN pixels of the colour R G B, the colour a list paints behind its selected line; prints
nothing when no row holds such a run. Only the first band from the top is reported.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xwd_png import read_xwd  # noqa: E402


def longest_run(row, colour):
    best = run = 0
    for i in range(0, len(row), 3):
        if row[i:i + 3] == colour:
            run += 1
            best = max(best, run)
        else:
            run = 0
    return best


def main(argv):
    if len(argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        _width, _height, rows = read_xwd(argv[1])
    except (OSError, ValueError) as error:
        print(f"{argv[1]}: {error}", file=sys.stderr)
        return 1
    colour = bytes(int(v) for v in argv[2:5])
    min_run = int(argv[5])
    top = bottom = None
    for y, row in enumerate(rows):
        if colour in row and longest_run(row, colour) >= min_run:
            if top is None:
                top = y
            bottom = y
        elif top is not None:
            break
    if top is not None:
        print(top, bottom)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
