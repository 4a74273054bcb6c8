#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# Writes samples/iso/: small files made by ffmpeg in the layouts that the
# standard rules must read (fragmented, DASH, Smooth, QuickTime, 3GP, M4A with
# iTunes metadata), and the boxes of hint, subtitle, timecode and chapter
# tracks, more codecs, HEIF and AVIF (heif-enc from libheif-examples).
# Usage: samples/make_iso_samples.sh [output directory]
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
# The boxes of hint, subtitle, timecode and chapter tracks, QuickTime's
# metadata keys, more codecs' configurations, and HEIF and AVIF pictures.
src "${x264[@]}" -c:a aac -b:a 16k -ac 1 -movflags rtphint "$out/hint.mp4"
printf '1\n00:00:00,000 --> 00:00:00,800\nTessery\n' >"$out/sub.srt"
for sub in mov_text:mov_text.mp4 ttml:ttml.mp4; do
    ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=5 -i "$out/sub.srt" -t 1 \
        -map 0 -map 1 -map_metadata -1 -fflags +bitexact -flags:v +bitexact "${x264[@]}" -c:s "${sub%%:*}" \
        "$out/${sub#*:}"
done
rm -f "$out/sub.srt"
src "${x264[@]}" -c:a aac -b:a 16k -ac 1 -timecode 01:02:03:04 "$out/timecode.mov"
printf ';FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=500\ntitle=One\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=500\nEND=1000\ntitle=Two\n' \
    >"$out/chapters.txt"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:sample_rate=8000 -i "$out/chapters.txt" -t 1 \
    -map 0 -map_chapters 1 -fflags +bitexact -flags:a +bitexact -c:a aac -b:a 16k -ac 1 "$out/chapters.m4a"
rm -f "$out/chapters.txt"
src "${x264[@]}" -c:a aac -b:a 16k -ac 1 -metadata title=Tessery -metadata artist=Quillmap -movflags use_metadata_tags \
    "$out/keys.mov"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=5 -f lavfi -i sine=frequency=440:sample_rate=48000 \
    -t 1 -map 0 -map 1 -map 1 -map 1 -map 1 -map_metadata -1 -fflags +bitexact -c:v libvpx-vp9 -deadline realtime \
    -b:v 30k -c:a:0 libopus -b:a:0 16k -c:a:1 ac3 -b:a:1 64k -c:a:2 eac3 -b:a:2 64k -c:a:3 flac -ac 1 \
    -strict -2 "$out/codecs.mp4"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=1 -frames:v 1 -c:v libaom-av1 \
    -cpu-used 8 -still-picture 1 "$out/still.avif"
ffmpeg -hide_banner -loglevel error -y -f lavfi \
    -i "testsrc=size=64x48:rate=1,format=rgba,geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='X*4'" -frames:v 1 "$out/alpha.png"
heif-enc -q 30 -t 16 "$out/alpha.png" -o "$out/alpha_thumb.heic" >/dev/null
rm -f "$out/alpha.png"
ls -l "$out"
