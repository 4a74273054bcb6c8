#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# Writes samples/iso/: small files made by ffmpeg in the layouts that the
# standard rules must read (fragmented, DASH, Smooth, QuickTime, 3GP, M4A with
# iTunes metadata). Usage: samples/make_iso_samples.sh [output directory]
set -euo pipefail
out=${1:-$(cd "$(dirname "$0")" && pwd)/iso}
mkdir -p "$out"
src() {   # 1 s of tiny video with a tone
    ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=5 \
        -f lavfi -i sine=frequency=440:sample_rate=8000 -t 1 -map_metadata -1 \
        -fflags +bitexact -flags:v +bitexact -flags:a +bitexact "$@"
}
x264=(-c:v libx264 -preset ultrafast -tune zerolatency -g 2 -x264-params bframes=0)
# Fragmented MP4: an empty moov, then moof/mdat pairs and an mfra.
src "${x264[@]}" -c:a aac -b:a 16k -ac 1 -movflags frag_keyframe+empty_moov+default_base_moof "$out/fragmented.mp4"
# DASH: sidx boxes, then fragments.
src "${x264[@]}" -c:a aac -b:a 16k -ac 1 -movflags dash+global_sidx+frag_keyframe -f mp4 "$out/dash.mp4"
# The DASH muxer's single file: its sidx is written over the end of moov, so
# the file is damaged (a real one, as ffmpeg 5.1 makes it).
src "${x264[@]}" -c:a aac -b:a 16k -ac 1 -f dash -single_file 1 -single_file_name dash_overwritten.mp4 \
    "$out/dash.mpd"
rm -f "$out/dash.mpd"
# Smooth Streaming.
src "${x264[@]}" -c:a aac -b:a 16k -ac 1 -movflags isml+frag_keyframe -f ismv "$out/smooth.ismv"
# QuickTime: sound descriptions of version 1 (AAC, with a wave box) and 2 (24-bit PCM).
src "${x264[@]}" -c:a aac -b:a 16k -ac 1 "$out/quicktime_aac.mov"
src "${x264[@]}" -c:a pcm_s24le -ac 1 "$out/quicktime_pcm.mov"
# M4A with iTunes metadata.
ffmpeg -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:sample_rate=8000 -t 1 \
    -fflags +bitexact -flags:a +bitexact -c:a aac -b:a 16k -ac 1 \
    -metadata title="Tessery" -metadata artist="Quillmap" -metadata album="Boxes" "$out/itunes.m4a"
ls -l "$out"
