#!/usr/bin/python3
"""tools/tidy.py BUILD_DIR portable|win32: runs clang-tidy (the checks of
.clang-tidy) over the program's own sources as BUILD_DIR compiles them, and
exits non-zero on any finding.

portable: the portable code of every subsystem folder, from a host build.
win32: the Win32 edge (the win32/ subfolders) and the resident stand-in,
from the MinGW build; clang parses them for the MinGW target with the MinGW
compiler's own C++ headers.

A translation unit that came out clean is remembered, keyed by everything
its result depends on (clang-tidy's version, the configuration, the compile
command, the source and every header of the tree it includes), so a run
after a small change looks again only at what the change can reach.
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
SUBSYSTEMS = ("settings", "window", "shaped", "controls", "app")
INCLUDE = re.compile(rb'^\s*#\s*include\s*"([^"]+)"', re.M)


def selected(path, kind):
    rel = os.path.relpath(path, ROOT).split(os.sep)
    if len(rel) < 2 or not rel[-1].endswith(".cpp"):
        return False
    if kind == "win32" and rel[:2] == ["tools", "resident"]:
        return True
    if rel[0] not in SUBSYSTEMS:
        return False
    return len(rel) == 2 if kind == "portable" else rel[1] == "win32"


def headers_of(source, seen):
    """Every header of the tree that `source` includes, transitively."""
    try:
        with open(source, "rb") as f:
            text = f.read()
    except OSError:
        return
    for name in INCLUDE.findall(text):
        name = name.decode()
        for base in (os.path.dirname(source), ROOT):
            candidate = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(candidate):
                if candidate not in seen:
                    seen.add(candidate)
                    headers_of(candidate, seen)
                break


def mingw_arguments(compiler):
    """Clang for the MinGW target, searching the C++ headers that the MinGW
    compiler itself searches (clang does not find Debian's layout)."""
    probe = subprocess.run([compiler, "-xc++", "-E", "-v", "-"], input="", capture_output=True,
                           text=True, check=True)
    lines = probe.stderr.splitlines()
    start = lines.index("#include <...> search starts here:") + 1
    end = lines.index("End of search list.")
    dirs = [line.strip() for line in lines[start:end] if "/c++" in line]
    args = ["--target=i686-w64-mingw32", "-nostdinc++"]
    args += ["-isystem" + os.path.normpath(d) for d in dirs]
    return args


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ("portable", "win32"):
        print(__doc__.split("\n\n")[0], file=sys.stderr)
        return 2
    build, kind = os.path.realpath(sys.argv[1]), sys.argv[2]
    database = os.path.join(build, "compile_commands.json")
    try:
        with open(database) as f:
            entries = json.load(f)
    except OSError:
        print(f"tidy: no {database}; build that folder first", file=sys.stderr)
        return 1
    units = {}
    for entry in entries:
        if selected(entry["file"], kind):
            units[os.path.realpath(entry["file"])] = entry
    if not units:
        print(f"tidy: no {kind} sources in {database}", file=sys.stderr)
        return 1

    extra = []
    if kind == "win32":
        compiler = shlex.split(next(iter(units.values()))["command"])[0]
        extra = mingw_arguments(compiler)
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True,
                             check=True).stdout
    with open(os.path.join(ROOT, ".clang-tidy"), "rb") as f:
        config = f.read()
    header_filter = "^" + re.escape(ROOT) + "/(" + "|".join(SUBSYSTEMS + ("tools",)) + ")/"
    cache = os.path.join(build, "tidy-cache")
    os.makedirs(cache, exist_ok=True)

    def key_of(source, entry):
        digest = hashlib.sha256()
        for part in (version.encode(), config, entry["command"].encode(), " ".join(extra).encode()):
            digest.update(part + b"\0")
        headers = set()
        headers_of(source, headers)
        for path in [source] + sorted(headers):
            with open(path, "rb") as f:
                digest.update(path.encode() + b"\0" + f.read() + b"\0")
        return digest.hexdigest()

    def run(source):
        entry = units[source]
        key = key_of(source, entry)
        stamp = os.path.join(cache, key)
        if os.path.exists(stamp):
            return source, True, ""
        command = ["clang-tidy", "--quiet", "-p", build, "--header-filter=" + header_filter]
        command += ["--extra-arg=" + a for a in extra] + [source]
        done = subprocess.run(command, capture_output=True, text=True)
        # Without -system-headers clang-tidy still counts what it hid there;
        # only lines about our own files matter.
        report = "\n".join(line for line in done.stdout.splitlines() if line.strip())
        if done.returncode == 0 and not re.search(r"(warning|error):", report):
            open(stamp, "w").close()
            return source, False, ""
        return source, False, report or done.stderr

    jobs = os.cpu_count() or 2
    clean = remembered = 0
    findings = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for source, cached, report in pool.map(run, sorted(units)):
            if report:
                findings.append((source, report))
            else:
                clean += 1
                remembered += cached
    for source, report in findings:
        print(f"== {os.path.relpath(source, ROOT)}\n{report}")
    print(f"tidy {kind}: {len(units)} files, {clean} clean ({remembered} remembered), "
          f"{len(findings)} with findings")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
