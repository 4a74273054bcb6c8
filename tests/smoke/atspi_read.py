# SPDX-License-Identifier: Apache-2.0
"""Reads the viewer's windows as a screen reader does, over AT-SPI: the
names of the tree bar's items, of the tool bar's buttons and of the status
bar's panes, and the picture's name. Prints what it finds; exits 1 when one
is missing or unnamed.

    atspi_read.py APP-NAME WANT-ITEM...
"""
import sys
import time

import pyatspi


def find_app(name, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.5)
    return None


def walk(node, depth=0, limit=40):
    """Every accessible below node, depth first (a bounded depth)."""
    if node is None or depth > limit:
        return
    yield node
    try:
        n = node.childCount
    except Exception:
        return
    for i in range(min(n, 500)):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1, limit)


def main():
    app_name, want_items = sys.argv[1], sys.argv[2:]
    app = find_app(app_name)
    if app is None:
        print("atspi: no application named", app_name)
        return 1
    failures = []
    found = {"tree": None, "tool bar": None, "status bar": None, "image": None}
    for _ in range(20):
        for node in walk(app):
            role = node.getRoleName()
            # Other bars hold lists too (the boxes found): the tree bar's is the one read.
            if role == "tree" and node.name != "数据浏览条":
                continue
            if role in found and found[role] is None:
                found[role] = node
        if all(found[r] is not None for r in ("tree", "tool bar", "status bar")):
            break
        time.sleep(0.5)

    tree = found["tree"]
    if tree is None:
        failures.append("no tree")
    else:
        items = [tree.getChildAtIndex(i).name for i in range(tree.childCount)]
        roles = {tree.getChildAtIndex(i).getRoleName() for i in range(tree.childCount)}
        print("atspi: tree %r: %s (%s)" % (tree.name, items, ", ".join(sorted(roles))))
        if tree.name != "数据浏览条":
            failures.append("the tree is named %r" % tree.name)
        for want in want_items:
            if want not in items:
                failures.append("no tree item %r" % want)

    bar = found["tool bar"]
    if bar is None:
        failures.append("no tool bar")
    else:
        buttons = [bar.getChildAtIndex(i) for i in range(bar.childCount)]
        named = [b.name for b in buttons if b.getRoleName() == "push button"]
        print("atspi: tool bar %r: %s" % (bar.name, named))
        for want in ("新建", "打开", "保存", "剪切", "复制", "粘贴", "打印", "关于"):
            if want not in named:
                failures.append("no tool bar button %r" % want)
        if bar.name != "工具栏":
            failures.append("the tool bar is named %r" % bar.name)

    status = found["status bar"]
    if status is None:
        failures.append("no status bar")
    else:
        panes = [status.getChildAtIndex(i).name for i in range(status.childCount)]
        print("atspi: status bar %r: %s" % (status.name, panes))
        if "就绪" not in panes:
            failures.append("no status pane 就绪")

    picture = found["image"]
    print("atspi: picture %r" % (picture.name if picture else None))
    if picture is None or not picture.name.startswith("结构图"):
        failures.append("no named picture")

    for f in failures:
        print("atspi:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
