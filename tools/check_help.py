#!/usr/bin/env python3
"""Check help texts the way the help viewer reads them: every topic named in
the three help topic lists is found in its help file by the viewer's lookup
rule, and every link below a "RELATED TOPICS" line resolves in the list the
topic was opened from.

Only what the viewer cannot show is a problem. Line ends may be CR LF, LF or
CR, and text may be UTF-8 or Latin-1, as the viewer accepts them; a line over
72 characters is wrapped by the viewer (a note, not a problem), except a
link, which the wrapping breaks, and a "RELATED TOPICS" line, which the
viewer no longer sees when it is 73 bytes or longer.

With --shipped the files are also held to the form the program is shipped
in: CR LF line ends and no line over 72 characters.

Usage: python3 tools/check_help.py [--shipped] [data-folder]   (default: data/)
Exit status 0 when clean, 1 when a problem was found.
"""
import os
import sys

LISTS = ("PULSRHLP.LST", "PLSANHLP.LST", "PLSLSHLP.LST")
MAX_WIDTH = 72          # characters; longer lines are wrapped by the viewer
SPLIT_FROM = 73         # bytes; a line this long goes through the viewer's wrapping
LIST_LINE = 80          # bytes; only this much of a list line is read


def decode(raw):
    """The text as the viewer reads it: UTF-8 when valid, else Latin-1."""
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return raw.decode("latin-1")


def byte_length(line):
    return len(line.encode("utf-8"))


def text_lines(text):
    """Lines as the viewer splits them: at CR LF, LF or a lone CR."""
    lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    if lines[-1] == "":
        lines.pop()  # the line end of the last line starts no line of its own
    return lines


def cut_bytes(line, limit):
    """The longest start of the line of at most `limit` bytes, cut between characters."""
    out, used = [], 0
    for ch in line:
        used += byte_length(ch)
        if used > limit:
            break
        out.append(ch)
    return "".join(out)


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
        raw = decode(f.read())
    for line in text_lines(raw):
        line = cut_bytes(line, LIST_LINE)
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
        entries.append((cut_bytes(shown, 65), name))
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
    """The link lines the viewer offers, and the "RELATED TOPICS" lines it cannot see."""
    last, unseen = -1, []
    for i, line in enumerate(text):
        if "related topics" in line.lower():
            if byte_length(line) < SPLIT_FROM:
                last = i
            else:
                unseen.append(line)
    links = [] if last < 0 else [l for l in text[last + 1:] if l.strip()]
    return links, unseen


def main():
    args = sys.argv[1:]
    shipped = "--shipped" in args
    args = [a for a in args if a != "--shipped"]
    folder = args[0] if args else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "data")
    problems, notes, topics_checked, links_checked = [], [], 0, 0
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
            lines = text_lines(decode(raw))
            long_lines = [n for n, line in enumerate(lines, 1) if len(line) > MAX_WIDTH]
            if shipped:
                if b"\r\n" not in raw or raw.replace(b"\r\n", b"").find(b"\n") >= 0:
                    problems.append(f"{name}: lines do not all end in CR LF")
                for n in long_lines:
                    problems.append(f"{name}:{n}: line longer than {MAX_WIDTH}")
            elif long_lines:
                notes.append(f"{name}: {len(long_lines)} line(s) longer than {MAX_WIDTH} "
                             f"characters are wrapped by the viewer (first: line {long_lines[0]})")
            cache[name] = lines
        return cache[name]

    for list_name in LISTS:
        path = os.path.join(folder, list_name)
        try:
            raw_list = decode(open(path, "rb").read())
        except OSError as err:
            problems.append(f"{list_name}: cannot open ({err.strerror})")
            continue
        for n, line in enumerate(text_lines(raw_list), 1):
            # Only the first 80 bytes are read: a problem where the cut loses a quoted field.
            if byte_length(line) > LIST_LINE:
                whole, cut = next_quoted_field(line), next_quoted_field(cut_bytes(line, LIST_LINE))
                if whole[0] != cut[0] or next_quoted_field(whole[1])[0] != next_quoted_field(cut[1])[0]:
                    problems.append(f"{list_name}:{n}: line longer than {LIST_LINE} bytes, "
                                    "the viewer reads it cut")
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
            links, unseen = related_links(text)
            for line in unseen:
                problems.append(where + f": the viewer does not see '{line.strip()}' as the "
                                f"start of the links (73 bytes or longer)")
            for link in links:
                links_checked += 1
                if len(link) > MAX_WIDTH:
                    problems.append(where + f": link '{link.strip()}' is longer than "
                                    f"{MAX_WIDTH} characters, the viewer wraps it")
                    continue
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
    for n in notes:
        print("note:", n)
    print(f"{topics_checked} list entries, {links_checked} links checked: "
          + ("clean" if not problems else f"{len(problems)} problem(s)"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
