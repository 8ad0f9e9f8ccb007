#!/usr/bin/env python3
"""Check the shipped help: every topic named in the three help topic lists
is found in its help file by the viewer's lookup rule, and every link below
a "RELATED TOPICS" line resolves in the list the topic was opened from.

Usage: python3 tools/check_help.py [data-folder]   (default: data/)
Exit status 0 when clean, 1 when a problem was found.
"""
import os
import sys

LISTS = ("PULSRHLP.LST", "PLSANHLP.LST", "PLSLSHLP.LST")
MAX_WIDTH = 72          # longer lines are split by the viewer
LIST_LINE = 80          # only this much of a list line is read


def next_quoted_field(text):
    """Blank-separated quoted field: the first character is the quote."""
    text = text.lstrip(" ")
    if not text:
        return "", ""
    quote = text[0]
    end = text.find(quote, 1)
    field = text[1:] if end < 0 else text[1:end]
    return field, text[len(field) + 3:]


def load_list(path):
    """Entries (title as shown, file name) as the topic list loader makes them."""
    entries, indent, after_break = [], "", True
    with open(path, "rb") as f:
        raw = f.read().decode("latin-1")
    for line in raw.splitlines():
        line = line[:LIST_LINE]
        if not line.strip():
            continue
        title, rest = next_quoted_field(line)
        name, _ = next_quoted_field(rest)
        kind = name.lower()
        if kind == "end":
            indent = indent[:-2]
            if not after_break:
                entries.append(("", ""))
                after_break = True
            continue
        if kind == "begin":
            if not after_break:
                entries.append(("", ""))
            shown = indent + "-" + title + "-"
        else:
            shown = indent + title
        entries.append((shown[:65], name))
        after_break = False
        if kind == "begin":
            indent = "  " + indent
    return entries


def find_topic_index(entries, text):
    key = text.strip().lower()
    if not key:
        return -1
    for i, (title, _) in enumerate(entries):
        if title.strip().lower() == key:
            return i
    return -1


def is_marker(line):
    return line != "" and line[0] == "*" and line[-1] == "*"


def find_topic(lines, title):
    """(header index or None, text lines) by the viewer's rule."""
    if not lines or lines[0] == "" or not lines[0].startswith("*"):
        return None, lines
    key = title.lstrip(" ").lower()
    for i, line in enumerate(lines):
        if "*" in line and key in line.lower():
            text = []
            for nxt in lines[i + 1:]:
                if is_marker(nxt):
                    break
                text.append(nxt)
            return i, text
    return -1, []


def related_links(text):
    last = -1
    for i, line in enumerate(text):
        if len(line) < 73 and "related topics" in line.lower():
            last = i
    return [] if last < 0 else [l for l in text[last + 1:] if l.strip()]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "data")
    problems, topics_checked, links_checked = [], 0, 0
    cache = {}

    def help_lines(name):
        if name not in cache:
            path = os.path.join(folder, name)
            try:
                raw = open(path, "rb").read()
            except OSError as err:
                problems.append(f"{name}: cannot open ({err.strerror})")
                cache[name] = None
                return None
            if b"\r\n" not in raw or raw.replace(b"\r\n", b"").find(b"\n") >= 0:
                problems.append(f"{name}: lines do not all end in CR LF")
            lines = raw.decode("latin-1").splitlines()
            for n, line in enumerate(lines, 1):
                if len(line) > MAX_WIDTH:
                    problems.append(f"{name}:{n}: line longer than {MAX_WIDTH}")
            cache[name] = lines
        return cache[name]

    for list_name in LISTS:
        path = os.path.join(folder, list_name)
        for n, line in enumerate(open(path, "rb").read().decode("latin-1").splitlines(), 1):
            if len(line) > LIST_LINE:
                problems.append(f"{list_name}:{n}: line longer than {LIST_LINE}")
        entries = load_list(path)
        for title, name in entries:
            if not title or name.lower() == "begin":
                continue
            topics_checked += 1
            where = f"{list_name}: topic '{title.strip()}' in {name}"
            lines = help_lines(name)
            if lines is None:
                continue
            header, text = find_topic(lines, title)
            if header == -1:
                problems.append(where + ": not found")
                continue
            if header is not None:
                found = lines[header].strip("* ").lower()
                if found != title.strip().lower():
                    problems.append(where + f": lookup lands on '{lines[header]}'")
            if not any(len(l.strip()) >= 30 for l in text):
                problems.append(where + ": no text")
            for link in related_links(text):
                links_checked += 1
                i = find_topic_index(entries, link)
                if i < 0:
                    problems.append(where + f": link '{link.strip()}' not in list")
                elif entries[i][1].lower() == "begin":
                    problems.append(where + f": link '{link.strip()}' is a heading")

    # "On Help" of the main window comes from the help file itself.
    lines = help_lines("VORNHELP.HLP")
    if lines is not None and find_topic(lines, "On Help")[0] == -1:
        problems.append("VORNHELP.HLP: no 'On Help' topic")

    for p in problems:
        print("PROBLEM:", p)
    print(f"{topics_checked} list entries, {links_checked} links checked: "
          + ("clean" if not problems else f"{len(problems)} problem(s)"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
