#!/usr/bin/env python3
"""The layer check on small made-up trees: a clean tree passes, a wrong-way include, a circle
between folders of one layer and a folder without a layer each fail with the place named."""

import atexit
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_layers  # noqa: E402


def tree(files):
    root = tempfile.mkdtemp()
    atexit.register(shutil.rmtree, root, True)
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    return root


def run(files):
    saved = check_layers.KNOWN
    check_layers.KNOWN = set()
    try:
        return check_layers.check(tree(files))
    finally:
        check_layers.KNOWN = saved


CASES = [
    ("downwards only", {"ui/A.cpp": '#include "economy/B.h"\n#include "platform/C.h"\n',
                        "economy/B.h": '#include "framework/D.h"\n', "platform/C.h": "",
                        "framework/D.h": '#include <vector>\n#include "D2.h"\n'}, []),
    ("model includes a view", {"economy/B.cpp": '#include "ui/W.h"\n', "ui/W.h": ""},
     ["src/economy/B.cpp:1", "ui (views)"]),
    ("engine includes the base", {"platform/P.cpp": '\n#include "framework/Send.h"\n', "framework/Send.h": ""},
     ["src/platform/P.cpp:2"]),
    ("one layer in a circle", {"economy/A.cpp": '#include "progression/B.h"\n',
                               "progression/B.cpp": '#include "economy/A.h"\n'},
     ["circle: economy -> progression -> economy", "src/economy/A.cpp:1"]),
    ("one layer one way", {"progression/B.cpp": '#include "economy/A.h"\n', "economy/A.h": ""}, []),
    ("unknown folder", {"extra/X.cpp": ""}, ["src/extra/: a folder without a layer"]),
]


def test_known_list():
    """A listed wrong include is let through; once it is gone, its entry is reported."""
    saved = check_layers.KNOWN
    check_layers.KNOWN = {("economy/B.cpp", "ui/W.h")}
    try:
        listed = check_layers.check(tree({"economy/B.cpp": '#include "ui/W.h"\n', "ui/W.h": ""}))
        gone = check_layers.check(tree({"economy/B.cpp": "", "ui/W.h": ""}))
    finally:
        check_layers.KNOWN = saved
    if listed or not any("no longer includes" in e for e in gone):
        print(f"FAIL known list: listed {listed}, gone {gone}")
        return 1
    return 0


def main():
    failed = test_known_list()
    for name, files, expected in CASES:
        errors = "\n".join(run(files))
        ok = (not expected and not errors) or (expected and all(e in errors for e in expected))
        if not ok:
            failed += 1
            print(f"FAIL {name}: expected {expected}, got:\n{errors}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
