#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Times whole processes side by side in one run: tessery-dump --check
against tessery-dump --tsv on the same file, on a 10-minute fragmented ffmpeg
film (made once with ffmpeg) and on a progressive film of 1,000,000 video
samples in one track (made here, laid out as ffmpeg lays one out: stts,
stss, ctts, stsc, stsz and stco, the samples' bytes in an mdat). Reports the
median wall time of each and their ratio; the checks must find no error on
either film. The target: --check under 2x --tsv.

Usage: bench/check_ratio.py [BUILD_DIR] [--runs N]
"""
import os, struct, subprocess, sys, tempfile, time

build = next((a for a in sys.argv[1:] if not a.startswith('--') and not a.isdigit()), 'build')
runs = int(sys.argv[sys.argv.index('--runs') + 1]) if '--runs' in sys.argv else 15
dump = os.path.join(build, 'tools/dump/tessery-dump')
tmp = tempfile.gettempdir()


def box(t, payload=b''):
    return struct.pack('>I', 8 + len(payload)) + t + payload


def full(t, payload, version=0, flags=0):
    return box(t, struct.pack('>I', (version << 24) | flags) + payload)


def progressive(path, n=1000000, per_chunk=10, gop=50):
    """One video track of n samples of 8 to 39 bytes, moov first."""
    sizes = [8 + (i * 7) % 32 for i in range(n)]
    chunks = n // per_chunk
    stsd = full(b'stsd', struct.pack('>I', 1) +
                box(b'avc1', bytes(6) + struct.pack('>H', 1) + bytes(16) + struct.pack('>HH', 64, 64) +
                    struct.pack('>II', 0x480000, 0x480000) + bytes(4) + struct.pack('>H', 1) + bytes(32) +
                    struct.pack('>hh', 24, -1)))
    stts = full(b'stts', struct.pack('>III', 1, n, 512))
    stss = full(b'stss', struct.pack('>I', n // gop) + b''.join(struct.pack('>I', 1 + k * gop) for k in range(n // gop)))
    ctts = full(b'ctts', struct.pack('>I', n) + struct.pack('>II', 1, 1024) * n)
    stsc = full(b'stsc', struct.pack('>IIII', 1, 1, per_chunk, 1))
    stsz = full(b'stsz', struct.pack('>II', 0, n) + b''.join(struct.pack('>I', s) for s in sizes))

    def moov(first_data):
        offsets, at = [], first_data
        for c in range(chunks):
            offsets.append(at)
            at += sum(sizes[c * per_chunk:(c + 1) * per_chunk])
        stco = full(b'stco', struct.pack('>I', chunks) + b''.join(struct.pack('>I', o) for o in offsets))
        stbl = box(b'stbl', stsd + stts + stss + ctts + stsc + stsz + stco)
        minf = box(b'minf', full(b'vmhd', bytes(8), flags=1) +
                   box(b'dinf', full(b'dref', struct.pack('>I', 1) + full(b'url ', b'', flags=1))) + stbl)
        mdhd = full(b'mdhd', struct.pack('>IIII', 0, 0, 12800, n * 512) + struct.pack('>HH', 0x55c4, 0))
        hdlr = full(b'hdlr', struct.pack('>I', 0) + b'vide' + bytes(12) + b'VideoHandler\0')
        tkhd = full(b'tkhd', struct.pack('>IIIII', 0, 0, 1, 0, n * 512 // 12800 * 1000) + bytes(8) +
                    struct.pack('>hhhH', 0, 0, 0, 0) + struct.pack('>9I', 0x10000, 0, 0, 0, 0x10000, 0, 0, 0,
                                                                 0x40000000) + struct.pack('>II', 64 << 16, 64 << 16),
                    flags=3)
        mvhd = full(b'mvhd', struct.pack('>IIII', 0, 0, 1000, n * 512 // 12800 * 1000) +
                    struct.pack('>IH', 0x10000, 0x100) + bytes(10) +
                    struct.pack('>9I', 0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000) + bytes(24) +
                    struct.pack('>I', 2))
        return box(b'moov', mvhd + box(b'trak', tkhd + box(b'mdia', mdhd + hdlr + minf)))

    ftyp = box(b'ftyp', b'isom' + struct.pack('>I', 512) + b'isomiso2avc1mp41')
    size = len(moov(0))
    head = ftyp + moov(len(ftyp) + size + 8)
    with open(path, 'wb') as f:
        f.write(head)
        f.write(struct.pack('>I', 8 + sum(sizes)) + b'mdat')
        f.write(bytes(sum(sizes)))


def fragmented(path):
    subprocess.run(['ffmpeg', '-hide_banner', '-loglevel', 'error', '-y', '-f', 'lavfi', '-i',
                    'testsrc=size=640x360:rate=25', '-f', 'lavfi', '-i', 'sine=frequency=440:sample_rate=44100',
                    '-t', '600', '-c:v', 'libx264', '-preset', 'ultrafast', '-b:v', '1200k', '-g', '50',
                    '-c:a', 'aac', '-b:a', '64k', '-movflags', 'frag_keyframe+empty_moov+default_base_moof',
                    path], check=True)


def film(name, maker):
    path = os.path.join(tmp, 'tessery-bench-' + name)
    if not os.path.exists(path):
        maker(path + '.part')
        os.replace(path + '.part', path)
    return path


def run_once(cmd):
    start = time.perf_counter()
    r = subprocess.run(cmd, stdout=subprocess.DEVNULL)
    if r.returncode not in (0, 3):
        sys.exit('failed: ' + ' '.join(cmd))
    return time.perf_counter() - start


def median(values):
    v = sorted(values)
    return v[len(v) // 2]


def compare(name, path):
    r = subprocess.run([dump, '--check', path], stdout=subprocess.PIPE)
    errors = [l for l in r.stdout.decode().splitlines()[1:] if l.startswith('error')]
    if r.returncode != 0 or errors:
        sys.exit(f'--check found errors in the {name}: ' + '\n'.join(errors[:5]))
    check, tsv = [], []
    for _ in range(runs):   # interleaved, so both see the same machine
        check.append(run_once([dump, '--check', path]))
        tsv.append(run_once([dump, '--tsv', path]))
    ratio = median(check) / median(tsv)
    print(f'{name:40} --check {median(check)*1000:8.1f} ms   --tsv {median(tsv)*1000:8.1f} ms   ratio {ratio:5.2f}'
          f'{"" if ratio < 2 else "   OVER 2x"}')
    return ratio


films = [('1,000,000-sample progressive film', film('progressive-1m.mp4', progressive))]
try:
    films.insert(0, ('10-minute fragmented ffmpeg film', film('fragmented-10min.mp4', fragmented)))
except (OSError, subprocess.CalledProcessError):
    print('(no ffmpeg: the fragmented film is left out)')
print(f'median of {runs} runs each, interleaved')
ratios = [compare(name, path) for name, path in films]
sys.exit(0 if all(r < 2 for r in ratios) else 1)
