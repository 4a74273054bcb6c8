#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Checks the include lines of the project against its layers.

- The subsystems: each folder includes only the folders below it (the box
  model and the framework are two ground floors that know nothing of each
  other; see SUBSYSTEMS).
- framework/: the layers of framework/CMakeLists.txt (framework_layer) in
  their order; every file is in exactly one, and includes only from its own
  layer and the ones it uses. The tests of tests/framework/CMakeLists.txt
  (framework_layer_tests) include, through their helpers too, only from
  their layer and below.
- No include cycle anywhere.

    tools/check_layers.py [ROOT]          # exit status 1 on any fault, named on stderr
    tools/check_layers.py --picture [ROOT]   # the framework's layers, top first
"""
import os
import re
import sys

# What each folder may include besides itself; tests and bench may include all.
SUBSYSTEMS = {
    "boxmodel": set(),
    "framework": set(),
    "res": {"framework"},
    "document": {"boxmodel", "framework", "res"},
    "treebar": {"boxmodel", "framework", "res", "document"},
    "app": {"boxmodel", "framework", "res", "document", "treebar"},
    "tools": {"boxmodel", "framework", "res", "document"},
    "bench": None,
    "tests": None,
}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
SKIP_DIRS = {".git", "samples"}


def read_cmake(path):
    with open(path, encoding="utf-8") as f:
        return re.sub(r"#[^\n]*", "", f.read())


def calls(text, name):
    """The argument lists of each call name(...) in a CMake text."""
    return [m.group(1).split() for m in re.finditer(r"\b%s\s*\(([^)]*)\)" % re.escape(name), text)]


def parse_layers(root, faults):
    """[(name, uses, files)] in their order, from framework/CMakeLists.txt."""
    layers = []
    for args in calls(read_cmake(os.path.join(root, "framework", "CMakeLists.txt")), "framework_layer"):
        if not args or args[0] == "name":   # the function's own definition
            continue
        name, section, uses, files = args[0], None, [], []
        for word in args[1:]:
            if word in ("USES", "QT", "FILES"):
                section = word
            elif section == "USES":
                uses.append(word)
            elif section == "FILES":
                files.append(word)
        known = [layer[0] for layer in layers]
        for used in uses:
            if used not in known:
                faults.append("framework layer %s uses %s, which is not a layer declared before it" % (name, used))
        layers.append((name, uses, files))
    if not layers:
        faults.append("framework/CMakeLists.txt declares no framework_layer")
    return layers


def below(layers):
    """For each layer, the layers it may include: itself and all it uses, transitively."""
    uses = {name: set(u) for name, u, _ in layers}
    allowed = {}
    for name, _, _ in layers:   # declaration order: what a layer uses is done already
        allowed[name] = {name}
        for used in uses[name]:
            allowed[name] |= allowed.get(used, {used})
    return allowed


def sources(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("build"))
        for f in sorted(files):
            if f.endswith(SOURCE_SUFFIXES):
                path = os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/")
                with open(os.path.join(folder, f), encoding="utf-8", errors="replace") as src:
                    yield path, INCLUDE.findall(src.read())


def find_cycle(graph):
    """One include cycle as a list of files, or None. Iterative: include chains may be long."""
    state = {}
    for start in sorted(graph):
        if start in state:
            continue
        state[start] = 1
        path, stack = [start], [iter(sorted(graph[start]))]
        while stack:
            nxt = next(stack[-1], None)
            if nxt is None:
                state[path.pop()] = 2
                stack.pop()
            elif nxt not in graph:
                continue
            elif state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt]
            elif nxt not in state:
                state[nxt] = 1
                path.append(nxt)
                stack.append(iter(sorted(graph[nxt])))
    return None


def check(root):
    faults = []
    layers = parse_layers(root, faults)
    allowed = below(layers)
    layer_of = {}
    for name, _, files in layers:
        for f in files:
            path = "framework/" + f
            if path in layer_of:
                faults.append("%s is in two layers, %s and %s" % (path, layer_of[path], name))
            layer_of[path] = name
            if not os.path.isfile(os.path.join(root, path)):
                faults.append("%s is listed in layer %s but does not exist" % (path, name))

    includes = dict(sources(root))
    for path, targets in sorted(includes.items()):
        top = path.split("/")[0]
        if top not in SUBSYSTEMS:
            continue
        may = SUBSYSTEMS[top]
        for t in targets:
            t_top = t.split("/")[0]
            if t_top not in SUBSYSTEMS:
                faults.append('%s includes "%s", which names no folder of ours' % (path, t))
            elif may is not None and t_top != top and t_top not in may:
                faults.append("%s includes %s: %s may not use %s" % (path, t, top, t_top))
        if top != "framework":
            continue
        if path not in layer_of:
            faults.append("%s is in no layer of framework/CMakeLists.txt" % path)
            continue
        for t in targets:
            if t.startswith("framework/") and t in layer_of and layer_of[t] not in allowed[layer_of[path]]:
                faults.append("%s (layer %s) includes %s (layer %s), which is not below it"
                              % (path, layer_of[path], t, layer_of[t]))

    # Tests of a layer: what they include, through the tests' own helpers.
    tests_cmake = os.path.join(root, "tests", "framework", "CMakeLists.txt")
    if os.path.isfile(tests_cmake):
        listed = set()
        for args in calls(read_cmake(tests_cmake), "framework_layer_tests"):
            if not args or args[0] == "layer":
                continue
            layer, files = args[0], args[1:]
            if layer not in allowed:
                faults.append("tests/framework/CMakeLists.txt: %s is no framework layer" % layer)
                continue
            for f in files:
                path = "tests/framework/" + f
                listed.add(path)
                seen, todo = set(), [path]
                while todo:
                    cur = todo.pop()
                    for t in includes.get(cur, []):
                        if t.startswith("tests/") and t not in seen:
                            seen.add(t)
                            todo.append(t)
                        elif t in layer_of and layer_of[t] not in allowed[layer]:
                            faults.append("%s (tests of layer %s) includes %s (layer %s) through %s"
                                          % (path, layer, t, layer_of[t], cur))
        for path in includes:
            if path.startswith("tests/framework/") and path.endswith("_test.cpp") and path not in listed:
                faults.append("%s is in no framework_layer_tests list" % path)

    graph = {p: [t for t in ts if t in includes] for p, ts in includes.items()}
    cycle = find_cycle(graph)
    if cycle:
        faults.append("include cycle: " + " -> ".join(cycle))
    return layers, faults


def main(argv):
    picture = "--picture" in argv
    args = [a for a in argv if a != "--picture"]
    root = args[0] if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    layers, faults = check(root)
    if picture:
        for name, uses, files in reversed(layers):
            print("%-8s -> %-16s %d files" % (name, ", ".join(uses) or "Qt", len(files)))
    for fault in faults:
        print("check_layers: " + fault, file=sys.stderr)
    if not faults and not picture:
        print("check_layers: %d framework layers, includes in order, no cycle" % len(layers))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
