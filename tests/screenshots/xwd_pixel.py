#!/usr/bin/env python3
"""Tells the colour of one pixel of a window dump made by xwd.

    xwd_pixel.py IN.xwd X Y

Prints "R G B" of the pixel at column X, row Y.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xwd_png import read_xwd  # noqa: E402


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        width, height, rows = read_xwd(argv[1])
    except (OSError, ValueError) as error:
        print(f"{argv[1]}: {error}", file=sys.stderr)
        return 1
    x, y = int(argv[2]), int(argv[3])
    if not (0 <= x < width and 0 <= y < height):
        print(f"{x},{y} lies outside the {width}x{height} picture", file=sys.stderr)
        return 1
    print(*rows[y][3 * x:3 * x + 3])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
