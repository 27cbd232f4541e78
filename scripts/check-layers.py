#!/usr/bin/env python3
"""Checks that the folders include one another one way only.

The game's folders stand in layers, lowest first:
    engine <- support <- board <- levels <- services, screens, editor <- scenes <- app
with web/ and tools/, then tests/, then bench/ on top. An include may point to its own
folder or to a lower layer; folders of one layer may include one another one
way, never round. Inside engine/ the subfolders stand in floors of their own,
with the same rule. The puzzle core includes nothing but itself, and each
folder's CMake library links exactly the folders it includes. Prints every
fault and exits 1 when there is one; --summary prints the folder graph.
"""
import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Game folders: a higher number may include a lower one.
LAYERS = {
    "engine": 0,
    "support": 1,
    "board": 2,
    "levels": 3,
    "services": 4, "screens": 4, "editor": 4,
    "scenes": 5,
    "app": 6,
    "web": 7, "tools": 7,
    "tests": 8,
    "bench": 9,  # the benchmarks measure scenes the tests build
}

# The engine's floors: core at the bottom, the backends at the top.
ENGINE_FLOORS = {
    "core": 0,
    "physics": 1, "input": 1, "storage": 1, "device": 1, "audio": 1,
    "render": 2, "ui": 2,
    "compose": 3, "scene": 3,
    "script": 4, "platform": 4,
    "sdl": 5, "web": 5,
    "testing": 6,  # the headless backend draws with the desktop's SDL renderer
}

# The puzzle rules, blind to the engine and the scene.
PUZZLE_CORE = {"board/cycle_coordinates.h", "board/cycle_coordinates.cpp",
               "board/flip_rule.h", "board/flip_rule.cpp"}

# The CMake libraries of the game's folders (obverse_puzzle is the core's).
LIBRARY_FOLDERS = {
    "obverse_engine": "engine", "obverse_support": "support", "obverse_puzzle": "board",
    "obverse_board": "board", "obverse_levels": "levels", "obverse_services": "services",
    "obverse_screens": "screens", "obverse_editor": "editor", "obverse_scenes": "scenes",
}
LIBRARY_CALL = re.compile(r"obverse_library\((\w+)\s+(\w+)(.*?)\)", re.S)

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".cpp"}


def folder_of(path, floors_of_engine):
    """The layer name of a repository path ('engine/render' or 'board')."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) < 2:
        return None
    if parts[0] == "engine" and floors_of_engine:
        return "engine/" + parts[1] if len(parts) > 2 else "engine"
    return parts[0]


def rank(folder):
    if folder.startswith("engine/"):
        return ENGINE_FLOORS.get(folder.split("/", 1)[1])
    return LAYERS.get(folder)


def includes():
    """Every (including file, included path) of the repository's sources."""
    for path in sorted(ROOT.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(ROOT).as_posix()
        if relative.split("/", 1)[0].startswith("build") or "/." in "/" + relative:
            continue
        for line in path.read_text(errors="replace").splitlines():
            match = INCLUDE.match(line)
            if match:
                yield relative, match.group(1)


def edges(floors_of_engine):
    graph = collections.defaultdict(list)
    for source, target in includes():
        if not (ROOT / target).is_file():
            continue  # a header of a package or of the same folder by short name
        a, b = folder_of(source, floors_of_engine), folder_of(target, floors_of_engine)
        if a and b and a != b:
            if floors_of_engine and (a.startswith("engine/") != b.startswith("engine/")):
                continue  # across the engine's edge: the game layers judge that
            graph[(a, b)].append(f"{source} includes {target}")
    return graph


def cycles(graph):
    """The pairs of folders that reach one another."""
    succ = collections.defaultdict(set)
    for a, b in graph:
        succ[a].add(b)

    def reaches(start, goal):
        seen, todo = set(), [start]
        while todo:
            node = todo.pop()
            if node == goal:
                return True
            if node not in seen:
                seen.add(node)
                todo.extend(succ[node])
        return False

    return sorted((a, b) for a, b in graph if reaches(b, a))


def puzzle_core_problems():
    return [f"{source} includes {target}: the puzzle core includes only itself"
            for source, target in includes()
            if source in PUZZLE_CORE and target not in PUZZLE_CORE and (ROOT / target).is_file()]


def library_problems():
    """Each folder library's DEPS against the folders its files include."""
    found = []
    included = collections.defaultdict(set)
    for a, b in edges(False):
        included[a].add(b)
    for cmake in sorted(ROOT.glob("*/CMakeLists.txt")):
        for name, folder, rest in LIBRARY_CALL.findall(cmake.read_text()):
            deps = re.search(r"DEPS\s+(.*)", rest, re.S)
            linked = {LIBRARY_FOLDERS[d] for d in (deps.group(1).split() if deps else [])
                      if d in LIBRARY_FOLDERS} - {folder}
            if linked != included[folder]:
                found.append(f"{cmake.relative_to(ROOT)}: {name} links {sorted(linked)} "
                             f"but its files include {sorted(included[folder])}")
    return found


def problems():
    found = puzzle_core_problems() + library_problems()
    for floors_of_engine in (False, True):
        graph = edges(floors_of_engine)
        for (a, b), lines in sorted(graph.items()):
            ra, rb = rank(a), rank(b)
            if ra is None or rb is None:
                found.append(f"{a} -> {b}: a folder without a layer ({lines[0]})")
            elif ra < rb:
                found += [f"{a} -> {b} runs against the layer order: {line}" for line in lines]
        for a, b in cycles(graph):
            if rank(a) == rank(b):  # across layers the edge against the order was named
                found += [f"{a} -> {b} closes a circle: {line}" for line in graph[(a, b)]]
    return sorted(set(found))


def main():
    if "--summary" in sys.argv:
        for floors_of_engine in (False, True):
            for (a, b), lines in sorted(edges(floors_of_engine).items()):
                print(f"{a} -> {b}: {len(lines)}")
        return 0
    found = problems()
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} fault(s) in the layering")
        return 1
    print("the folders include one another one way only")
    return 0


if __name__ == "__main__":
    sys.exit(main())
