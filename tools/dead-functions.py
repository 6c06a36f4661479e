#!/usr/bin/env python3
"""Lists functions of the game and engine that nothing calls, tests included.

usage: tools/dead-functions.py BUILD_DIR   (a tree built as below)

Two passes:
  objects  every function a library object defines that no relocation of any object
           (libraries, game, tests, benches, tools) refers to;
  headers  every function with a body in a header whose name appears nowhere else
           in the tree (templates never instantiated are in no object).
Optimised code leaves no trace of calls it inlined or made through a local alias, and
inline functions never called are not emitted, so build a tree for it first (with the
second flag some test programs do not link; the objects are all it reads):
  cmake -S . -B build/dead -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="-O0 -fkeep-inline-functions" -DCMAKE_C_FLAGS_DEBUG=-O0
  cmake --build build/dead -- -k 0
Each line gives where the function is defined and how often its name occurs elsewhere
in the sources. Overrides reached through a vtable and functions whose address is taken
count as referenced. Check each line by grep before removing: removing one may leave
others that only it called.
"""

import json
import os
import re
import shlex
import subprocess
import sys
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_DIRS = ("engine", "platform", "sourceQRV", "video", "tests", "bench", "tools")
USER_ONLY = ("tests/", "bench/", "tools/")
SKIP_NAMES = re.compile(r"operator|\{lambda|thunk|~|^main$")
FOREIGN_SCOPES = re.compile(r"^(_|std$|rapidjson$|webm$)")


def objects(build):
    """(object path, repo-relative source) of every compiled unit."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    result = []
    for e in entries:
        args = shlex.split(e["command"])
        obj = os.path.join(e["directory"], args[args.index("-o") + 1])
        result.append((obj, os.path.relpath(e["file"], ROOT)))
    return result


def run(*cmd):
    return subprocess.run(cmd, capture_output=True, text=True, check=False).stdout


def defined(obj):
    """(mangled name, whether inline) of the global or weak functions an object defines."""
    names = []
    for line in run("readelf", "-sW", obj).splitlines():
        cols = line.split()
        if len(cols) >= 8 and cols[3] == "FUNC" and cols[4] in ("GLOBAL", "WEAK") and cols[6] != "UND":
            names.append((cols[7], cols[4] == "WEAK"))
    return names


def referenced(obj):
    """Mangled names a relocation of the object's code or data refers to."""
    names = set()
    skip = False
    for line in run("readelf", "-rW", obj).splitlines():
        if line.startswith("Relocation section"):
            section = line.split("'")[1]
            skip = ".debug" in section or ".eh_frame" in section
            continue
        cols = line.split()
        if not skip and len(cols) >= 5 and cols[0][:1].isalnum():
            names.add(cols[4])
    return names


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout
    return dict(zip(names, out.splitlines()))


def source_files():
    for top in SOURCE_DIRS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if name.endswith((".h", ".hpp", ".cpp", ".lua", ".txt", ".json")):
                    yield os.path.relpath(os.path.join(dirpath, name), ROOT)
    for name in os.listdir(ROOT):
        if name.endswith((".cpp", ".h")):
            yield name


def word_counts(texts):
    """How often each word occurs in the sources, and the names of their types."""
    counts = defaultdict(int)
    types = set()
    for text in texts.values():
        for word in re.findall(r"[A-Za-z_]\w*", text):
            counts[word] += 1
        types.update(re.findall(r"\b(?:class|struct)\s+(\w+)|std::(\w*error|exception)\b", text))
    return counts, {name for pair in types for name in pair if name}


def qualified_name(demangled):
    """The name's scopes, without template arguments, return type and parameters."""
    head = demangled.replace("[abi:cxx11]", "")
    while "<" in head:
        stripped = re.sub(r"<[^<>]*>", "", head)
        if stripped == head:
            break
        head = stripped
    return head.split("(")[0].split()[-1].split("::")


def header_of(scopes, headers):
    """The header that defines an inline function of these scopes, as far as a scan can tell."""
    owner = scopes[-2] if len(scopes) > 1 else None
    body = re.compile(r"\b" + re.escape(scopes[-1]) + r"\s*\([^;{]*\)[^;{]*\{")
    declares = re.compile(r"\b(?:class|struct)\s+" + re.escape(owner or "") + r"\b")
    for path, text in headers.items():
        if (owner is None or declares.search(text)) and body.search(text):
            return path
    return None


def object_pass(build, counts, types, headers):
    units = [(o, s) for o, s in objects(build) if os.path.exists(o)]

    def production(src):
        inside = not src.startswith("..") and not os.path.abspath(os.path.join(ROOT, src)).startswith(build)
        return inside and not src.startswith(USER_ONLY)

    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        defs = list(pool.map(lambda u: defined(u[0]) if production(u[1]) else [], units))
        refs = set().union(*pool.map(lambda u: referenced(u[0]), units))
    where = {}
    inline = set()
    for (_, src), names in zip(units, defs):
        for name, weak in names:
            where.setdefault(name, src)
            if weak:
                inline.add(name)
    dead = [n for n in where if n not in refs]
    readable = demangle(dead)
    lines = []
    for name in dead:
        text = readable.get(name, name)
        scopes = qualified_name(text)
        short = scopes[-1]
        # Constructors (inherited ones too), operators, lambdas, and what only outside headers name.
        if SKIP_NAMES.search(text) or FOREIGN_SCOPES.match(scopes[0]) or short in types or not counts[short]:
            continue
        place = header_of(scopes, headers) if name in inline else None
        lines.append(f"{place or where[name]}\t{counts[short] - 1}\t{text}")
    return sorted(set(lines))


HEADER_FUNCTION = re.compile(
    r"^\s*(?:template\s*<[^>]*>\s*)?(?:(?:static|inline|virtual|constexpr|explicit|friend|const)\s+)*"
    r"[\w:<>,*&\s]+?[\s*&](\w+)\s*\([^;{}()]*(?:\([^()]*\)[^;{}()]*)*\)\s*"
    r"(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:final\s*)?(?:->\s*[\w:<>*&\s]+)?\{",
    re.M,
)
KEYWORDS = {"if", "for", "while", "switch", "return", "catch", "sizeof", "operator"}


def header_pass(headers, counts):
    lines = []
    for path, text in headers.items():
        for m in HEADER_FUNCTION.finditer(text):
            name = m.group(1)
            if name in KEYWORDS or counts[name] != 1:
                continue
            line = text.count("\n", 0, m.start(1)) + 1
            lines.append(f"{path}:{line}\t0\t{name}")
    return sorted(lines)


def main():
    if len(sys.argv) != 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip().splitlines()[2])
        return 2
    build = os.path.abspath(sys.argv[1])
    if not os.path.exists(os.path.join(build, "compile_commands.json")):
        print(f"{build}: no compile_commands.json (configure and build that tree first)", file=sys.stderr)
        return 2
    texts = {}
    for path in sorted(set(source_files())):
        with open(os.path.join(ROOT, path), errors="replace") as f:
            texts[path] = f.read()
    counts, types = word_counts(texts)
    headers = {p: t for p, t in texts.items() if p.endswith((".h", ".hpp")) and not p.startswith(USER_ONLY)}
    print("# objects: defined in\tother mentions of the name\tfunction")
    for line in object_pass(build, counts, types, headers):
        print(line)
    print("# headers: defined at\tother mentions\tfunction")
    for line in header_pass(headers, counts):
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
