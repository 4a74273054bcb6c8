#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# Writes the films of samples/index/, for the sample index's tests, with
# Debian's ffmpeg 5.1 (libx264, AAC): 3 s of 64x48 video at 25 fps with
# B-frames (so ctts and an edit list) and 16 kHz mono audio, interleaved in
# several chunks a track; and the same fragmented four ways: with each
# tfhd's base_data_offset, with default-base-is-moof, with neither (the
# moof-relative default), and with the first fragment's samples in the moov.
# Then the ffprobe packets of every film of samples/ as references
# (tests/boxmodel/sample_reference/), so that the tests need no ffmpeg.
# Usage: samples/make_index_samples.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$here/index
ref=$here/../tests/boxmodel/sample_reference
mkdir -p "$out" "$ref"

src=(-f lavfi -i testsrc=size=64x48:rate=25:duration=3 -f lavfi -i sine=frequency=440:sample_rate=16000:duration=3)
codec=(-threads 1 -c:v libx264 -preset veryfast -bf 2 -b:v 40k -c:a aac -b:a 16k -ac 1 -fflags +bitexact)
film() {   # NAME GOP MOVFLAGS
    ffmpeg -v error -y "${src[@]}" "${codec[@]}" -g "$2" ${3:+-movflags "$3"} "$out/$1"
}
film bframes.mp4 25
film negcts.mp4 25 negative_cts_offsets
film frag_offset.mp4 12 frag_keyframe+empty_moov
film frag_moof.mp4 12 frag_keyframe+empty_moov+default_base_moof
film frag_implicit.mp4 12 frag_keyframe+empty_moov+omit_tfhd_offset
film frag_moov.mp4 12 frag_keyframe

# The packets as the demuxer reads them before edit lists: each stream's
# track_ID and kind, then each packet of each stream.
for f in "$here"/*.mp4 "$here"/*.mov "$here"/*.3gp "$here"/*.m4a "$here"/iso/* "$out"/*; do
    name=$(realpath --relative-to="$here" "$f" | tr / _)
    {
        ffprobe -v quiet -show_entries stream=index,id,codec_type -of compact=p=1 "$f" || true
        ffprobe -v quiet -ignore_editlist 1 -show_entries packet=stream_index,pts,dts,size,pos,flags \
            -of compact=p=1 "$f" || true
    } >"$ref/$name.ffprobe"
done
