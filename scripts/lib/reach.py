#!/usr/bin/python3
"""Refuses, outside the handle layer, every mention of a host or hub interface through which code could reach it, as
clang reads the code.

Usage: reach.py [--enforce] [--list] ROOT BUILD CACHE JOBS SUMMARY

It reads each source of BUILD's compilation database under a checked folder (host_reach.toml says which, and which
files form the handle layer), and refuses, in the checked files that the source is or includes, every mention of a host or hub interface that is not const-qualified: the type of a variable, member,
parameter or return value (also a lambda's, written or deduced), of an alias, a base class, a cast or a `new`, also as
a template argument anywhere inside such a type. A handle of the handle layer (CHostInterface<IButtonObject>) is no
such mention. Every call of, or reference to, a function named QueryInterface or GetInterface is refused too, and so
is one of the operating system's outlets to the user's desktop (`desktop_outlets`) outside the files that may reach it
(`desktop_files`: the module's own outlets, which open nothing once the module has left, and the system layer). The
declaration of a method that overrides one of the contract's is exempt, as the contract fixes its types, and so is
that of a function with C linkage: an export, whose type the contract fixes as well.

A door (a file that host_reach.toml lists under `doors`: a widget that answers one of the contract's interfaces
itself) may name a contract interface as a base class, and its own override of GetInterface may call the base's
GetInterface where it hands itself out through the handle layer's AsOwnInterface. Everything else in a door is
checked as anywhere.

Each refusal is printed as `file:line: what: the mention`, with --list all of them, otherwise the count of each rule
and of each top folder; SUMMARY receives one line. Without --enforce the refusals are only reported. It exits 1 when
it could not read a source, or with --enforce when it refused any.

Results are cached as compile_db.py says, under a key that also holds libclang, this script and host_reach.toml.
"""

import collections
import concurrent.futures
import ctypes
import fnmatch
import os
import re
import sys
import time
import tomllib

import clang.cindex as ci

from compile_db import Cache, CachedResults, Progress, count, load_database

CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "host_reach.toml")
ASKING = {"QueryInterface", "GetInterface"}
HANDING_ITSELF_OUT = "AsOwnInterface"


class Rules:
    """host_reach.toml, with the paths relative to the checkout."""

    def __init__(self, root, config=CONFIG):
        self.root = os.path.realpath(root)
        with open(config, "rb") as file:
            values = tomllib.load(file)
        self.contract = values["contract"]
        self.checked = values["checked"]
        self.handle_files = values["handle_files"]
        self.doors = values.get("doors", [])
        self.own_interfaces = set(values["own_interfaces"])
        self.desktop_outlets = set(values.get("desktop_outlets", []))
        self.desktop_files = values.get("desktop_files", [])
        self.text = repr(sorted(values.items()))

    def relative(self, path):
        path = os.path.normpath(os.path.join(self.root, path))
        return os.path.relpath(path, self.root) if path.startswith(self.root + "/") else None

    def in_handle_layer(self, relative):
        return any(fnmatch.fnmatchcase(relative, pattern) for pattern in self.handle_files)

    def may_reach_desktop(self, relative):
        return any(fnmatch.fnmatchcase(relative, pattern) for pattern in self.desktop_files)

    def is_door(self, relative):
        return any(fnmatch.fnmatchcase(relative, pattern) for pattern in self.doors)

    def is_checked(self, relative):
        return any(relative.startswith(folder) for folder in self.checked) and not self.in_handle_layer(relative)

    def in_contract(self, relative):
        return relative is not None and relative.startswith(self.contract)

    def unknown_own_interfaces(self):
        """The names of own_interfaces that no class of the contract has: a slip in the list."""
        defined = set()
        folder = os.path.join(self.root, self.contract)
        for name in os.listdir(folder):
            with open(os.path.join(folder, name), encoding="utf-8") as file:
                defined.update(re.findall(r"^class (\w+)\b[^;]*$", file.read(), re.MULTILINE))
        return sorted(self.own_interfaces - defined)


def overridden_cursors(cursor):
    """The methods that the method overrides directly, as libclang knows them; the Python binding has no call for it."""
    lib = ci.conf.lib
    if not hasattr(lib, "_reach_overridden"):
        function = lib.clang_getOverriddenCursors
        function.argtypes = [ci.Cursor, ctypes.POINTER(ctypes.POINTER(ci.Cursor)), ctypes.POINTER(ctypes.c_uint)]
        function.restype = None
        lib.clang_disposeOverriddenCursors.argtypes = [ctypes.POINTER(ci.Cursor)]
        lib._reach_overridden = function
    found = ctypes.POINTER(ci.Cursor)()
    number = ctypes.c_uint()
    lib._reach_overridden(cursor, ctypes.byref(found), ctypes.byref(number))
    result = []
    for index in range(number.value):
        copy = ci.Cursor()
        ctypes.pointer(copy)[0] = found[index]
        copy._tu = cursor._tu
        result.append(copy)
    if number.value:
        lib.clang_disposeOverriddenCursors(found)
    return result


def kind_of(cursor):
    """The cursor's kind; None for one newer than the Python binding, such as a concept, whose parts are still read."""
    try:
        return cursor.kind
    except ValueError:
        return None


class Scan:
    """The refusals in the checked files of one translation unit."""

    def __init__(self, rules, tu):
        self.rules = rules
        self.tu = tu
        self.files = {}  # A file's name: its path in the checkout when it is checked, else None.
        self.interfaces = {}  # A class's USR: whether it is a host or hub interface.
        self.contract_overrides = {}
        self.hands_itself_out = {}
        self.texts = {}
        self.refusals = set()
        k = ci.CursorKind
        self.functions = {k.FUNCTION_DECL, k.CXX_METHOD, k.CONSTRUCTOR, k.DESTRUCTOR, k.CONVERSION_FUNCTION,
                          k.FUNCTION_TEMPLATE}
        self.with_result = {k.FUNCTION_DECL, k.CXX_METHOD, k.CONVERSION_FUNCTION, k.FUNCTION_TEMPLATE}
        self.classes = {k.CLASS_DECL, k.STRUCT_DECL, k.UNION_DECL, k.CLASS_TEMPLATE,
                        k.CLASS_TEMPLATE_PARTIAL_SPECIALIZATION}
        self.casts = {k.CSTYLE_CAST_EXPR, k.CXX_STATIC_CAST_EXPR, k.CXX_DYNAMIC_CAST_EXPR, k.CXX_REINTERPRET_CAST_EXPR,
                      k.CXX_CONST_CAST_EXPR, k.CXX_FUNCTIONAL_CAST_EXPR}
        self.references = {k.DECL_REF_EXPR, k.MEMBER_REF_EXPR, k.OVERLOADED_DECL_REF}
        # Declarations shown up to their name, without what they hold.
        self.named = {k.FIELD_DECL, k.VAR_DECL, k.PARM_DECL} | self.functions

    def run(self):
        for cursor in self.tu.cursor.get_children():
            if self.checked_file(cursor):
                self.visit(cursor, None, self.tu.cursor)
        return self.refusals

    def checked_file(self, cursor):
        file = cursor.location.file
        if file is None:
            return None
        name = file.name
        if name not in self.files:
            relative = self.rules.relative(name)
            self.files[name] = relative if relative and self.rules.is_checked(relative) else None
        return self.files[name]

    # What a type reaches.

    def offending(self, kind_of_type):
        """The name of the host or hub interface that the type reaches without const, or None."""
        t = kind_of_type.get_canonical()
        k = ci.TypeKind
        if t.kind in (k.POINTER, k.LVALUEREFERENCE, k.RVALUEREFERENCE):
            return self.offending(t.get_pointee())
        if t.kind == k.MEMBERPOINTER:
            return self.offending(t.get_class_type()) or self.offending(t.get_pointee())
        if t.kind in (k.CONSTANTARRAY, k.INCOMPLETEARRAY, k.VARIABLEARRAY, k.DEPENDENTSIZEDARRAY):
            return self.offending(t.element_type)
        if t.kind == k.FUNCTIONPROTO:
            for part in [t.get_result(), *t.argument_types()]:
                found = self.offending(part)
                if found:
                    return found
            return None
        if t.kind != k.RECORD:
            return None
        declaration = t.get_declaration()
        if self.is_interface(declaration):
            return None if t.is_const_qualified() else declaration.spelling
        relative = self.rules.relative(declaration.location.file.name) if declaration.location.file else None
        if relative and self.rules.in_handle_layer(relative):
            return None  # A handle on an interface is what the rule asks for.
        for index in range(max(t.get_num_template_arguments(), 0)):
            argument = t.get_template_argument_type(index)
            if argument.kind != k.INVALID:
                found = self.offending(argument)
                if found:
                    return found
        return None

    def is_interface(self, declaration):
        key = declaration.get_usr()
        if key not in self.interfaces:
            file = declaration.location.file
            self.interfaces[key] = (
                file is not None and self.rules.in_contract(self.rules.relative(file.name))
                and declaration.spelling not in self.rules.own_interfaces and self.is_polymorphic(declaration))
        return self.interfaces[key]

    def is_polymorphic(self, declaration):
        definition = declaration.get_definition()
        if definition is None:
            return False
        return any(kind_of(child) == ci.CursorKind.CXX_METHOD and child.is_virtual_method()
                   for child in definition.get_children())

    def overrides_contract(self, method):
        """Whether the method overrides, directly or through other classes, a method of the contract."""
        if kind_of(method) != ci.CursorKind.CXX_METHOD or not method.is_virtual_method():
            return False
        key = method.get_usr()
        if key not in self.contract_overrides:
            found, waiting = False, overridden_cursors(method.canonical)
            while waiting and not found:
                base = waiting.pop()
                file = base.location.file
                found = file is not None and self.rules.in_contract(self.rules.relative(file.name))
                waiting.extend(overridden_cursors(base))
            self.contract_overrides[key] = found
        return self.contract_overrides[key]

    # The walk.

    def visit(self, cursor, function, parent):
        """Checks the cursor and what it holds; `function` is the innermost function or lambda around it."""
        k = ci.CursorKind
        kind = kind_of(cursor)
        if kind == k.FIELD_DECL:
            self.check_type(cursor, cursor.type, "member")
        elif kind == k.VAR_DECL:
            self.check_type(cursor, cursor.type, self.variable_kind(cursor))
        elif kind == k.PARM_DECL:
            # Parameters inside a written function type belong to the declaration around them.
            if kind_of(parent) == k.LAMBDA_EXPR or (kind_of(parent) in self.functions and not self.exempt(parent)):
                self.check_type(cursor, cursor.type, "parameter")
        elif kind in self.with_result:
            if not self.exempt(cursor):
                result = cursor.result_type
                if result.kind == ci.TypeKind.INVALID:
                    result = cursor.type.get_result()
                self.check_type(cursor, result, "return type")
        elif kind in (k.TYPEDEF_DECL, k.TYPE_ALIAS_DECL):
            self.check_type(cursor, cursor.underlying_typedef_type, "alias")
        elif kind == k.CXX_BASE_SPECIFIER:
            if not (self.in_door(cursor) and self.is_interface(cursor.type.get_canonical().get_declaration())):
                self.check_type(cursor, cursor.type, "base")
        elif kind in self.casts:
            self.check_type(cursor, cursor.type, "cast")
        elif kind == k.CXX_NEW_EXPR:
            self.check_type(cursor, cursor.type, "new")
        elif kind == k.RETURN_STMT and function is not None and kind_of(function) == k.LAMBDA_EXPR:
            for value in cursor.get_children():
                self.check_type(function, value.type, "lambda's return type")
        elif kind in self.references and cursor.spelling in ASKING:
            if not self.door_hands_itself_out(cursor, function):
                self.refuse(cursor, "asks for an interface", self.mention(cursor))
        elif kind in self.references and self.reaches_desktop(cursor):
            self.refuse(cursor, "reaches the desktop", self.mention(cursor))

        inner = cursor if kind in self.functions or kind == k.LAMBDA_EXPR else function
        for child in cursor.get_children():
            if kind in self.classes or kind in self.functions or kind == k.NAMESPACE:
                # Declarations may come from another file, as from an include inside a namespace.
                if child.location.file is not None and not self.checked_file(child):
                    continue
            self.visit(child, inner, cursor)

    def reaches_desktop(self, reference):
        """Whether the reference names one of the system's desktop outlets in a file that may not reach the desktop."""
        if not self.rules.desktop_outlets:
            return False
        referenced = reference.referenced
        if referenced is None or referenced.spelling not in {name.rsplit("::", 1)[-1] for name in
                                                              self.rules.desktop_outlets}:
            return False
        parts = [referenced.spelling]
        parent = referenced.semantic_parent
        while parent is not None and kind_of(parent) == ci.CursorKind.NAMESPACE:
            parts.insert(0, parent.spelling)
            parent = parent.semantic_parent
        if "::".join(parts) not in self.rules.desktop_outlets:
            return False
        relative = self.checked_file(reference)
        return relative is not None and not self.rules.may_reach_desktop(relative)

    def variable_kind(self, cursor):
        if kind_of(cursor.semantic_parent) in self.classes:
            return "member"
        if cursor.type.kind == ci.TypeKind.AUTO:
            return "deduced variable"
        return "variable"

    def exempt(self, function):
        return self.overrides_contract(function) or self.has_c_linkage(function)

    @staticmethod
    def has_c_linkage(function):
        """Whether the function is declared with C linkage, as an export is: its name goes out unmangled."""
        return kind_of(function) == ci.CursorKind.FUNCTION_DECL and function.mangled_name == function.spelling

    def in_door(self, cursor):
        relative = self.checked_file(cursor)
        return relative is not None and self.rules.is_door(relative)

    def door_hands_itself_out(self, reference, function):
        """Whether the reference is a door's override of GetInterface calling on to its base's, in a body that hands
        the widget itself out through AsOwnInterface."""
        if function is None or not self.in_door(reference) or reference.spelling != "GetInterface":
            return False
        if kind_of(function) != ci.CursorKind.CXX_METHOD or function.spelling != "GetInterface":
            return False
        if not self.overrides_contract(function):
            return False
        key = function.get_usr()
        if key not in self.hands_itself_out:
            self.hands_itself_out[key] = any(
                kind_of(inner) in self.references and inner.spelling == HANDING_ITSELF_OUT
                for inner in function.walk_preorder())
        return self.hands_itself_out[key]

    def check_type(self, cursor, checked_type, what):
        found = self.offending(checked_type)
        if found:
            self.refuse(cursor, what, self.mention(cursor, checked_type))

    def refuse(self, cursor, what, mention):
        relative = self.checked_file(cursor)
        if relative:
            self.refusals.add((relative, cursor.location.line, what, mention))

    def mention(self, cursor, deduced=None):
        """The text of the mention as written, up to the name that it declares, on one line, and the type deduced
        for an `auto`."""
        start, end = cursor.extent.start, cursor.extent.end
        if start.file is None or end.file is None or start.file.name != end.file.name:
            return cursor.type.spelling
        text = self.text_of(start.file.name)
        stop = end.offset
        location = cursor.location
        if kind_of(cursor) in self.named and location.file and location.file.name == start.file.name and \
                start.offset <= location.offset < end.offset:
            stop = min(stop, location.offset + len(cursor.spelling.encode()))
            # A name inside a declarator, as of a pointer to a function, goes with the rest of the declarator.
            depth = text.count(b"(", start.offset, stop) - text.count(b")", start.offset, stop)
            while depth > 0 and stop < end.offset:
                depth += {ord("("): 1, ord(")"): -1}.get(text[stop], 0)
                stop += 1
                if depth == 0 and text[stop:end.offset].lstrip().startswith(b"("):
                    stop, depth = text.index(b"(", stop) + 1, 1
        written = " ".join(text[start.offset:stop].decode("utf-8", "replace").split())
        if deduced is not None and deduced.kind == ci.TypeKind.AUTO:
            written += f" ({deduced.get_canonical().spelling})"
        if kind_of(cursor) == ci.CursorKind.LAMBDA_EXPR or len(written) > 100:
            written = written.split("{", 1)[0].strip() if "{" in written[:100] else written[:100] + "..."
        return written

    def text_of(self, name):
        if name not in self.texts:
            with open(name, "rb") as file:
                self.texts[name] = file.read()
        return self.texts[name]


def compile_arguments(entry):
    """The compiler's arguments for libclang: without the compiler, the output and the source."""
    arguments = list(entry["arguments"][1:])
    if "-o" in arguments:
        index = arguments.index("-o")
        del arguments[index:index + 2]
    return [word for word in arguments if word != "-c" and os.path.normpath(
        os.path.join(entry["directory"], word)) != entry["file"]]


def check_source(root, config, cache_folder, identity, entry):
    """(refusals, errors, whether they came from the cache) of one source."""
    cached = CachedResults(root, Cache(cache_folder), *identity) if cache_folder else None
    stored = cached.lookup(entry) if cached else None
    if stored is not None:
        return stored["refusals"], [], True
    started = time.monotonic()
    tu = ci.Index.create().parse(entry["file"], compile_arguments(entry))
    errors = [str(diagnostic) for diagnostic in tu.diagnostics if diagnostic.severity >= ci.Diagnostic.Error]
    if errors:
        return [], [f"{os.path.relpath(entry['file'], root)}: clang could not read it: {errors[0]}"], False
    refusals = sorted(Scan(Rules(root, config), tu).run())
    if cached:
        cached.store(entry, cached.current_dependencies(entry), {"refusals": refusals}, time.monotonic() - started)
    return refusals, [], False


def in_checked_folder(rules, entry):
    """Whether the source lies in a checked folder; a header is read through the sources that include it."""
    relative = rules.relative(entry["file"])
    return relative is not None and any(relative.startswith(folder) for folder in rules.checked)


def scan(root, build, cache_folder, jobs, config=CONFIG, entries=None, progress_name="host reach"):
    """(refusals, errors, seconds) over the sources; refusals are (file, line, what, mention)."""
    started = time.monotonic()
    rules = Rules(root, config)
    with open(os.path.abspath(__file__), encoding="utf-8") as file:
        identity = (ci.conf.lib._name, file.read(), rules.text)
    if entries is None:
        entries = [entry for entry in load_database(os.path.realpath(build)) if in_checked_folder(rules, entry)]
    if cache_folder:
        entries.sort(key=CachedResults(root, Cache(cache_folder), *identity).expected_seconds, reverse=True)
    progress = Progress(progress_name, len(entries))
    refusals, errors = set(), []
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(check_source, rules.root, config, cache_folder, identity, entry) for entry in entries]
        for future in concurrent.futures.as_completed(futures):
            found, failures, cached = future.result()
            refusals.update(tuple(item) for item in found)
            errors.extend(failures)
            progress.advance(cached)
    progress.finish()
    if cache_folder:
        Cache(cache_folder).prune()
    return sorted(refusals), errors, time.monotonic() - started


def top_folder(path):
    parts = path.split("/")
    return "/".join(parts[:2]) + "/" if len(parts) > 2 else path


def main():
    arguments = sys.argv[1:]
    enforce = "--enforce" in arguments
    listing = "--list" in arguments
    root, build, cache_folder, jobs, summary = [word for word in arguments if not word.startswith("--")]
    rules = Rules(root)
    unknown = rules.unknown_own_interfaces()
    if unknown:
        print(f"{CONFIG}: no class of the contract is named {', '.join(unknown)}", file=sys.stderr)
        return 1
    refusals, errors, seconds = scan(root, build, cache_folder, int(jobs))
    for error in errors:
        print(error, file=sys.stderr)
    if listing or enforce:
        for file, line, what, mention in refusals:
            print(f"{file}:{line}: {what}: {mention}")
    else:
        by_rule = collections.Counter(what for _, _, what, _ in refusals)
        by_folder = collections.Counter(top_folder(file) for file, _, _, _ in refusals)
        for title, counter in (("by rule", by_rule), ("by folder", by_folder)):
            if counter:
                print(f"host reach, {title}: " + ", ".join(f"{name} {number}" for name, number in counter.most_common()))
    line = f"host reach: {count(len(refusals), 'refusal')}{'' if enforce else ' reported'} in {seconds:.0f} s"
    with open(summary, "w", encoding="utf-8") as file:
        file.write(line)
    return 1 if errors or (enforce and refusals) else 0


if __name__ == "__main__":
    sys.exit(main())
