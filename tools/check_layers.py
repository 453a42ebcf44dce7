#!/usr/bin/env python3
"""Checks that the folders under src/ include each other only downwards.

Every folder belongs to one layer. A file may include its own folder, folders of lower layers,
and other folders of its own layer as long as the folders of that layer do not include each
other in a circle. Anything else is an error, printed as file:line and the include.

    check_layers.py [SRC_DIR]          check the tree (default: src/ beside this script's parent)
"""

import os
import re
import sys

# Lowest first. A folder under src/ that is not listed here is an error, so a new folder has to
# be given its place.
LAYERS = [
    ("engine", ["platform"]),
    ("base", ["framework"]),
    ("models", ["refdata", "economy", "progression", "ads"]),
    ("views", ["ui", "victims", "scene", "hud"]),
    ("wiring", ["game"]),
    ("programs", ["app"]),
]

# Includes that still run the wrong way while the tree is being sorted: (file, included path).
# Each entry is a debt; the check fails on any wrong include that is not here. None are left.
KNOWN = set()

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".inl")


def layer_of_folder():
    rank = {}
    for index, (_, folders) in enumerate(LAYERS):
        for folder in folders:
            rank[folder] = index
    return rank


def collect(src):
    """Yields (file relative to src, line number, included folder, include text)."""
    folders = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1).split("/")[0]
                    if target in folders and "/" in m.group(1):
                        yield rel, number, target, m.group(1)


def find_circle(edges):
    """A circle in the folder graph {folder: {folder}}, as a list, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(src):
    rank = layer_of_folder()
    errors = []
    for folder in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, folder)) and folder not in rank:
            errors.append(f"src/{folder}/: a folder without a layer (add it to LAYERS in {__file__})")
    same_layer = {}
    seen = set()
    for rel, number, target, text in collect(src):
        own = rel.split("/")[0]
        if own == target or own not in rank or target not in rank:
            continue
        if (rel, text) in KNOWN:
            seen.add((rel, text))
            continue
        if rank[target] > rank[own]:
            errors.append(
                f"src/{rel}:{number}: includes \"{text}\": {own} ({LAYERS[rank[own]][0]}) may not "
                f"include {target} ({LAYERS[rank[target]][0]}), a higher layer"
            )
        elif rank[target] == rank[own]:
            same_layer.setdefault(own, {}).setdefault(target, []).append(f"src/{rel}:{number}")
    for rel, text in sorted(KNOWN - seen):
        errors.append(f"src/{rel}: no longer includes \"{text}\": take it off KNOWN in {__file__}")
    circle = find_circle({a: set(b) for a, b in same_layer.items()})
    if circle:
        ties = []
        for a, b in zip(circle, circle[1:]):
            ties.append(f"  {a} -> {b}: " + ", ".join(same_layer[a][b][:3]))
        errors.append("folders include each other in a circle: " + " -> ".join(circle) + "\n" + "\n".join(ties))
    return errors


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    if not os.path.isdir(src):
        print(f"check_layers: no folder {src}", file=sys.stderr)
        return 2
    errors = check(src)
    for e in errors:
        print(e)
    if errors:
        print(f"check_layers: {len(errors)} problem(s); the layers are in docs/ARCHITECTURE.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
