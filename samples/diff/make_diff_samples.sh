#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# Writes samples/diff/: pairs of films for comparing files, made from one 2 s
# encode by ffmpeg (Debian's ffmpeg 5.1, libx264):
#   film.mp4            the encode, moov after mdat, a free box before mdat
#   film_timescale.mp4  the same bytes, mvhd's timescale 1000 made 600
#   film_renamed.mp4    the same bytes, the free box renamed skip
#   film_faststart.mp4  film.mp4 remuxed with moov first
#   film_crf20.mp4      the same source encoded at another quality
# Usage: samples/diff/make_diff_samples.sh [output directory]
set -euo pipefail
out=${1:-$(cd "$(dirname "$0")" && pwd)}
mkdir -p "$out"
enc() {   # CRF OUT
    ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=128x96:rate=10 \
        -f lavfi -i sine=frequency=440:sample_rate=8000 -t 2 -map_metadata -1 \
        -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
        -c:v libx264 -pix_fmt yuv420p -preset veryfast -crf "$1" -g 10 -c:a aac -b:a 12k -ac 1 "$2"
}
enc 30 "$out/film.mp4"
enc 20 "$out/film_crf20.mp4"
ffmpeg -hide_banner -loglevel error -y -i "$out/film.mp4" -map 0 -c copy -map_metadata -1 \
    -fflags +bitexact -movflags +faststart "$out/film_faststart.mp4"
# patch IN OUT TYPE FIELD_OFFSET HEX: the bytes HEX at FIELD_OFFSET from the
# start of the first box of TYPE (its size field).
patch() {
    python3 - "$@" <<'PY'
import sys
src, dst, box, at, hexbytes = sys.argv[1:]
data = bytearray(open(src, "rb").read())
start = data.index(box.encode()) - 4
new = bytes.fromhex(hexbytes)
data[start + int(at):start + int(at) + len(new)] = new
open(dst, "wb").write(data)
PY
}
patch "$out/film.mp4" "$out/film_timescale.mp4" mvhd 20 00000258
patch "$out/film.mp4" "$out/film_renamed.mp4" free 4 "$(printf skip | xxd -p)"
