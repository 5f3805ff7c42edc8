#!/usr/bin/env python3
"""Runs clang-tidy on each source of a compilation database, with a cache of the results, and shows its progress.

Usage: tidy.py ROOT BUILD CACHE JOBS SUMMARY [PATTERN...]

It writes a line that sums the run up to the file SUMMARY.

A pattern, a regular expression, limits the run to the sources whose path it matches. Each result is kept as
compile_db.py says, under a key that also holds the tool and every .clang-tidy file.

A diagnostic in a header that several sources include is printed once.
"""

import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
import time

from compile_db import Cache, CachedResults, Progress, count, load_database, read_dependencies

TIDY = "clang-tidy-16"
SUMMARY_LINE = re.compile(r"^\d+ warnings?( and \d+ errors?)? generated\.$|^\d+ errors? generated\.$")
DIAGNOSTIC = re.compile(r"^\S[^:]*:\d+:\d+: (warning|error): ")


def tool_identity():
    version = subprocess.run([TIDY, "--version"], capture_output=True, text=True, check=True).stdout
    binary = os.stat(os.path.realpath(subprocess.run(["sh", "-c", f"command -v {TIDY}"], capture_output=True,
                                                     text=True, check=True).stdout.strip()))
    return f"{version}{binary.st_size} {binary.st_mtime_ns}"


class Checker(CachedResults):
    def __init__(self, root, cache, jobs):
        super().__init__(root, cache)
        self.jobs = jobs
        self.identity = (tool_identity(), self._config_identity())

    def _config_identity(self):
        parts = []
        for folder, subfolders, names in os.walk(self.root):
            subfolders[:] = sorted(name for name in subfolders if name != "build" and not name.startswith("."))
            if ".clang-tidy" in names:
                parts.append(self.file_digest(os.path.join(folder, ".clang-tidy")))
        return "\n".join(parts)

    def check(self, entry):
        """(output, whether it passed, whether it came from the cache)."""
        stored = self.lookup(entry)
        if stored is not None:
            return stored["output"], stored["passed"], True
        return (*self.run_tidy(entry), False)

    def run_tidy(self, entry):
        with tempfile.TemporaryDirectory() as folder:
            rule = os.path.join(folder, "dependencies")
            started = time.monotonic()
            done = subprocess.run([TIDY, "-p", entry["build"], "-quiet", f"--extra-arg=-Wp,-MD,{rule}", entry["file"]],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
            seconds = time.monotonic() - started
            lines = [line for line in done.stdout.splitlines() if not SUMMARY_LINE.match(line)]
            output = self.normal("\n".join(lines))
            passed = done.returncode == 0
            try:
                with open(rule, encoding="utf-8", errors="surrogateescape") as file:
                    dependencies = [os.path.normpath(os.path.join(entry["directory"], path))
                                    for path in read_dependencies(file.read())]
            except OSError:
                dependencies = None
        self.store(entry, dependencies, {"output": output, "passed": passed}, seconds)
        return output, passed


def diagnostics(output):
    """The output cut into diagnostics, each with the lines that show it."""
    blocks = []
    for line in output.splitlines():
        if DIAGNOSTIC.match(line) or not blocks:
            blocks.append(line)
        else:
            blocks[-1] += "\n" + line
    return [block for block in blocks if block.strip()]


def main():
    root, build, cache_folder, jobs, summary, *patterns = sys.argv[1:]
    checker = Checker(root, Cache(cache_folder), int(jobs))
    entries = [entry for entry in load_database(os.path.realpath(build))
               if not patterns or any(re.search(pattern, entry["file"]) for pattern in patterns)]
    if not entries:
        print("clang-tidy: no source matches " + " ".join(patterns), file=sys.stderr)
        return 1
    entries.sort(key=checker.expected_seconds, reverse=True)

    progress = Progress("clang-tidy", len(entries))
    shown = set()
    failed = []
    problems = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=checker.jobs) as pool:
        futures = {pool.submit(checker.check, entry): entry for entry in entries}
        for future in concurrent.futures.as_completed(futures):
            output, passed, cached = future.result()
            if not passed:
                failed.append(os.path.relpath(futures[future]["file"], checker.root))
            for block in diagnostics(checker.local(output)):
                if block not in shown:
                    shown.add(block)
                    problems += bool(DIAGNOSTIC.match(block))
                    progress.show(block)
            progress.advance(cached)
    progress.finish()
    checker.cache.prune()

    if failed:
        print("clang-tidy found problems in: " + " ".join(sorted(failed)), file=sys.stderr)
        line = f"clang-tidy: {count(problems, 'problem')} in {len(failed)} of {count(len(entries), 'file')}"
    else:
        line = f"clang-tidy: {count(len(entries), 'file')} clean"
    with open(summary, "w", encoding="utf-8") as file:
        file.write(f"{line}, {progress.cached} from the cache")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
