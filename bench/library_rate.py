#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Files per second over a library of 10,000 small films: one call of
`tessery-dump -j N --iso --jsonl -r DIR`, against ffprobe doing the same
(`-show_format -show_streams` as JSON, a process a file, N at a time through
xargs -P N), and `tessery-dump` a process a file the same way, whole processes
side by side in one run. The films are copies of the samples (made once in
/tmp). ffmpeg is installed for this when ffprobe is missing. Not part of
`make test`.

Usage: bench/library_rate.py [BUILD_DIR] [--jobs N] [--runs N] [--files N]
"""
import os, shutil, subprocess, sys, tempfile, time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
args = sys.argv[1:]


def option(name, default):
    return args[args.index(name) + 1] if name in args else default


build = next((a for i, a in enumerate(args)
              if not a.startswith('--') and (i == 0 or args[i - 1] not in ('--jobs', '--runs', '--files'))), 'build')
build = build if os.path.isabs(build) else os.path.join(TOP, build)
dump = os.path.join(build, 'tools/dump/tessery-dump')
jobs = int(option('--jobs', str(min(os.cpu_count() or 1, 8))))
runs = int(option('--runs', '3'))
count = int(option('--files', '10000'))


def ensure_ffprobe():
    if shutil.which('ffprobe'):
        return
    sudo = [] if os.geteuid() == 0 else ['sudo', '-n']
    print('(installing ffmpeg for the benchmark)')
    env = dict(os.environ, DEBIAN_FRONTEND='noninteractive')
    subprocess.run(sudo + ['apt-get', 'install', '-y', '-q', 'ffmpeg'], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def library():
    """count copies of the sample films, a hundred to a folder."""
    folder = os.path.join(tempfile.gettempdir(), 'tessery-bench-library-%d' % count)
    if os.path.isdir(folder):
        return folder
    films = []
    for sub in ('samples', 'samples/iso'):
        d = os.path.join(TOP, sub)
        films += [os.path.join(d, n) for n in sorted(os.listdir(d))
                  if n.endswith(('.mp4', '.mov', '.3gp', '.m4a', '.ismv'))]
    part = folder + '.part'
    shutil.rmtree(part, ignore_errors=True)
    for i in range(count):
        d = os.path.join(part, '%03d' % (i // 100))
        os.makedirs(d, exist_ok=True)
        src = films[i % len(films)]
        shutil.copyfile(src, os.path.join(d, '%05d%s' % (i, os.path.splitext(src)[1])))
    os.replace(part, folder)
    return folder


def timed(shell):
    start = time.perf_counter()
    r = subprocess.run(shell, shell=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    if r.returncode not in (0, 123):   # xargs says 123 when a call failed
        sys.exit('%s: exit status %d\n%s' % (shell, r.returncode, r.stderr.decode()[-2000:]))
    return seconds


def main():
    if not os.access(dump, os.X_OK):
        sys.exit(dump + ': not built')
    ensure_ffprobe()
    folder = library()
    each = 'find %s -type f -print0 | xargs -0 -P %d -n 1 ' % (folder, jobs)
    commands = [
        ('tessery-dump -j %d --iso --jsonl -r' % jobs, '%s -j %d --iso --jsonl -r %s' % (dump, jobs, folder)),
        ('tessery-dump --iso --jsonl, a process a file', each + dump + ' --iso --jsonl'),
        ('ffprobe -show_format -show_streams, a process a file',
         each + 'ffprobe -v error -show_format -show_streams -of json'),
    ]
    lines = subprocess.run([dump, '--iso', '--jsonl', '-r', folder], stdout=subprocess.PIPE, check=True).stdout
    if lines.count(b'\n') != count:
        sys.exit('not a line for each file')
    times = {name: [] for name, _ in commands}
    for _ in range(runs):   # interleaved, so all see the same machine
        for name, shell in commands:
            times[name].append(timed(shell))
    print(f'{count} files of {sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(folder) for f in fs) / count / 1024:.1f} KB '
          f'on average, {jobs} at a time; median of {runs} runs')
    base = sorted(times[commands[-1][0]])[runs // 2]
    for name, _ in commands:
        t = sorted(times[name])[runs // 2]
        print(f'{name:52} {t:7.2f} s  {count / t:9.0f} files/s  {base / t:6.1f} x ffprobe')
    return 0


if __name__ == '__main__':
    sys.exit(main())
