#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Times whole processes side by side in one run: tessery-dump --tsv against
ref_tsv, a minimal program of our own that writes the same bytes, on a file
of 1,000,000 boxes, on a long fragmented ffmpeg file (made once with ffmpeg
when it is installed) and on an empty file. Reports the median wall time of
each, their ratio, and peak memory; checks first that the outputs are
byte-identical. Also times --json on a file nested 100,000 deep.

Usage: bench/dump_ratio.py [BUILD_DIR] [--runs N]
"""
import os, struct, subprocess, sys, tempfile, time

build = next((a for a in sys.argv[1:] if not a.startswith('--') and not a.isdigit()), 'build')
runs = int(sys.argv[sys.argv.index('--runs') + 1]) if '--runs' in sys.argv else 15
dump = os.path.join(build, 'tools/dump/tessery-dump')
ref = os.path.join(build, 'bench/ref_tsv')
tmp = tempfile.gettempdir()


def box(t, payload=b''):
    return struct.pack('>I', 8 + len(payload)) + t + payload


def make(name, data_fn):
    path = os.path.join(tmp, 'tessery-bench-' + name)
    if not os.path.exists(path):
        with open(path, 'wb') as f:
            f.write(data_fn())
    return path


def flat():
    inner = box(b'free') * 1000000
    return box(b'moov', inner) + box(b'free')


def deep():
    n = 100000
    return b''.join(struct.pack('>I', (n - i) * 8) + b'nest' for i in range(n)) + bytes(8)


def fragmented():
    path = os.path.join(tmp, 'tessery-bench-fragmented-10min.mp4')
    if not os.path.exists(path):
        subprocess.run(['ffmpeg', '-hide_banner', '-loglevel', 'error', '-y', '-f', 'lavfi', '-i',
                        'testsrc=size=640x360:rate=25', '-f', 'lavfi', '-i', 'sine=frequency=440:sample_rate=44100',
                        '-t', '600', '-c:v', 'libx264', '-preset', 'ultrafast', '-b:v', '1200k', '-g', '50',
                        '-c:a', 'aac', '-b:a', '64k', '-movflags', 'frag_keyframe+empty_moov+default_base_moof',
                        path], check=True)
    return path


def run_once(cmd):
    """Wall seconds of one run, output discarded."""
    start = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def peak_mb(cmd):
    """Peak resident memory of one run, as GNU time measures it (a child
    forked from this process would count this process's pages)."""
    r = subprocess.run(['/usr/bin/time', '-f', '%M'] + cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                       check=True)
    return int(r.stderr.decode().strip().splitlines()[-1]) / 1024


def median(values):
    v = sorted(values)
    return v[len(v) // 2]


def compare(name, path):
    a = subprocess.run([dump, '--tsv', path], stdout=subprocess.PIPE, check=True).stdout
    b = subprocess.run([ref, path], stdout=subprocess.PIPE, check=True).stdout
    if a != b:
        sys.exit('outputs differ on ' + name)
    ours, theirs = [], []
    for _ in range(runs):   # interleaved, so both see the same machine
        ours.append(run_once([dump, '--tsv', path]))
        theirs.append(run_once([ref, path]))
    print(f'{name:34} tessery-dump {median(ours)*1000:8.1f} ms {peak_mb([dump, "--tsv", path]):6.1f} MB   '
          f'ref {median(theirs)*1000:8.1f} ms {peak_mb([ref, path]):6.1f} MB   ratio {median(ours)/median(theirs):5.2f}')


files = [('1,000,000 boxes in one container', make('flat-1m.mp4', flat)),
         ('empty file', make('empty.mp4', lambda: b''))]
try:
    files.insert(1, ('10-minute fragmented ffmpeg file', fragmented()))
except (OSError, subprocess.CalledProcessError):
    print('(no ffmpeg: the fragmented file is left out)')
print(f'median of {runs} runs each, interleaved')
for name, path in files:
    compare(name, path)

deep_path = make('deep-100k.mp4', deep)
t = run_once([dump, '--json', deep_path])
size = len(subprocess.run([dump, '--json', deep_path], stdout=subprocess.PIPE, check=True).stdout)
print(f'--json on a file nested 100,000 deep: {t*1000:.1f} ms, {size/1e6:.1f} MB of output, '
      f'{peak_mb([dump, "--json", deep_path]):.1f} MB peak')
