#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Times whole processes side by side in one run: `tessery-dump --tsv` against
floor, a minimal program that writes the same TSV bytes (the viewer's own
rules), compiled here from ../shared/bench/floor.cpp beside the project. It is
never copied into the repository.

Files: 1,000,000 boxes in one container, a 10-minute fragmented film (made
once with ffmpeg, installed for this when it is missing, or else by a
generator of ours with the same shape) and an empty file. For each: the
outputs must be byte-identical, then the median wall time of interleaved runs
of both, their ratio (target: at most 1.5) and their peak memory. Then the
peak memory of `--tsv` on 10,000,000 boxes (target: under 16 MB), and --json
on a file nested 100,000 deep. Exit status 1 when a target is missed.

Usage: bench/dump_ratio.py [BUILD_DIR] [--runs N] [--floor FLOOR.cpp] [--no-install]
"""
import os, random, shutil, struct, subprocess, sys, tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
args = sys.argv[1:]


def option(name, default):
    return args[args.index(name) + 1] if name in args else default


build = next((a for i, a in enumerate(args)
              if not a.startswith('--') and (i == 0 or args[i - 1] not in ('--runs', '--floor'))), 'build')
build = build if os.path.isabs(build) else os.path.join(TOP, build)
runs = int(option('--runs', '15'))
dump = os.path.join(build, 'tools/dump/tessery-dump')
tmp = tempfile.gettempdir()
missed = []
runner = None


def floor_source():
    """../shared/bench/floor.cpp beside the project; from a git worktree, beside
    the main checkout too."""
    given = option('--floor', None)
    if given:
        return given
    tops = [TOP]
    try:
        common = subprocess.run(['git', '-C', TOP, 'rev-parse', '--path-format=absolute', '--git-common-dir'],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout.decode().strip()
        tops.append(os.path.dirname(common))
    except (OSError, subprocess.CalledProcessError):
        pass
    for top in tops:
        path = os.path.join(os.path.dirname(top), 'shared', 'bench', 'floor.cpp')
        if os.path.exists(path):
            return path
    sys.exit('no ../shared/bench/floor.cpp beside the project (give one with --floor)')


def build_floor():
    exe = os.path.join(tmp, 'tessery-bench-floor')
    subprocess.run(['g++', '-std=c++17', '-O2', '-o', exe, floor_source()], check=True)
    return exe


def box(t, payload=b''):
    return struct.pack('>I', 8 + len(payload)) + t + payload


def full(t, version, flags, payload=b''):
    return box(t, bytes([version]) + flags.to_bytes(3, 'big') + payload)


def make(name, data_fn):
    path = os.path.join(tmp, 'tessery-bench-' + name)
    if not os.path.exists(path):
        with open(path + '.part', 'wb') as f:
            f.write(data_fn())
        os.replace(path + '.part', path)
    return path


def flat(n):
    return lambda: box(b'moov', box(b'free') * n) + box(b'free')


def deep():
    n = 100000
    return b''.join(struct.pack('>I', (n - i) * 8) + b'nest' for i in range(n)) + bytes(8)


def ensure_ffmpeg():
    if shutil.which('ffmpeg') or '--no-install' in args:
        return shutil.which('ffmpeg') is not None
    sudo = [] if os.geteuid() == 0 else ['sudo', '-n']
    env = dict(os.environ, DEBIAN_FRONTEND='noninteractive')
    print('(installing ffmpeg for the benchmark)')
    ok = subprocess.run(sudo + ['apt-get', 'install', '-y', '-q', 'ffmpeg'], env=env,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
    return ok and shutil.which('ffmpeg') is not None


def generated_film():
    """Ten minutes at 25 frames and 43 audio frames a second in 2-second
    fragments, as ffmpeg writes them (empty moov, a moof and an mdat per
    fragment, a trun entry per sample), the media bytes random."""
    rnd = random.Random(600)
    def trak(track, handler):
        stbl = box(b'stbl', full(b'stsd', 0, 0, struct.pack('>I', 0)) + full(b'stts', 0, 0, bytes(4)) +
                   full(b'stsc', 0, 0, bytes(4)) + full(b'stsz', 0, 0, bytes(8)) + full(b'stco', 0, 0, bytes(4)))
        return box(b'trak', full(b'tkhd', 0, 3, bytes(8) + struct.pack('>I', track) + bytes(68)) +
                   box(b'mdia', full(b'mdhd', 0, 0, bytes(20)) + full(b'hdlr', 0, 0, bytes(4) + handler + bytes(13)) +
                       box(b'minf', stbl)))
    out = [box(b'ftyp', b'isom' + bytes(4) + b'isomiso2avc1mp41'),
           box(b'moov', full(b'mvhd', 0, 0, bytes(96)) + trak(1, b'vide') + trak(2, b'soun') +
               box(b'mvex', full(b'trex', 0, 0, struct.pack('>I', 1) + bytes(16)) +
                   full(b'trex', 0, 0, struct.pack('>I', 2) + bytes(16))))]
    for n in range(300):
        trafs, sizes = b'', []
        for track, samples, rate in ((1, 50, 6000), (2, 86, 186)):
            entries = [rnd.randint(rate // 2, rate * 3 // 2) for _ in range(samples)]
            sizes += entries
            trun = full(b'trun', 0, 0x201, struct.pack('>Ii', samples, 0) + b''.join(struct.pack('>I', e) for e in entries))
            trafs += box(b'traf', full(b'tfhd', 0, 0x20000, struct.pack('>I', track)) +
                         full(b'tfdt', 1, 0, struct.pack('>Q', n * samples)) + trun)
        out.append(box(b'moof', full(b'mfhd', 0, 0, struct.pack('>I', n + 1)) + trafs))
        out.append(box(b'mdat', rnd.randbytes(sum(sizes))))
    return b''.join(out)


def fragmented():
    path = os.path.join(tmp, 'tessery-bench-fragmented-10min.mp4')
    if os.path.exists(path):
        return path, 'ffmpeg'
    if ensure_ffmpeg():
        subprocess.run(['ffmpeg', '-hide_banner', '-loglevel', 'error', '-y', '-f', 'lavfi', '-i',
                        'testsrc=size=640x360:rate=25', '-f', 'lavfi', '-i', 'sine=frequency=440:sample_rate=44100',
                        '-t', '600', '-c:v', 'libx264', '-preset', 'ultrafast', '-b:v', '1200k', '-g', '50',
                        '-c:a', 'aac', '-b:a', '64k', '-movflags', 'frag_keyframe+empty_moov+default_base_moof',
                        '-f', 'mp4', path + '.part'], check=True)
        os.replace(path + '.part', path)
        return path, 'ffmpeg'
    return make('fragmented-10min-generated.mp4', generated_film), 'our generator'


# Runs a command with its output discarded and tells its wall time and peak
# memory. A child of this (large) process would count this process's pages
# in its peak; the child of this small one counts only its own.
RUNNER = r"""
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open("/dev/null", O_WRONLY);
        dup2(fd, 1);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 1;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%.6f %ld %d\n", seconds, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}
"""


def build_runner():
    exe = os.path.join(tmp, 'tessery-bench-runner')
    src = exe + '.cpp'
    with open(src, 'w') as f:
        f.write(RUNNER)
    subprocess.run(['g++', '-std=c++17', '-O2', '-o', exe, src], check=True)
    return exe


def run_once(cmd):
    """Wall seconds and peak resident kilobytes of one run, output discarded."""
    out = subprocess.run([runner] + cmd, stdout=subprocess.PIPE, check=True).stdout.decode().split()
    if out[2] != '0':
        sys.exit('%s: exit status %s' % (' '.join(cmd), out[2]))
    return float(out[0]), int(out[1])


def median(values):
    v = sorted(values)
    return v[len(v) // 2]


def compare(floor, name, path):
    a = subprocess.run([dump, '--tsv', path], stdout=subprocess.PIPE, check=True).stdout
    b = subprocess.run([floor, path], stdout=subprocess.PIPE, check=True).stdout
    if a != b:
        sys.exit('outputs differ on ' + name)
    ours, theirs = [], []
    for _ in range(runs):   # interleaved, so both see the same machine
        ours.append(run_once([dump, '--tsv', path]))
        theirs.append(run_once([floor, path]))
    t_ours, t_floor = median([t for t, _ in ours]), median([t for t, _ in theirs])
    ratio = t_ours / t_floor
    if ratio > 1.5:
        missed.append('%s: ratio %.2f' % (name, ratio))
    print(f'{name:40} tessery-dump {t_ours*1000:7.1f} ms {max(m for _, m in ours)/1024:6.1f} MB   '
          f'floor {t_floor*1000:7.1f} ms {max(m for _, m in theirs)/1024:6.1f} MB   ratio {ratio:5.2f}'
          f'{"" if ratio <= 1.5 else "   (target 1.5 missed)"}')


def main():
    if not os.access(dump, os.X_OK):
        sys.exit(dump + ': not built')
    global runner
    runner = build_runner()
    floor = build_floor()
    film, maker = fragmented()
    files = [('1,000,000 boxes in one container', make('flat-1m.mp4', flat(1000000))),
             ('10-minute fragmented film (%s)' % maker, film),
             ('empty file', make('empty.mp4', lambda: b''))]
    print(f'{os.path.basename(floor_source())}; median of {runs} runs each, interleaved; peak memory the largest')
    for name, path in files:
        compare(floor, name, path)

    big = make('flat-10m.mp4', flat(10000000))
    _, kb = run_once([dump, '--tsv', big])
    print(f'--tsv on 10,000,000 boxes: peak memory {kb/1024:.1f} MB (target: under 16 MB)')
    if kb >= 16 * 1024:
        missed.append('10,000,000 boxes: %.1f MB' % (kb / 1024))

    deep_path = make('deep-100k.mp4', deep)
    t, kb = run_once([dump, '--json', deep_path])
    size = len(subprocess.run([dump, '--json', deep_path], stdout=subprocess.PIPE, check=True).stdout)
    print(f'--json on a file nested 100,000 deep: {t*1000:.1f} ms, {size/1e6:.1f} MB of output, {kb/1024:.1f} MB peak')
    if missed:
        print('missed: ' + '; '.join(missed))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
