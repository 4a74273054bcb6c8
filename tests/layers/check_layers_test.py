#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The include check passes on our sources and fails, naming the fault, on
a copy of them with one bad include (or one stray file) planted."""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "check_layers.py")
FOLDERS = ["boxmodel", "framework", "res", "document", "treebar", "app", "tools", "tests", "bench"]

# (what is planted, file, line added; None: a new file) -> what the checker must say
PLANTS = [
    ("a lower layer includes a higher one", "framework/String.h", '#include "framework/View.h"',
     "framework/String.h (layer core) includes framework/View.h (layer docview)"),
    ("a layer includes one beside it", "framework/OleNote.cpp", '#include "framework/ToolBar.h"',
     "framework/OleNote.cpp (layer ole) includes framework/ToolBar.h (layer bars)"),
    ("two headers include each other", "framework/WinTypes.h", '#include "framework/String.h"',
     "include cycle: framework/WinTypes.h -> framework/String.h -> framework/WinTypes.h"),
    ("the box model includes the framework", "boxmodel/Box.h", '#include "framework/String.h"',
     "boxmodel/Box.h includes framework/String.h: boxmodel may not use framework"),
    ("the framework includes the document", "framework/Wnd.cpp", '#include "document/MyTesseryDoc.h"',
     "framework/Wnd.cpp includes document/MyTesseryDoc.h: framework may not use document"),
    ("the document includes the tree bar", "document/BoxMap.cpp", '#include "treebar/BoxTreeBar.h"',
     "document/BoxMap.cpp includes treebar/BoxTreeBar.h: document may not use treebar"),
    ("a framework file in no layer", "framework/Stray.cpp", None, "framework/Stray.cpp is in no layer"),
    ("a test of a layer includes a higher one", "tests/framework/string_test.cpp", '#include "framework/Wnd.h"',
     "tests/framework/string_test.cpp (tests of layer core) includes framework/Wnd.h (layer windows)"),
    ("a helper of a test includes a higher one", "tests/framework/PixelCount.h", '#include "framework/View.h"',
     "tests/framework/dc_floodfill_test.cpp (tests of layer drawing) includes framework/View.h (layer docview)"),
    ("a framework test in no layer's list", "tests/framework/stray_test.cpp", None,
     "tests/framework/stray_test.cpp is in no framework_layer_tests list"),
]


def copy_sources(dest):
    for folder in FOLDERS:
        for base, dirs, files in os.walk(os.path.join(ROOT, folder)):
            dirs[:] = [d for d in dirs if not d.startswith("build") and d != "corpus"]
            for f in files:
                if f.endswith((".h", ".hpp", ".cpp", ".cc")) or f == "CMakeLists.txt":
                    src = os.path.join(base, f)
                    dst = os.path.join(dest, os.path.relpath(src, ROOT))
                    os.makedirs(os.path.dirname(dst), exist_ok=True)
                    shutil.copyfile(src, dst)


def run(tree):
    p = subprocess.run([sys.executable, CHECKER, tree], capture_output=True, text=True)
    return p.returncode, p.stderr


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as tree:
        copy_sources(tree)
        code, err = run(tree)
        if code != 0:
            print("FAIL: the unchanged sources do not pass:\n" + err)
            return 1
        for what, rel, line, expected in PLANTS:
            path = os.path.join(tree, rel)
            saved = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            with open(path, "a" if line else "w", encoding="utf-8") as f:
                f.write("\n%s\n" % line if line else "// SPDX-License-Identifier: Apache-2.0\n")
            code, err = run(tree)
            if saved is None:
                os.remove(path)
            else:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(saved)
            ok = code == 1 and expected in err
            failures += not ok
            print("%s: %s" % ("ok" if ok else "FAIL", what) + ("" if ok else "\n  exit %d, said:\n%s" % (code, err)))
        code, err = run(tree)
        if code != 0:
            print("FAIL: the sources restored do not pass:\n" + err)
            failures += 1
    print("planted faults: %d caught, %d missed" % (len(PLANTS) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
