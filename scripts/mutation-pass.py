#!/usr/bin/env python3
"""scripts/mutation-pass.py: a mutation pass over the game, to find faults the
tests let through. Each mutant is one small fault of the kind a developer
makes (a comparison turned, a bound off by one, a call left out), applied to
one source file; the pass builds the tree and runs the tests, and the mutant
is caught when a test fails. Not part of ./test: a pass takes as many builds
as it has mutants.

    scripts/mutation-pass.py MUTANTS [--build DIR] [--jobs N]

MUTANTS is a text file, one mutant per block separated by blank lines:

    file: levels/level_solver.cpp
    find: restart <= options.searchRestarts
    into: restart < options.searchRestarts
    tests: LevelSolver|Generated         (optional: a ctest -R pattern; all tests without it)
    why: the search skips its last restart

`find` must occur exactly once in the file; `\n` in `find` or `into` stands
for a line break. Every file is restored after its
mutant, and on an interrupt. Prints a line per mutant (caught, MISSED, or
not built) and the counts.
"""
import argparse
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def read_mutants(path):
    mutants = []
    for block in path.read_text().split("\n\n"):
        fields = {}
        for line in block.strip().splitlines():
            if line.startswith("#") or ":" not in line:
                continue
            key, value = line.split(":", 1)
            fields[key.strip()] = value.strip().replace("\\n", "\n")
        if fields:
            for key in ("file", "find", "into"):
                if key not in fields:
                    sys.exit(f"mutation-pass: a mutant without '{key}': {fields}")
            mutants.append(fields)
    return mutants


def run(command, timeout):
    try:
        return subprocess.run(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True, timeout=timeout).returncode
    except subprocess.TimeoutExpired:
        return "timeout"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("mutants", type=pathlib.Path)
    parser.add_argument("--build", default="build")
    parser.add_argument("--jobs", type=int, default=6)
    args = parser.parse_args()
    mutants = read_mutants(args.mutants)
    build = ["cmake", "--build", args.build]
    if run(build, 3600) != 0:
        sys.exit("mutation-pass: the tree does not build as it is")

    results = []
    for number, m in enumerate(mutants, 1):
        source = ROOT / m["file"]
        original = source.read_text()
        if original.count(m["find"]) != 1:
            print(f"{number:3} skipped: '{m['find']}' is not once in {m['file']}", flush=True)
            results.append("skipped")
            continue
        try:
            source.write_text(original.replace(m["find"], m["into"]))
            if run(build, 3600) != 0:
                outcome = "not built"
            else:
                tests = ["ctest", "--test-dir", args.build, "-j", str(args.jobs), "--timeout", "300"]
                if m.get("tests"):
                    tests += ["-R", m["tests"]]
                status = run(tests, 3600)
                outcome = "caught" if status != 0 else "MISSED"
        finally:
            source.write_text(original)
        results.append(outcome)
        print(f"{number:3} {outcome:9} {m['file']}: {m.get('why', m['into'])}", flush=True)
    run(build, 3600)
    counted = [r for r in results if r in ("caught", "MISSED")]
    print(f"mutants: {len(results)}; caught {counted.count('caught')} of {len(counted)} that built "
          f"({results.count('not built')} did not build, {results.count('skipped')} skipped)")


if __name__ == "__main__":
    main()
