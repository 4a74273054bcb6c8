#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Runs every mode of two builds of tessery-dump over the samples, the test
corpora, a set of crafted films (every box type in the places its details
depend on) and files of hard shapes (deep, wide, cut, damaged, sizes up to
2^64 - 1, empty, past 2 GiB) and lists each file and mode whose output,
standard error or exit status differs.

usage: tests/dump_compare.py OLD_DIR NEW_DIR [--show N] [--keep DIR]
OLD_DIR and NEW_DIR each hold tessery-dump and tessery-dump-draw. Exit 0 when
all outputs are the same, 1 when some differ."""
import argparse
from concurrent.futures import ThreadPoolExecutor
import difflib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

MODES = [[], ["--tsv"], ["--json"], ["--fields"], ["--json", "--fields"], ["--map", "800x600"],
         ["--tsv", "--path", "/1"], ["--path", "/0/0"], ["--fields", "--path", "moov/trak"],
         ["--json", "--fields", "--path", "/1/0/0"]]


def box(code, payload=b""):
    return struct.pack(">I", 8 + len(payload)) + code + payload


def full(code, version, flags, payload=b""):
    return box(code, bytes([version]) + flags.to_bytes(3, "big") + payload)


# Bytes that read as a visual entry's and as an audio entry's fields alike,
# followed by a child box.
ENTRY_FIELDS = (bytes(6) + struct.pack(">H", 1) + bytes(16) + struct.pack(">HH", 176, 144) +
                struct.pack(">II", 0x480000, 0x480000) + bytes(4) + struct.pack(">H", 1) +
                bytes([5]) + b"codec" + bytes(26) + struct.pack(">Hh", 0x18, -1))
ENTRY_CHILD = box(b"pasp", struct.pack(">II", 1, 1))
PATTERN = bytes((i * 37 + 11) & 0xFF for i in range(48))


def handler(code):
    return full(b"hdlr", 0, 0, bytes(4) + code + bytes(13))


def film(stsd_children, handler_code, brand=b"isom"):
    stbl = box(b"stbl", full(b"stsd", 0, 0, struct.pack(">I", 1) + stsd_children))
    mdia = box(b"mdia", (handler(handler_code) if handler_code else b"") + box(b"minf", stbl))
    return box(b"ftyp", brand + bytes(4) + brand) + box(b"moov", box(b"trak", mdia)) + box(b"free")


def crafted(codes):
    """(name, bytes) of films that put each code where its details depend on it."""
    out = []
    for code in codes:
        name = code.hex()
        for h in (b"vide", b"soun", b"hint", b""):
            for brand in (b"isom", b"qt  "):
                tag = "%s-in-stsd-%s-%s" % (name, (h or b"none").decode(), brand.strip().decode())
                out.append((tag, film(box(code, ENTRY_FIELDS + ENTRY_CHILD), h, brand)))
        for parent in (b"wave", b"----", b"ilst", b"udta", b"meta", b"stsd"):
            inner = box(code, PATTERN)
            tag = "%s-below-%s" % (name, parent.decode().replace("-", "_"))
            out.append((tag, box(b"moov", box(parent, inner)) + box(b"free")))
        out.append((name + "-top", box(code, PATTERN) + box(b"free")))
    return out


def track_orders():
    """(name, bytes) of tracks whose handler comes after their sample entries,
    or not where the details look for it: a streamed dump must give each entry
    the handler a look at the whole tree gives."""
    entry = box(b"zzzz", ENTRY_FIELDS + ENTRY_CHILD)   # a code whose layout the handler decides
    def stbl(*entries):
        return box(b"minf", box(b"stbl", full(b"stsd", 0, 0, struct.pack(">I", len(entries)) + b"".join(entries))))
    def trak(*parts):
        return box(b"trak", full(b"tkhd", 0, 1, bytes(80)) + b"".join(parts))
    def mdia(*parts):
        return box(b"mdia", full(b"mdhd", 0, 0, bytes(20)) + b"".join(parts))
    ftyp = box(b"ftyp", b"isom" + bytes(4) + b"isom")
    def movie(*traks):
        return ftyp + box(b"moov", b"".join(traks)) + box(b"free")
    many = b"".join(box(b"free") for _ in range(20000))
    return [
        ("hdlr-late", movie(trak(mdia(stbl(entry), handler(b"vide"))), trak(mdia(stbl(entry), handler(b"soun"))))),
        ("hdlr-early", movie(trak(mdia(handler(b"soun"), stbl(entry))))),
        ("hdlr-second-mdia", movie(trak(mdia(stbl(entry)), mdia(handler(b"vide"), stbl(entry))))),
        ("hdlr-short-first", movie(trak(mdia(full(b"hdlr", 0, 0, bytes(2)), handler(b"vide"), stbl(entry))))),
        ("hdlr-not-in-mdia", movie(trak(handler(b"vide"), mdia(stbl(entry), box(b"minf", handler(b"soun")))))),
        ("hdlr-nested-trak", movie(trak(mdia(box(b"minf", box(b"stbl", full(b"stsd", 0, 0, struct.pack(">I", 1) + entry) +
                                                          trak(mdia(stbl(entry), handler(b"soun"))))),
                                                handler(b"vide"))))),
        ("hdlr-after-many", movie(trak(mdia(stbl(entry), box(b"udta", many), handler(b"vide"))),
                                   trak(mdia(handler(b"soun"), stbl(entry))))),
        ("hdlr-none", movie(trak(mdia(stbl(entry))), trak(stbl(entry)))),
        ("hdlr-entry-outside-mdia", movie(trak(stbl(entry), mdia(handler(b"vide"))))),
    ]


def shapes():
    """(name, bytes) of files whose shape, not their types, is hard to scan."""
    def big(n):
        return struct.pack(">I", 1) + b"mdat" + struct.pack(">Q", n)
    depth = 20000
    with open(os.path.join(TOP, "samples", "h264_aac.mp4"), "rb") as f:
        whole = f.read()
    ftyp = box(b"ftyp", b"isom" + bytes(4))
    return [
        ("deep", b"".join(struct.pack(">I", (depth - i) * 8) + b"nest" for i in range(depth)) + bytes(8)),
        ("wide", box(b"moov", b"".join(box(b"free") for _ in range(50000))) + box(b"mdat")),
        ("cut", whole[: len(whole) // 2]),
        ("largesize-2-63", ftyp + big(2 ** 63) + bytes(16)),
        ("largesize-2-64-1", ftyp + big(2 ** 64 - 1) + bytes(16)),
        ("largesize-2-47", ftyp + big(2 ** 47 + 5) + bytes(16)),
        ("largesize-inner", box(b"moov", box(b"trak", big(2 ** 63 + 7) + bytes(8)) + box(b"udta")) + box(b"free")),
        ("empty", b""),
        ("size0", box(b"ftyp") + struct.pack(">I", 0) + b"free" + box(b"mdat")),
        ("damaged", box(b"moov", box(b"trak") + struct.pack(">I", 4) + b"junk") + box(b"mdat", bytes(4))),
    ]


def write_huge(path):
    """A sparse film past 2 GiB: too large for the own rules, not the standard's."""
    with open(path, "wb") as f:
        f.write(struct.pack(">I", 16) + b"ftypisom" + bytes(4))
        f.write(struct.pack(">I", 1) + b"mdat" + struct.pack(">Q", (3 << 30) - 16))
        f.truncate(3 << 30)


def corpus_files():
    dirs = ["samples", "samples/iso", "samples/index", "tests/fields/corpus", "tests/fuzz/corpus"]
    files = []
    for d in dirs:
        path = os.path.join(TOP, d)
        for n in sorted(os.listdir(path)):
            p = os.path.join(path, n)
            if os.path.isfile(p) and not n.endswith(".sh"):
                files.append(p)
    return files


def codes_of_sources():
    """Every quoted four-character code in the box model's sources."""
    codes = set()
    for root, _, names in os.walk(os.path.join(TOP, "boxmodel")):
        for n in names:
            if n.endswith((".cpp", ".h")):
                with open(os.path.join(root, n), encoding="utf-8", errors="replace") as f:
                    for m in re.finditer(r'"([A-Za-z0-9 .\-]{4})"', f.read()):
                        codes.add(m.group(1).encode("latin-1"))
    codes.update([b"zzzz", b"\xa9nam", b"mjp2", b"SVQ3", b"raw ", b"rle ", b"ac-4", b"mha1", b"mhm1"])
    return sorted(codes)


def run(tool_dir, args, path):
    cmd = [os.path.join(tool_dir, "tessery-dump")] + args + [path]
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    return r.returncode, r.stdout, r.stderr


def png(tool_dir, path, out, iso):
    cmd = [os.path.join(tool_dir, "tessery-dump")] + (["--iso"] if iso else []) + \
        ["--png", out, "--size", "640x480", path]
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    data = b""
    if os.path.exists(out):
        with open(out, "rb") as f:
            data = f.read()
    return r.returncode, data, r.stderr


def extract(tool_dir, path, out, iso):
    cmd = [os.path.join(tool_dir, "tessery-dump")] + (["--iso"] if iso else []) + ["--extract", "/0", out, path]
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    data = b""
    if os.path.exists(out):
        with open(out, "rb") as f:
            data = f.read()
    return r.returncode, data, r.stderr.replace(out.encode(), b"OUT")


def compare(a, path, crafted_film):
    """The lines that report each mode whose outputs differ for one file."""
    report = []
    shown = os.path.relpath(path, TOP) if path.startswith(TOP) else os.path.basename(path)
    for iso in (False, True):
        for mode in MODES:
            if crafted_film and mode[0:1] == ["--map"]:
                continue   # the map follows the tree, which --tsv shows
            args = (["--iso"] if iso else []) + mode
            old = run(a.old, args, path)
            new = run(a.new, args, path)
            if old == new:
                continue
            report.append("DIFF %s %s" % (shown, " ".join(args) or "(tree)"))
            if a.show:
                lines = difflib.unified_diff(old[1].decode("utf-8", "replace").splitlines(),
                                             new[1].decode("utf-8", "replace").splitlines(),
                                             "old", "new", lineterm="", n=1)
                report.extend("    " + line for _, line in zip(range(a.show), lines))
        if not crafted_film and "samples" in path:
            with tempfile.TemporaryDirectory() as d:
                old = png(a.old, path, os.path.join(d, "old.png"), iso)
                new = png(a.new, path, os.path.join(d, "new.png"), iso)
            if old != new:
                report.append("DIFF %s --png%s" % (shown, " --iso" if iso else ""))
        if not crafted_film:
            with tempfile.TemporaryDirectory() as d:
                old = extract(a.old, path, os.path.join(d, "old.bin"), iso)
                new = extract(a.new, path, os.path.join(d, "new.bin"), iso)
            if old != new:
                report.append("DIFF %s --extract%s" % (shown, " --iso" if iso else ""))
    return report


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--show", type=int, default=0, help="lines of diff to show per difference")
    ap.add_argument("--keep", help="write the crafted films into this folder")
    ap.add_argument("--jobs", type=int, default=6)
    a = ap.parse_args()
    work = a.keep or tempfile.mkdtemp(prefix="dump-compare-")
    os.makedirs(work, exist_ok=True)
    jobs = [(p, False) for p in corpus_files()]
    for name, data in shapes() + track_orders():
        p = os.path.join(work, "shape-" + name + ".mp4")
        with open(p, "wb") as f:
            f.write(data)
        jobs.append((p, False))
    write_huge(os.path.join(work, "shape-huge.mp4"))
    jobs.append((os.path.join(work, "shape-huge.mp4"), False))
    for name, data in crafted(codes_of_sources()):
        p = os.path.join(work, name + ".mp4")
        with open(p, "wb") as f:
            f.write(data)
        jobs.append((p, True))
    differ = 0
    with ThreadPoolExecutor(a.jobs) as pool:
        for report in pool.map(lambda j: compare(a, j[0], j[1]), jobs):
            for line in report:
                print(line)
            differ += sum(1 for line in report if line.startswith("DIFF"))
    if not a.keep:
        shutil.rmtree(work)
    print("%d files, %d outputs differ" % (len(jobs), differ))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
