#!/usr/bin/python3
"""Runs the host-reach check over the planted sources and expects exactly the refusals that their comments name.

Usage: reach_test.py ROOT BUILD JOBS

BUILD is a clang build's folder: the planted sources are read with the flags of the handle layer's sources there. The
check's own rules apply, but for what it reads (only the planted folder), one more file of the handle layer and one
more door.
"""

import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib"))

import reach  # noqa: E402
from compile_db import load_database  # noqa: E402

PLANTED = "tests/lint/planted/"
EXPECTED = re.compile(r"//\s*refused:\s*(.+)$")


def expected_refusals(root):
    expected = set()
    for name in sorted(os.listdir(os.path.join(root, PLANTED))):
        path = PLANTED + name
        with open(os.path.join(root, path), encoding="utf-8") as file:
            for number, line in enumerate(file, 1):
                found = EXPECTED.search(line)
                if found:
                    expected.update((path, number, what.strip()) for what in found.group(1).split(","))
    return expected


def planted_config(folder):
    with open(reach.CONFIG, encoding="utf-8") as file:
        text = file.read()
    text = re.sub(r'^checked = .*$', f'checked = ["{PLANTED}"]', text, flags=re.MULTILINE)
    text = text.replace("handle_files = [", f'handle_files = [\n  "{PLANTED}handle.h",', 1)
    text = text.replace("doors = [", f'doors = [\n  "{PLANTED}door.cpp",', 1)
    path = os.path.join(folder, "host_reach.toml")
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)
    return path


def planted_entries(root, build):
    model = next(entry for entry in load_database(os.path.realpath(build))
                 if entry["file"].endswith("/src/host/graph_handle.cpp"))
    entries = []
    for name in sorted(os.listdir(os.path.join(root, PLANTED))):
        if name.endswith(".cpp"):
            path = os.path.join(root, PLANTED, name)
            arguments = [path if word == model["file"] else word for word in model["arguments"]]
            entries.append(dict(model, file=path, arguments=arguments + ["-I" + root]))
    return entries


def main():
    root, build, jobs = sys.argv[1:]
    root = os.path.realpath(root)
    with tempfile.TemporaryDirectory() as folder:
        refusals, errors, _ = reach.scan(root, build, None, int(jobs), config=planted_config(folder),
                                         entries=planted_entries(root, build), progress_name="host reach test")
    found = {(file, line, what) for file, line, what, _ in refusals}
    expected = expected_refusals(root)
    for error in errors:
        print(f"reach test: {error}", file=sys.stderr)
    for file, line, what in sorted(expected - found):
        print(f"{file}:{line}: not refused as {what}", file=sys.stderr)
    for file, line, what, mention in refusals:
        if (file, line, what) not in expected:
            print(f"{file}:{line}: refused as {what}, which should pass: {mention}", file=sys.stderr)
    if errors or found != expected:
        return 1
    print(f"host reach test: the {len(expected)} planted mentions refused, the others passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
