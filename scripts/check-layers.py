#!/usr/bin/env python3
"""Checks that the folders include one another one way only.

The game's folders stand in layers, lowest first:
    engine <- support <- board <- levels <- services, screens, editor <- scenes <- app
with web/ and tools/, then tests/, then bench/ on top. An include may point to its own
folder or to a lower layer; folders of one layer may include one another one
way, never round. Inside engine/ the subfolders stand in floors of their own,
with the same rule. The puzzle core includes nothing but itself, each
folder's CMake library links exactly the folders it includes, and each test
binary, benchmark and fuzz target links the libraries its files include and
no other. The headers of a backend's packages (SDL, the browser's, OpenGL)
are included only by the backends and the programs that drive one, and the
puzzle core includes nothing of a package, only the standard library.
Prints every fault and exits 1 when there is one; --summary prints the
folder graph.
"""
import collections
import os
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
    "input": 1, "storage": 1, "device": 1, "audio": 1, "text": 1,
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

# Includes of packages, by either spelling: a quoted name found nowhere in
# the repository is a package's too.
ANY_INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
BACKEND_HEADER = re.compile(r"^(SDL2?[/_.]|SDL\.h$|emscripten[/.]|GLES\d?/|EGL/|GL/)")
# The only places a backend's package headers may appear.
BACKEND_PLACES = ("engine/sdl/", "engine/web/", "engine/testing/", "web/", "tests/", "bench/")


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


def sources():
    """The repository's source files, build folders and hidden ones left out.

    Those are pruned before the walk enters them: the tests run while this
    check does and make and remove files in the build folders, and a folder
    that vanishes under a walk would fail the check by chance.
    """
    found = []
    for folder, subfolders, files in os.walk(ROOT):
        top = pathlib.Path(folder) == ROOT
        subfolders[:] = [d for d in subfolders
                         if not d.startswith(".") and not (top and d.startswith("build"))]
        found += [pathlib.Path(folder) / f for f in files
                  if not f.startswith(".") and pathlib.PurePath(f).suffix in SOURCE_SUFFIXES]
    return sorted(found)


def source_lines():
    """Every (path, repository path, line) of the repository's sources, builds left out."""
    for path in sources():
        relative = path.relative_to(ROOT).as_posix()
        for line in path.read_text(errors="replace").splitlines():
            yield path, relative, line


def includes():
    """Every (including file, included path) of the repository's sources."""
    for _, relative, line in source_lines():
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


def package_includes():
    """Every (including file, package header) of the repository's sources."""
    for path, relative, line in source_lines():
        match = ANY_INCLUDE.match(line)
        if not match:
            continue
        kind, target = match.groups()
        if kind == "<" or not ((ROOT / target).is_file() or (path.parent / target).is_file()):
            yield relative, target


def package_problems():
    found = []
    for source, target in package_includes():
        if BACKEND_HEADER.match(target) and not source.startswith(BACKEND_PLACES):
            found.append(f"{source} includes <{target}>: only a backend includes its packages")
        # The standard library's headers have neither a folder nor a suffix
        # (<vector>, <cmath>).
        if source in PUZZLE_CORE and ("/" in target or "." in target):
            found.append(f"{source} includes <{target}>: the puzzle core needs no package")
    return found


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


# The programs' CMake calls: a test binary of tests/FOLDER, a benchmark of bench/NAME.cpp.
TEST_CALL = re.compile(r"obverse_test\((\w+)\s+(\w+)(.*?)\)", re.S)
BENCH_CALL = re.compile(r"obverse_bench\((\w+)(.*?)\)", re.S)
FUZZ_CALL = re.compile(r"obverse_fuzz\((\w+)(.*?)\)", re.S)
# Libraries beside the folder ones: the backends and the level tool's commands.
OTHER_LIBRARIES = {"obverse_platform": ["obverse_engine"], "obverse_levels_tool": ["obverse_levels"]}


def library_of(path):
    """The library that holds a repository file; None for the programs' own helpers."""
    parts = pathlib.PurePosixPath(path).parts
    if parts[0] in ("tests", "bench"):
        return None
    if parts[0] == "engine":
        return "obverse_platform" if parts[1] in ("sdl", "web", "testing") else "obverse_engine"
    if path in PUZZLE_CORE:
        return "obverse_puzzle"
    if parts[0] == "tools":
        return "obverse_levels_tool"
    return {folder: name for name, folder in LIBRARY_FOLDERS.items()
            if name != "obverse_puzzle"}.get(parts[0])


def library_links():
    """Each library's DEPS among the project's libraries."""
    links = {name: list(deps) for name, deps in OTHER_LIBRARIES.items()}
    links["obverse_puzzle"] = []
    for cmake in sorted(ROOT.glob("*/CMakeLists.txt")):
        for name, _, rest in LIBRARY_CALL.findall(cmake.read_text()):
            deps = re.search(r"DEPS\s+(.*)", rest, re.S)
            links[name] = [d for d in (deps.group(1).split() if deps else []) if d in links
                           or d in LIBRARY_FOLDERS]
    return links


def reach(links, start):
    seen, todo = set(), list(start)
    while todo:
        name = todo.pop()
        if name not in seen:
            seen.add(name)
            todo.extend(links.get(name, []))
    return seen


def libraries_included(sources):
    """The libraries the files include, through the programs' own helper headers."""
    found, seen, todo = set(), set(), list(sources)
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        for line in (ROOT / path).read_text(errors="replace").splitlines():
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if not (ROOT / target).is_file():
                local = (pathlib.PurePosixPath(path).parent / target).as_posix()
                if not (ROOT / local).is_file():
                    continue  # a package's header
                target = local
            library = library_of(target)
            if library:
                found.add(library)
            else:
                todo.append(target)
    return found


def program_problems():
    """Each test binary, benchmark and fuzz target links the libraries its files include, and no other."""
    links = library_links()
    programs = []
    for name, folder, rest in TEST_CALL.findall((ROOT / "tests/CMakeLists.txt").read_text()):
        sources = [p.relative_to(ROOT).as_posix() for p in (ROOT / "tests" / folder).rglob("*.cpp")]
        programs.append((name, rest, sources))
    benches = dict((stem, rest) for stem, rest in
                   BENCH_CALL.findall((ROOT / "bench/CMakeLists.txt").read_text()) if stem != "name")
    found = [f"bench/{p.name}: no obverse_bench line in bench/CMakeLists.txt"
             for p in sorted((ROOT / "bench").glob("*.cpp")) if p.stem not in benches]
    programs += [(f"bench_{stem}", rest, [f"bench/{stem}.cpp"]) for stem, rest in benches.items()
                 if (ROOT / "bench" / f"{stem}.cpp").is_file()]
    fuzzers = dict((stem, rest) for stem, rest in
                   FUZZ_CALL.findall((ROOT / "tests/fuzz/CMakeLists.txt").read_text())
                   if stem != "name")
    found += [f"tests/fuzz/{p.name}: no obverse_fuzz line in tests/fuzz/CMakeLists.txt"
              for p in sorted((ROOT / "tests/fuzz").glob("fuzz_*.cpp")) if p.stem not in fuzzers]
    programs += [(stem, rest, [f"tests/fuzz/{stem}.cpp"]) for stem, rest in fuzzers.items()
                 if (ROOT / "tests/fuzz" / f"{stem}.cpp").is_file()]
    for name, rest, sources in programs:
        deps = re.search(r"DEPS\s+(.*)", rest, re.S)
        linked = {d for d in (deps.group(1).split() if deps else []) if d in links}
        included = libraries_included(sources)
        for library in sorted(linked - included):
            found.append(f"{name} links {library} but its files include nothing of it")
        for library in sorted(included - reach(links, linked)):
            found.append(f"{name} includes {library} but does not link it")
    return found


def problems():
    found = puzzle_core_problems() + package_problems() + library_problems() + program_problems()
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
