#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Times whole processes side by side in one run: tessery-dump --diff A B
against tessery-dump --tsv A and --tsv B, on two 10-minute fragmented films
of the same source at two bit rates (made once with ffmpeg, kept in the
temporary folder), under the viewer's own rules and the standard's, and on a
film compared with itself. Reports the median
wall time of each, and the ratio of --diff to the two --tsv runs together.

Usage: bench/diff_ratio.py [BUILD_DIR] [--runs N]
"""
import os, subprocess, sys, tempfile, time

build = next((a for a in sys.argv[1:] if not a.startswith('--') and not a.isdigit()), 'build')
runs = int(sys.argv[sys.argv.index('--runs') + 1]) if '--runs' in sys.argv else 11
dump = os.path.join(build, 'tools/dump/tessery-dump')
tmp = tempfile.gettempdir()


def film(kbps):
    """10 minutes of 640x360 video at 25 fps and a tone, fragmented at each
    keyframe (every 2 s): some 300 fragments, each a moof and an mdat."""
    path = os.path.join(tmp, 'tessery-bench-fragmented-10min-%dk.mp4' % kbps)
    if not os.path.exists(path):
        subprocess.run(['ffmpeg', '-hide_banner', '-loglevel', 'error', '-y', '-f', 'lavfi', '-i',
                        'testsrc=size=640x360:rate=25', '-f', 'lavfi', '-i', 'sine=frequency=440:sample_rate=44100',
                        '-t', '600', '-threads', '4', '-c:v', 'libx264', '-preset', 'ultrafast', '-b:v', '%dk' % kbps, '-g', '50',
                        '-c:a', 'aac', '-b:a', '64k', '-movflags', 'frag_keyframe+empty_moov+default_base_moof',
                        '-f', 'mp4', path + '.part'], check=True)
        os.rename(path + '.part', path)
    return path


def run_once(cmd, codes=(0,)):
    """Wall seconds of one run, output discarded."""
    start = time.perf_counter()
    r = subprocess.run(cmd, stdout=subprocess.DEVNULL)
    if r.returncode not in codes:
        sys.exit('%s: exit status %d' % (' '.join(cmd), r.returncode))
    return time.perf_counter() - start


def median(values):
    v = sorted(values)
    return v[len(v) // 2]


def compare(name, a, b, codes, rules=()):
    rules = list(rules)
    out = subprocess.run([dump] + rules + ['--diff', a, b], stdout=subprocess.PIPE).stdout.decode()
    diffs = max(0, len(out.splitlines()) - 1)
    tsv_a, tsv_b, diff = [], [], []
    for _ in range(runs):   # interleaved, so all see the same machine
        tsv_a.append(run_once([dump] + rules + ['--tsv', a]))
        tsv_b.append(run_once([dump] + rules + ['--tsv', b]))
        diff.append(run_once([dump] + rules + ['--diff', a, b], codes))
    both = median(tsv_a) + median(tsv_b)
    print('%-28s --tsv A %7.1f ms  --tsv B %7.1f ms  --diff %7.1f ms  %6d differences  ratio %.2f'
          % (name, median(tsv_a) * 1e3, median(tsv_b) * 1e3, median(diff) * 1e3, diffs, median(diff) / both))


def main():
    if not os.path.exists(dump):
        sys.exit('no %s: build first' % dump)
    a, b = film(1200), film(800)
    boxes = len(subprocess.run([dump, '--tsv', a], stdout=subprocess.PIPE, check=True).stdout.splitlines())
    print('films: %s, %s (%d boxes each)' % (os.path.basename(a), os.path.basename(b), boxes))
    compare('two bit rates', a, b, (3,))
    compare('two bit rates, --iso', a, b, (3,), ['--iso'])
    compare('a film with itself', a, a, (0,))


main()
