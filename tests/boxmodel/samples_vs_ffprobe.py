#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""tessery-dump --samples against ffprobe's packets, read before edit lists
(samples/make_index_samples.sh wrote them to sample_reference/).

    samples_vs_ffprobe.py [--live] TESSERY_DUMP SAMPLES_DIR REFERENCE_DIR

With --live the packets come from ffprobe itself, run now on the same films
as the references name (exit status 77, skipped, when there is no ffprobe).

For every film and every stream ffprobe lists, the track of that track_ID
has the same samples in order: sizes, offsets, sync flags, decode-time steps
and composition offsets. Where the demuxer reads several samples as one
packet (raw PCM: a packet a chunk, or a part of one), each packet is the
run of our samples that starts at its offset and adds up to its size, the
first sample's times the packet's.

Two ways of the demuxer's are allowed for: it moves a track's decode times
back by the largest negative composition offset (so that no pts comes
before its dts), which adds that much to every pts - dts; and it marks every
packet of a stream it cannot decode (a hint track) as a key frame, where we
read the stss: sync flags are compared on audio and video. A stream of a
file without a moov is an image item (HEIF, AVIF), not a track.
Exit status 1 on any difference, named.
"""
import os
import shutil
import subprocess
import sys


def read_reference(path):
    with open(path, encoding="utf-8") as f:
        return parse_reference(f.read().splitlines())


def probe(film):
    """ffprobe's streams and packets of film, as make_index_samples.sh writes them."""
    lines = []
    for entries in (["-show_entries", "stream=index,id,codec_type"],
                    ["-ignore_editlist", "1", "-show_entries", "packet=stream_index,pts,dts,size,pos,flags"]):
        run = subprocess.run(["ffprobe", "-v", "quiet"] + entries + ["-of", "compact=p=1", film],
                             capture_output=True, text=True)
        lines += run.stdout.splitlines()
    return parse_reference(lines)


def parse_reference(lines):
    streams, packets = {}, {}
    for line in lines:
        kind, _, rest = line.strip().partition("|")
        fields = dict(part.split("=", 1) for part in rest.split("|") if "=" in part)
        if kind == "stream":
            streams[int(fields["index"])] = (int(fields["id"], 16), fields.get("codec_type", ""))
        elif kind == "packet":
            packets.setdefault(int(fields["stream_index"]), []).append(fields)
    return streams, packets


def read_samples(dump, film):
    run = subprocess.run([dump, "--samples", film], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("tessery-dump --samples %s: status %d: %s" % (film, run.returncode, run.stderr))
    lines = run.stdout.splitlines()
    if lines[0] != "track_ID\tsample\tdts\tcts\tduration\tsize\toffset\tsync":
        raise RuntimeError("%s: header %r" % (film, lines[0]))
    tracks = {}
    for line in lines[1:]:
        track, number, dts, cts, duration, size, offset, sync = (int(v) for v in line.split("\t"))
        tracks.setdefault(track, []).append(
            {"n": number, "dts": dts, "cts": cts, "duration": duration, "size": size, "offset": offset, "sync": sync})
    for track, samples in tracks.items():
        samples.sort(key=lambda s: s["n"])
        if [s["n"] for s in samples] != list(range(1, len(samples) + 1)):
            raise RuntimeError("%s: track %d: sample numbers not 1 to %d" % (film, track, len(samples)))
    return tracks, run.stderr


def number(value):
    return None if value == "N/A" else int(value)


def compare(ours, packets, kind):
    """The first difference, or None."""
    if not ours:
        return "no samples, ffprobe has %d packets" % len(packets)
    grouped = len(packets) < len(ours)
    shift = max(0, -min(s["cts"] - s["dts"] for s in ours))
    i = 0
    base_dts = number(packets[0]["dts"])
    for p, packet in enumerate(packets):
        if i >= len(ours):
            return "packet %d: no sample left" % p
        size, pos = int(packet["size"]), number(packet["pos"])
        dts, pts = number(packet["dts"]), number(packet["pts"])
        first = ours[i]
        if pos != first["offset"]:
            return "packet %d: pos %s, sample %d offset %d" % (p, pos, first["n"], first["offset"])
        if dts - base_dts != first["dts"] - ours[0]["dts"]:
            return "packet %d: dts step %d, sample %d %d" % (p, dts - base_dts, first["n"], first["dts"] - ours[0]["dts"])
        if pts is not None and pts - dts != first["cts"] - first["dts"] + shift:
            return "packet %d: pts - dts %d, sample %d cts - dts %d (and %d)" % (
                p, pts - dts, first["n"], first["cts"] - first["dts"], shift)
        if kind in ("video", "audio") and ("K" in packet["flags"]) != bool(first["sync"]):
            return "packet %d: flags %s, sample %d sync %d" % (p, packet["flags"], first["n"], first["sync"])
        total, end = 0, pos
        while i < len(ours) and total < size:
            if ours[i]["offset"] != end:
                return "packet %d: sample %d is not where the one before ended" % (p, ours[i]["n"])
            total += ours[i]["size"]
            end += ours[i]["size"]
            i += 1
            if not grouped:
                break
        if total != size:
            return "packet %d: size %d, samples from %d make %d" % (p, size, first["n"], total)
    if i != len(ours):
        return "%d samples, ffprobe's packets end at sample %d" % (len(ours), i)
    return None


def main(argv):
    live = len(argv) > 1 and argv[1] == "--live"
    if live:
        argv = argv[:1] + argv[2:]
        if not shutil.which("ffprobe"):
            print("samples_vs_ffprobe: no ffprobe here: skipped")
            return 77
    dump, samples_dir, reference_dir = argv[1:4]
    faults, checked, films = [], 0, 0
    for name in sorted(os.listdir(reference_dir)):
        if not name.endswith(".ffprobe"):
            continue
        film = os.path.join(samples_dir, *name[: -len(".ffprobe")].split("_", 1)) \
            if name.startswith(("iso_", "index_")) else os.path.join(samples_dir, name[: -len(".ffprobe")])
        films += 1
        streams, packets = probe(film) if live else read_reference(os.path.join(reference_dir, name))
        try:
            tracks, notes = read_samples(dump, film)
        except RuntimeError as e:
            faults.append(str(e))
            continue
        if notes:
            faults.append("%s: notes on standard error: %s" % (film, notes.strip()))
        has_moov = "\tmoov\t" in subprocess.run([dump, "--iso", "--tsv", film], capture_output=True, text=True).stdout
        for index, (track_id, kind) in sorted(streams.items()):
            if index not in packets or not has_moov:
                continue   # a stream the demuxer reads no packet of, an image item
            why = compare(tracks.get(track_id, []), packets[index], kind)
            checked += 1
            if why:
                faults.append("%s: track %d: %s" % (film, track_id, why))
    for fault in faults:
        print("samples_vs_ffprobe: " + fault, file=sys.stderr)
    print("samples_vs_ffprobe: %d tracks of %d films compared with %s, %d differ" % (
        checked, films, "ffprobe run now" if live else "the references", len(faults)))
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
