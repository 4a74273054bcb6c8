#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""How many of the box types present in a corpus each tool decodes: ours
(tessery-dump --iso --fields) and mp4box.js (GPAC's MP4Box in JavaScript).

A box type is present when either tool lists a box of it (uuid boxes count by
their usertype); a tool decodes it when it shows a field beyond the header
(size, type, largesize, usertype) for at least one box of that type.

usage: bench/coverage_count.py CORPUS_DIR [--dump PATH] [--peer-modules DIR] [--list]
  --dump          tessery-dump to run (default build/tools/dump/tessery-dump)
  --peer-modules  the node_modules folder that holds mp4box
                  (npm install --prefix DIR mp4box; default $MP4BOX_MODULES)
  --list          print the types only one of the tools decodes, and those neither does
bench/make_corpus.sh writes a corpus of 150 and more films."""
import argparse
from concurrent.futures import ThreadPoolExecutor
import json
import os
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER_FIELDS = {"size", "type", "largesize", "usertype"}


def type_key(code, uuid_hex):
    if code == "uuid" and uuid_hex:
        return "uuid:" + uuid_hex.lower()
    return code


def ours(dump, path):
    """{type: decoded?} from our standard-rules tree with its fields."""
    r = subprocess.run([dump, "--iso", "--json", "--fields", path], stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, timeout=120)
    if r.returncode != 0:
        return {}
    found = {}
    stack = [json.loads(r.stdout.decode("utf-8", "replace"))]
    while stack:
        b = stack.pop()
        stack.extend(b.get("children", []))
        if b["type"] == "root" and "fields" not in b:
            continue
        fields = b.get("fields", [])
        uuid_hex = ""
        for f in fields:
            if f["name"] == "usertype" and "value" in f:
                uuid_hex = f["value"].split(" ")[0].replace("-", "")
        key = type_key(b["type"], uuid_hex)
        decoded = any(f["name"] not in HEADER_FIELDS for f in fields)
        found[key] = found.get(key, False) or decoded
    return found


def peer(modules, path):
    env = dict(os.environ, NODE_PATH=modules)
    r = subprocess.run(["node", os.path.join(TOP, "bench", "peer_mp4box.js"), path], stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, env=env, timeout=120)
    found = {}
    for line in r.stdout.decode("utf-8", "replace").splitlines():
        cols = line.split("\t")
        if len(cols) < 6:
            continue
        key = type_key(cols[1], cols[4].replace("-", ""))
        found[key] = found.get(key, False) or bool(cols[5])
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("corpus")
    ap.add_argument("--dump", default=os.path.join(TOP, "build", "tools", "dump", "tessery-dump"))
    ap.add_argument("--peer-modules", default=os.environ.get("MP4BOX_MODULES", ""))
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--jobs", type=int, default=6)
    a = ap.parse_args()
    if not a.peer_modules or not os.path.isdir(os.path.join(a.peer_modules, "mp4box")):
        sys.exit("coverage_count.py: --peer-modules must name a node_modules folder holding mp4box")
    files = sorted(os.path.join(a.corpus, n) for n in os.listdir(a.corpus)
                   if os.path.isfile(os.path.join(a.corpus, n)))
    with ThreadPoolExecutor(a.jobs) as pool:
        our_runs = list(pool.map(lambda p: ours(a.dump, p), files))
        peer_runs = list(pool.map(lambda p: peer(a.peer_modules, p), files))
    present, we, they = set(), set(), set()
    for run, decoded in ((our_runs, we), (peer_runs, they)):
        for found in run:
            for key, dec in found.items():
                present.add(key)
                if dec:
                    decoded.add(key)
    print("%d files, %d box types present" % (len(files), len(present)))
    print("tessery decodes %d, mp4box.js decodes %d" % (len(we), len(they)))
    if a.list:
        def show(title, keys):
            print("%s (%d): %s" % (title, len(keys), " ".join(sorted("'%s'" % k for k in keys))))
        show("only tessery", we - they)
        show("only mp4box.js", they - we)
        show("neither", present - we - they)
    return 0


if __name__ == "__main__":
    sys.exit(main())
