"""What the checks that read a compilation database share: the sources it names, a cache of each source's result kept
under the content of everything the source includes, and a progress line.

A result is kept under a key made of the check's identity, the source's compile command, and the path and content of
every file that the source includes, as the preprocessor finds them now. So a changed header, a new one that takes the
place of another, a changed rule or a changed flag each check the source again, while an unchanged source is not
checked twice. The cache holds no absolute path of the checkout, so checkouts of the same sources share it.
"""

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

ROOT_MARK = "@ROOT@"
KEEP_DAYS = 30  # A result unused for this long is removed.
PROGRESS_INTERVAL = 10.0  # Seconds between progress lines when the output is no terminal.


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


def load_database(build):
    """The database's entries, one a source, with the source's path made absolute and the command cut into words."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as file:
        entries = json.load(file)
    seen = {}
    for entry in entries:
        entry["file"] = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        entry["arguments"] = entry.get("arguments") or shlex.split(entry["command"])
        entry["build"] = build
        seen.setdefault(entry["file"], entry)
    return list(seen.values())


class CachedResults:
    """The cache of one check, whose identity (texts that name its tool and its rules) is part of every key."""

    def __init__(self, root, cache, *identity):
        self.root = os.path.realpath(root)
        self.cache = cache
        self.identity = identity
        self.hasher = Hasher()
        self.started = time.time()

    def normal(self, text):
        """The text with the checkout's path as a mark."""
        return text.replace(self.root + "/", ROOT_MARK + "/")

    def local(self, text):
        """A stored text with the mark as a path relative to the checkout."""
        return text.replace(ROOT_MARK + "/", "")

    def file_digest(self, path):
        return self.normal(path) + " " + self.hasher.file(path)

    def source_identity(self, entry):
        return sha256(*self.identity, self.normal(entry["directory"]), self.normal(" ".join(entry["arguments"])),
                      self.normal(entry["file"]))

    def key(self, identity, dependencies):
        return sha256(identity, *(self.file_digest(path) for path in dependencies))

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

    def lookup(self, entry):
        """The stored result of the source, or None."""
        identity = self.source_identity(entry)
        if self.cache.read("sources", identity) is None:
            return None
        dependencies = self.current_dependencies(entry)
        return None if dependencies is None else self.cache.read("results", self.key(identity, dependencies))

    def store(self, entry, dependencies, result, seconds):
        """Keeps the result of a check that read those files, unless one of them changed during the run, as it might
        then be kept under a key that the checked content does not match."""
        if not dependencies or any(os.stat(path).st_mtime >= self.started - 1 for path in dependencies
                                   if os.path.exists(path)):
            return
        identity = self.source_identity(entry)
        self.cache.write("results", self.key(identity, dependencies), result)
        self.cache.write("sources", identity, {"seconds": seconds})

    def expected_seconds(self, entry):
        """For starting the longest checks first; a source not seen before counts as long, the larger the longer."""
        stored = self.cache.read("sources", self.source_identity(entry))
        if stored is not None:
            return stored["seconds"]
        return 1e6 + os.path.getsize(entry["file"])


class Progress:
    def __init__(self, name, total):
        self.name = name
        self.total = total
        self.done = 0
        self.cached = 0
        self.terminal = sys.stderr.isatty()
        self.last = time.monotonic()
        self.lock = threading.Lock()

    def line(self):
        return f"==> {self.name}: {self.done} of {self.total} files done, {self.cached} from the cache"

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
