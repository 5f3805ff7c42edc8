#!/usr/bin/env python3
"""Runs clang-tidy on each source of a compilation database, with a cache of the results, and shows its progress.

Usage: tidy.py ROOT BUILD CACHE JOBS SUMMARY [PATTERN...]

It writes a line that sums the run up to the file SUMMARY.

A pattern, a regular expression, limits the run to the sources whose path it matches. Each result is kept under a key
made of the tool, every .clang-tidy file, the source's compile command, and the path and content of every file that the
source includes, as the preprocessor finds them now. So a changed header, a new one that takes the place of another, a
changed rule or a changed flag each check the source again, while an unchanged source is not checked twice. The cache
holds no absolute path of the checkout, so checkouts of the same sources share it.

A diagnostic in a header that several sources include is printed once.
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import threading
import time

TIDY = "clang-tidy-16"
ROOT_MARK = "@ROOT@"
KEEP_DAYS = 30  # A result unused for this long is removed.
PROGRESS_INTERVAL = 10.0  # Seconds between progress lines when the output is no terminal.
SUMMARY_LINE = re.compile(r"^\d+ warnings?( and \d+ errors?)? generated\.$|^\d+ errors? generated\.$")
DIAGNOSTIC = re.compile(r"^\S[^:]*:\d+:\d+: (warning|error): ")


class Cache:
    """Results under their key, and for each source what its last check cost. Writes are atomic, so that several runs
    may share the folder."""

    def __init__(self, folder):
        self.folder = folder

    def _path(self, kind, key):
        return os.path.join(self.folder, kind, key[:2], key)

    def read(self, kind, key):
        path = self._path(kind, key)
        try:
            with open(path, encoding="utf-8") as file:
                value = json.load(file)
        except (OSError, ValueError):
            return None
        os.utime(path)  # Keeps what is used from being pruned.
        return value

    def write(self, kind, key, value):
        path = self._path(kind, key)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        handle, temporary = tempfile.mkstemp(dir=os.path.dirname(path))
        with os.fdopen(handle, "w", encoding="utf-8") as file:
            json.dump(value, file)
        os.replace(temporary, path)

    def prune(self):
        limit = time.time() - KEEP_DAYS * 86400
        for folder, _, names in os.walk(self.folder):
            for name in names:
                path = os.path.join(folder, name)
                try:
                    if os.stat(path).st_mtime < limit:
                        os.remove(path)
                except OSError:
                    pass


class Hasher:
    """The digest of each file's content, read once a run."""

    def __init__(self):
        self.digests = {}
        self.lock = threading.Lock()

    def file(self, path):
        with self.lock:
            if path in self.digests:
                return self.digests[path]
        try:
            with open(path, "rb") as file:
                digest = hashlib.sha256(file.read()).hexdigest()
        except OSError:
            digest = "missing"
        with self.lock:
            self.digests[path] = digest
        return digest


def sha256(*parts):
    digest = hashlib.sha256()
    for part in parts:
        digest.update(part.encode("utf-8", "surrogateescape"))
        digest.update(b"\0")
    return digest.hexdigest()


def read_dependencies(text):
    """The files that a make rule, as the preprocessor writes it, depends on."""
    text = text.replace("\\\n", " ")
    text = text.split(":", 1)[1] if ":" in text else ""
    words = re.findall(r"(?:\\.|[^\s\\])+", text)
    return [re.sub(r"\\(.)", r"\1", word) for word in words]


class Checker:
    def __init__(self, root, cache, jobs):
        self.root = os.path.realpath(root)
        self.cache = cache
        self.jobs = jobs
        self.hasher = Hasher()
        self.started = time.time()
        self.tool = self._tool_identity()
        self.config = self._config_identity()

    def normal(self, text):
        """The text with the checkout's path as a mark."""
        return text.replace(self.root + "/", ROOT_MARK + "/")

    def local(self, text):
        """A stored text with the mark as a path relative to the checkout."""
        return text.replace(ROOT_MARK + "/", "")

    def _tool_identity(self):
        version = subprocess.run([TIDY, "--version"], capture_output=True, text=True, check=True).stdout
        binary = os.stat(os.path.realpath(subprocess.run(["sh", "-c", f"command -v {TIDY}"], capture_output=True,
                                                         text=True, check=True).stdout.strip()))
        return f"{version}{binary.st_size} {binary.st_mtime_ns}"

    def _config_identity(self):
        parts = []
        for folder, subfolders, names in os.walk(self.root):
            subfolders[:] = sorted(name for name in subfolders if name != "build" and not name.startswith("."))
            if ".clang-tidy" in names:
                path = os.path.join(folder, ".clang-tidy")
                parts.append(self.normal(path) + " " + self.hasher.file(path))
        return "\n".join(parts)

    def source_identity(self, entry):
        return sha256(self.tool, self.config, self.normal(entry["directory"]), self.normal(" ".join(entry["arguments"])),
                      self.normal(entry["file"]))

    def key(self, identity, dependencies):
        return sha256(identity, *(self.normal(path) + " " + self.hasher.file(path) for path in dependencies))

    def current_dependencies(self, entry):
        """What the source includes now, as the preprocessor finds it; None when it cannot tell."""
        arguments = list(entry["arguments"])
        if "-o" in arguments:
            index = arguments.index("-o")
            del arguments[index:index + 2]
        arguments = [word for word in arguments if word != "-c"] + ["-M", "-MT", "source"]
        done = subprocess.run(arguments, cwd=entry["directory"], capture_output=True, text=True)
        if done.returncode != 0:
            return None
        return [os.path.normpath(os.path.join(entry["directory"], path)) for path in read_dependencies(done.stdout)]

    def check(self, entry):
        """(output, whether it passed, whether it came from the cache)."""
        identity = self.source_identity(entry)
        if self.cache.read("sources", identity) is not None:
            dependencies = self.current_dependencies(entry)
            if dependencies is not None:
                stored = self.cache.read("results", self.key(identity, dependencies))
                if stored is not None:
                    return stored["output"], stored["passed"], True
        return (*self.run_tidy(entry, identity), False)

    def run_tidy(self, entry, identity):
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
        # A file changed during the run might be stored under a key that its checked content does not match.
        if dependencies and not any(os.stat(path).st_mtime >= self.started - 1 for path in dependencies
                                    if os.path.exists(path)):
            self.cache.write("results", self.key(identity, dependencies), {"output": output, "passed": passed})
            self.cache.write("sources", identity, {"seconds": seconds})
        return output, passed

    def expected_seconds(self, entry):
        """For starting the longest checks first; a source not seen before counts as long, the larger the longer."""
        stored = self.cache.read("sources", self.source_identity(entry))
        if stored is not None:
            return stored["seconds"]
        return 1e6 + os.path.getsize(entry["file"])


class Progress:
    def __init__(self, total):
        self.total = total
        self.done = 0
        self.cached = 0
        self.terminal = sys.stderr.isatty()
        self.last = time.monotonic()
        self.lock = threading.Lock()

    def line(self):
        return f"==> clang-tidy: {self.done} of {self.total} files done, {self.cached} from the cache"

    def advance(self, cached):
        with self.lock:
            self.done += 1
            self.cached += cached
            now = time.monotonic()
            if self.terminal:
                sys.stderr.write("\r\033[K" + self.line())
            elif now - self.last >= PROGRESS_INTERVAL or self.done == self.total:
                sys.stderr.write(self.line() + "\n")
            else:
                return
            self.last = now
            sys.stderr.flush()

    def show(self, text):
        """Prints text above the progress line."""
        with self.lock:
            if self.terminal:
                sys.stderr.write("\r\033[K")
            sys.stdout.write(text + "\n")
            sys.stdout.flush()
            if self.terminal:
                sys.stderr.write(self.line())
                sys.stderr.flush()

    def finish(self):
        if self.terminal:
            sys.stderr.write("\n")


def count(number, noun):
    return f"{number} {noun}{'' if number == 1 else 's'}"


def diagnostics(output):
    """The output cut into diagnostics, each with the lines that show it."""
    blocks = []
    for line in output.splitlines():
        if DIAGNOSTIC.match(line) or not blocks:
            blocks.append(line)
        else:
            blocks[-1] += "\n" + line
    return [block for block in blocks if block.strip()]


def load_database(build):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as file:
        entries = json.load(file)
    seen = {}
    for entry in entries:
        entry["file"] = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        entry["arguments"] = entry.get("arguments") or shlex.split(entry["command"])
        entry["build"] = build
        seen.setdefault(entry["file"], entry)
    return list(seen.values())


def main():
    root, build, cache_folder, jobs, summary, *patterns = sys.argv[1:]
    checker = Checker(root, Cache(cache_folder), int(jobs))
    entries = [entry for entry in load_database(os.path.realpath(build))
               if not patterns or any(re.search(pattern, entry["file"]) for pattern in patterns)]
    if not entries:
        print("clang-tidy: no source matches " + " ".join(patterns), file=sys.stderr)
        return 1
    entries.sort(key=checker.expected_seconds, reverse=True)

    progress = Progress(len(entries))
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
