#!/usr/bin/env python3
"""Fails on a player-facing text written into the game's code instead of its
catalogue (assets/text/<language>.json, read through engine::Tr).

A quoted text counts as player-facing when it reads as words (a letter and a
space, or a sentence's last stop) and the statement it stands in is not a log
line, an error for the developer, a script command or a key; or when it is
the text argument of a call that shows text (a label, a caption, SetText,
a notice, a question). What a line may still hold is listed in ALLOWED, by
file and text, each with its reason.

Usage: check-texts.py [FILE...]   (no files: the game's source folders)
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The folders whose code builds what a player reads. The command line's
# help (app/) is for a terminal, not a screen of the game.
FOLDERS = ("scenes", "screens", "services", "editor", "levels", "board", "support", "web/src",
           "engine/ui", "engine/compose")

# Statements that carry text for developers: logs, errors, script commands,
# the state dump, the runner's refusals.
DEVELOPER_SINKS = re.compile(
    r"\bLog::(Debug|Error)\b|\bthrow\b|\bScriptError\b|runtime_error|invalid_argument|"
    r"\bRefuse\w*\s*\(|\bRequire\w*\s*\(|\bfprintf\b|\bfmt::print\b|\bstd::cerr\b|"
    r"\bDump\w*\s*\(|\bentry\s*\[|\bjson\b|\bEM_ASM|\bLogError\b|\bLogDebug\b|\berror\s*=|"
    r"\bwhy\s*=|\bWhy\b|\bReason\b|\breason\b|\bProblem\s*\{|\bRequireOnScreen\b|"
    r"\bRequireUncovered\b|\bUsage\b|\bCommand\s*\{")

# Calls that put their argument on screen, and which argument (0 = first).
TEXT_CALLS = {
    "SetText": 0, "AddText": 1, "Label": 3, "CaptionButton": 3, "SetNotice": 0,
    "TitleAndClose": 2, "SetCaption": 0, "SetTitle": 0, "SetMessage": 0, "SetPlaceholder": 0,
    "SetAffixes": 1, "ToolButton": 6,
}

# A catalogue key: lower-case words joined by dots.
KEY = re.compile(r"^[a-z][a-z0-9_]*(\.[a-z0-9_]+)+$")
WORDS = re.compile(r"[A-Za-z]{2,}.*(\s[A-Za-z]|[.?!]$)|^[A-Z][a-z]+[.?!:]$|"
                   r"(?=.* )([A-Za-z]{2,}.*\{\}|\{\}.*[A-Za-z]{2,})|\\n[A-Za-z]")
# English's plural written as a choice between two words.
ENGLISH_PLURAL = re.compile(r"[!=]=\s*1\s*\?\s*$")

# file: texts that stay in the code, and why ("*": the whole file).
ALLOWED = {
    # The reader's refusals name a place in a file: for the log, and the
    # editor shows them as the detail under its own translated sentence.
    "levels/level_book_reader.cpp": "*", "levels/json_syntax_fault.cpp": "*",
    # Written in English while the catalogue was landing, still to be moved
    # into it (and translated): the editor's reworked workspace and the
    # chapters of the level select.
    "editor/book_save.cpp": "*", "editor/level_check.cpp": "*", "editor/moves_panel.cpp": "*",
    "editor/ui_manager.cpp": "*", "editor/ui_manager_codes.cpp": "*",
    "scenes/editor_scene.cpp": "*", "levels/chapters.cpp": "*", "levels/level_shape.cpp": "*",
    # Why a stored level cannot be loaded: log lines only.
    "levels/level_manager.cpp": {
        "pieces for it", "levels at all", "level with that number",
        "its stored move at ({}, {}) lies off the board",
        "its stored move at ({}, {}) touches no piece", "its stored moves do not solve it",
        "two of its pieces share a tile", "player's level"},
    # Names of scene objects and layers, and the debug overlay's format.
    "scenes/main_scene.cpp": {"Main Camera"}, "scenes/start_scene.cpp": {"Main Camera"},
    "scenes/board_test_scene.cpp": {"Main Camera"},
    "support/extensions.cpp": {"Ignore Raycast"}, "board/board.cpp": {"offset:{} x{}"},
    # The runner's script commands and their refusals, for whoever scripts it.
    "scenes/board_commands.cpp": {"the tile ({}, {})", "tap-tile X Y"},
    "scenes/editor_commands.cpp": {"type TEXT"}, "scenes/game_commands.cpp": {"press PATH"},
    "web/src/page_hooks.cpp": {"!the game has not started", "!one line at a time"},
}


def strip_comments(source):
    """The source with its comments blanked out (strings kept, lines kept)."""
    out, i, n = [], 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            j = source.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", source[i:j]))
            i = j
        elif source.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', source[i:])
            end = source.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append(source[i:j])
            i = j
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and source[j] != c:
                j += 2 if source[j] == "\\" else 1
            out.append(source[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def statement_around(code, start, end):
    """The statement a literal stands in: back to the last ';', '{' or '}'
    outside the literal's own line run, forward to the next ';'."""
    before = max(code.rfind(";", 0, start), code.rfind("{", 0, start), code.rfind("}", 0, start))
    after = code.find(";", end)
    # A little before it too: the call or type whose brace opens it.
    return code[max(0, before - 24):after if after >= 0 else len(code)]


def call_argument_literals(code):
    """(start of literal) for every literal that is a text call's text argument."""
    found = set()
    for name, index in TEXT_CALLS.items():
        for m in re.finditer(r"\b" + name + r"\s*\(", code):
            i, depth, arg, arg_start = m.end(), 1, 0, m.end()
            while i < len(code) and depth:
                c = code[i]
                if c == '"':
                    j = i + 1
                    while j < len(code) and code[j] != '"':
                        j += 2 if code[j] == "\\" else 1
                    if arg == index and depth == 1:
                        found.add(i)
                    i = j + 1
                    continue
                if c in "([{":
                    depth += 1
                elif c in ")]}":
                    depth -= 1
                elif c == "," and depth == 1:
                    arg += 1
                    arg_start = i + 1
                i += 1
    return found


def problems_in(path):
    rel = path.relative_to(ROOT).as_posix()
    code = strip_comments(path.read_text(encoding="utf-8"))
    text_args = call_argument_literals(code)
    # The code with every literal emptied, so a brace inside one ends nothing.
    bare = LITERAL.sub(lambda m: '"' + " " * len(m.group(1)) + '"', code)
    allowed = ALLOWED.get(rel, set())
    if allowed == "*":
        return
    for m in LITERAL.finditer(code):
        text = m.group(1)
        line_start = code.rfind("\n", 0, m.start()) + 1
        line = code[line_start:code.find("\n", m.start())]
        if line.lstrip().startswith("#include") or line.lstrip().startswith("#"):
            continue
        if not re.search(r"[A-Za-z]", text) or KEY.match(text) or text in allowed or '\\"' in text:
            continue
        shown = m.start() in text_args or ENGLISH_PLURAL.search(code[max(0, m.start() - 12):m.start()])
        if not shown:
            if not WORDS.search(text):
                continue
            if DEVELOPER_SINKS.search(statement_around(bare, m.start(), m.end())):
                continue
        yield f"{rel}:{code.count(chr(10), 0, m.start()) + 1}: \"{text}\""


def main(argv):
    files = [pathlib.Path(a).resolve() for a in argv] or sorted(
        p for folder in FOLDERS for p in (ROOT / folder).rglob("*")
        if p.suffix in (".h", ".cpp"))
    problems = [p for f in files for p in problems_in(f)]
    for p in problems:
        print(p)
    if problems:
        print(f"\n{len(problems)} text(s) a player reads are written in the code: give each a key "
              "in assets/text/en.json and show it through engine::Tr(\"key\", {{\"name\", value}}) "
              "(README, \"Texts and languages\"); a text for developers "
              "belongs in a log line.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
