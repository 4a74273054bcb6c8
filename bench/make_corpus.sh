#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# Writes a corpus of small films of every common kind into a folder (default
# /tmp/tessery-corpus), for bench/coverage_count.py: codecs in MP4, MOV, 3GP
# and their kin, fragmented and DASH layouts, subtitles, timecode, chapters,
# hint tracks, encryption, metadata of all sorts, AVIF and HEIF pictures.
# Needs ffmpeg, and heif-enc (libheif-examples) for HEIF. A film that the
# local ffmpeg cannot make is left out and named at the end.
# Usage: bench/make_corpus.sh [output folder]
set -uo pipefail
out=${1:-/tmp/tessery-corpus}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=()

ff() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }
# film NAME ARGS...: 1 s of a tiny picture and a tone, encoded by ARGS into $out/NAME.
film() {
    local name=$1; shift
    ff -f lavfi -i testsrc=size=64x48:rate=5 -f lavfi -i sine=frequency=440:sample_rate=16000 -t 1 \
        -fflags +bitexact -map_metadata -1 "$@" "$out/$name" 2>"$tmp/err" || { failed+=("$name"); rm -f "$out/$name"; }
}
# video NAME ARGS...: the picture alone.
video() {
    local name=$1; shift
    ff -f lavfi -i testsrc=size=64x48:rate=5 -t 1 -fflags +bitexact -map_metadata -1 "$@" "$out/$name" \
        2>"$tmp/err" || { failed+=("$name"); rm -f "$out/$name"; }
}
# audio NAME ARGS...: the tone alone.
audio() {
    local name=$1; shift
    ff -f lavfi -i sine=frequency=440:sample_rate=${RATE:-16000} -t 1 -fflags +bitexact -map_metadata -1 "$@" \
        "$out/$name" 2>"$tmp/err" || { failed+=("$name"); rm -f "$out/$name"; }
}

x264=(-c:v libx264 -preset ultrafast -g 3)
aac=(-c:a aac -b:a 16k -ac 1)

# Video codecs in MP4 and MOV.
for ext in mp4 mov; do
    film h264_aac.$ext "${x264[@]}" "${aac[@]}"
    film h264_bframes_aac.$ext -c:v libx264 -preset fast -g 5 -bf 2 "${aac[@]}"
    video hevc_hev1.$ext -c:v libx265 -preset ultrafast -x265-params log-level=none
    video hevc_hvc1.$ext -c:v libx265 -preset ultrafast -x265-params log-level=none -tag:v hvc1
    video mpeg4.$ext -c:v mpeg4
    video mjpeg.$ext -c:v mjpeg
    video mpeg2.$ext -c:v mpeg2video
    video png.$ext -c:v png
    video h264_colour.$ext "${x264[@]}" -color_primaries bt709 -color_trc bt709 -colorspace bt709
done
video av1_aom.mp4 -c:v libaom-av1 -cpu-used 8 -b:v 50k
video vp9.mp4 -c:v libvpx-vp9 -deadline realtime -b:v 50k
video av1_svt.mp4 -vf scale=64:64 -c:v libsvtav1 -preset 12
video av1_rav1e.mp4 -c:v librav1e -speed 10
video jpeg2000.mov -c:v jpeg2000
video jpeg2000.mp4 -c:v libopenjpeg
for p in 0 1 2 3 4; do video prores_$p.mov -c:v prores_ks -profile:v $p; done
video qtrle.mov -c:v qtrle
video raw_rgb.mov -c:v rawvideo -pix_fmt rgb24
video raw_yuv.mov -c:v rawvideo -pix_fmt uyvy422
video dnxhd.mov -vf scale=1280:720,fps=25 -c:v dnxhd -b:v 90M -pix_fmt yuv422p
video h263.mov -vf scale=128:96 -c:v h263
video h264_rotated.mp4 "${x264[@]}" -metadata:s:v rotate=90
video h264_pasp.mp4 "${x264[@]}" -aspect 16:9
video hevc_10bit.mp4 -c:v libx265 -preset ultrafast -x265-params log-level=none -pix_fmt yuv420p10le -tag:v hvc1

# Audio codecs.
for ext in mp4 mov m4a; do
    audio aac_lc.$ext -c:a aac -b:a 16k
    audio alac.$ext -c:a alac
done
audio aac_main.mp4 -c:a aac -profile:a aac_main -b:a 16k
audio aac_stereo.mp4 -c:a aac -ac 2 -b:a 32k
audio aac_51.mp4 -c:a aac -ac 6 -b:a 64k
RATE=48000 audio opus.mp4 -c:a libopus -b:a 16k
audio flac.mp4 -c:a flac -strict -2
for ext in mp4 mov; do
    audio mp3.$ext -c:a libmp3lame -b:a 32k
    RATE=48000 audio ac3.$ext -c:a ac3 -b:a 64k
    RATE=48000 audio eac3.$ext -c:a eac3 -b:a 64k
    audio mp2.$ext -c:a mp2 -b:a 32k
done
RATE=48000 audio vorbis.mp4 -c:a libvorbis -strict -2
RATE=48000 audio dts.mp4 -c:a dca -strict -2 -ac 2
RATE=48000 audio truehd.mp4 -c:a truehd -strict -2
RATE=48000 audio ac3_stereo.mov -c:a ac3 -ac 2 -b:a 96k
for pcm in s16le s16be s24le s24be s32le s32be f32le f32be f64le f64be alaw mulaw u8 s8; do
    audio pcm_$pcm.mov -c:a pcm_$pcm
done
audio pcm_s16le_stereo.mov -c:a pcm_s16le -ac 2
audio pcm_s24le_51.mov -c:a pcm_s24le -ac 6
audio ima4.mov -c:a adpcm_ima_qt
audio gsm.mov -c:a libgsm -ar 8000

# 3GP, 3G2 and their kin.
film h263_aac.3gp -vf scale=176:144 -c:v h263 "${aac[@]}"
film mpeg4_aac.3gp -c:v mpeg4 "${aac[@]}"
film h264_aac.3gp "${x264[@]}" "${aac[@]}"
film h264_aac.3g2 "${x264[@]}" "${aac[@]}"
film mpeg4_aac.3g2 -c:v mpeg4 "${aac[@]}"
film h264_aac.m4v -f ipod "${x264[@]}" "${aac[@]}"
film h264_aac.f4v "${x264[@]}" "${aac[@]}"
film h264_aac_psp.mp4 -f psp "${x264[@]}" "${aac[@]}"
film h264_aac.ismv "${x264[@]}" "${aac[@]}"
audio aac.m4b -f ipod -c:a aac -b:a 16k

# Layouts: fragments, DASH, CMAF, streaming flags.
film frag_keyframe.mp4 "${x264[@]}" "${aac[@]}" -movflags frag_keyframe+empty_moov
film frag_default_base_moof.mp4 "${x264[@]}" "${aac[@]}" -movflags frag_keyframe+empty_moov+default_base_moof
film frag_separate_moof.mp4 "${x264[@]}" "${aac[@]}" -movflags frag_keyframe+empty_moov+separate_moof
film frag_every_frame.mp4 "${x264[@]}" "${aac[@]}" -movflags frag_every_frame+empty_moov
film frag_skip_trailer.mp4 "${x264[@]}" "${aac[@]}" -movflags frag_keyframe+empty_moov+skip_trailer
film frag_omit_tfhd.mp4 "${x264[@]}" "${aac[@]}" -movflags frag_keyframe+empty_moov+omit_tfhd_offset
film frag_bframes.mp4 -c:v libx264 -preset fast -g 5 -bf 2 "${aac[@]}" -movflags frag_keyframe+empty_moov+negative_cts_offsets
film frag_prft.mp4 "${x264[@]}" "${aac[@]}" -movflags frag_keyframe+empty_moov -write_prft pts
film frag_hevc.mp4 -c:v libx265 -preset ultrafast -x265-params log-level=none "${aac[@]}" -movflags frag_keyframe+empty_moov
film frag_av1.mp4 -c:v libaom-av1 -cpu-used 8 -b:v 50k "${aac[@]}" -movflags frag_keyframe+empty_moov
film frag_opus.mp4 "${x264[@]}" -c:a libopus -b:a 16k -movflags frag_keyframe+empty_moov
film frag_mov.mov "${x264[@]}" "${aac[@]}" -movflags frag_keyframe+empty_moov
film dash.mp4 "${x264[@]}" "${aac[@]}" -movflags dash+frag_keyframe+global_sidx
film dash_sidx.mp4 "${x264[@]}" "${aac[@]}" -movflags dash+frag_keyframe
film cmaf.mp4 "${x264[@]}" "${aac[@]}" -movflags cmaf+frag_keyframe
film faststart.mp4 "${x264[@]}" "${aac[@]}" -movflags faststart
film h264_aac_edit.mp4 "${x264[@]}" "${aac[@]}" -ss 0.3 -use_editlist 1
film no_editlist.mp4 "${x264[@]}" "${aac[@]}" -use_editlist 0
film smooth_frag.ismv "${x264[@]}" "${aac[@]}" -movflags isml+frag_keyframe
( cd "$tmp" && ff -f lavfi -i testsrc=size=64x48:rate=5 -t 2 "${x264[@]}" -f dash -seg_duration 1 \
    -init_seg_name 'init.m4s' -media_seg_name 'seg-$Number$.m4s' dash.mpd 2>/dev/null &&
    cp init.m4s "$out/dash_init.mp4" && cp seg-1.m4s "$out/dash_segment.m4s" ) || failed+=(dash_segments)
( cd "$tmp" && ff -f lavfi -i testsrc=size=64x48:rate=5 -t 1 "${x264[@]}" -f dash -single_file 1 \
    -single_file_name dash_single.mp4 single.mpd 2>/dev/null && cp dash_single.mp4 "$out/" ) || failed+=(dash_single)
( cd "$tmp" && ff -f lavfi -i testsrc=size=64x48:rate=5 -t 2 "${x264[@]}" -f hls -hls_segment_type fmp4 \
    -hls_time 1 -hls_fmp4_init_filename hls_init.mp4 hls.m3u8 2>/dev/null && cp hls_init.mp4 "$out/" &&
    cp "$(ls hls*.m4s | head -1)" "$out/hls_segment.m4s" ) || failed+=(hls)

# Subtitles and text.
cat >"$tmp/sub.srt" <<'SRT'
1
00:00:00,000 --> 00:00:00,500
Tessery

2
00:00:00,500 --> 00:00:01,000
Quillmap
SRT
sub() {
    local name=$1; shift
    ff -f lavfi -i testsrc=size=64x48:rate=5 -i "$tmp/sub.srt" -t 1 -fflags +bitexact -map 0 -map 1 "$@" "$out/$name" \
        2>"$tmp/err" || { failed+=("$name"); rm -f "$out/$name"; }
}
sub mov_text.mp4 "${x264[@]}" -c:s mov_text
sub mov_text.mov "${x264[@]}" -c:s mov_text
sub mov_text.3gp "${x264[@]}" -c:s mov_text
sub mov_text_lang.mp4 "${x264[@]}" -c:s mov_text -metadata:s:s language=fra
sub ttml.mp4 "${x264[@]}" -c:s ttml
sub mov_text_frag.mp4 "${x264[@]}" -c:s mov_text -movflags frag_keyframe+empty_moov

# Timecode, chapters, hint tracks.
film timecode.mov "${x264[@]}" "${aac[@]}" -timecode 01:02:03:04
film timecode_drop.mov "${x264[@]}" "${aac[@]}" -r 30000/1001 -timecode 01:02:03\;04
film timecode.mp4 "${x264[@]}" "${aac[@]}" -timecode 10:00:00:00
cat >"$tmp/chapters.txt" <<'CHAP'
;FFMETADATA1
title=Chapters
[CHAPTER]
TIMEBASE=1/1000
START=0
END=500
title=One
[CHAPTER]
TIMEBASE=1/1000
START=500
END=1000
title=Two
CHAP
chap() {
    local name=$1; shift
    ff -f lavfi -i testsrc=size=64x48:rate=5 -f lavfi -i sine=frequency=440:sample_rate=16000 -i "$tmp/chapters.txt" \
        -t 1 -fflags +bitexact -map 0 -map 1 -map_metadata 2 -map_chapters 2 "$@" "$out/$name" \
        2>"$tmp/err" || { failed+=("$name"); rm -f "$out/$name"; }
}
chap chapters.mp4 "${x264[@]}" "${aac[@]}"
chap chapters.mov "${x264[@]}" "${aac[@]}"
chap chapters.m4a -vn "${aac[@]}"
chap chapters_nochpl.mp4 "${x264[@]}" "${aac[@]}" -movflags disable_chpl
film hint.mp4 "${x264[@]}" "${aac[@]}" -movflags rtphint
film hint.mov "${x264[@]}" "${aac[@]}" -movflags rtphint
film hint_mpeg4.mp4 -c:v mpeg4 "${aac[@]}" -movflags rtphint
film hint_h263.3gp -vf scale=176:144 -c:v h263 "${aac[@]}" -movflags rtphint

# Metadata.
tags=(-metadata title=Tessery -metadata artist=Quillmap -metadata album=Boxes -metadata genre=Test
      -metadata track=3/9 -metadata disc=1/2 -metadata date=2024 -metadata comment=corpus
      -metadata composer=Someone -metadata copyright=none -metadata description=films)
audio tags.m4a -c:a aac -b:a 16k "${tags[@]}"
film tags.mp4 "${x264[@]}" "${aac[@]}" "${tags[@]}"
film tags.mov "${x264[@]}" "${aac[@]}" "${tags[@]}"
film tags.3gp "${x264[@]}" "${aac[@]}" "${tags[@]}"
film tags_mdta.mov "${x264[@]}" "${aac[@]}" "${tags[@]}" -movflags use_metadata_tags
film tags_mdta.mp4 "${x264[@]}" "${aac[@]}" "${tags[@]}" -movflags use_metadata_tags
film location.mov "${x264[@]}" "${aac[@]}" -metadata location=+48.8583+002.2945/
film location.mp4 "${x264[@]}" "${aac[@]}" -metadata location=+48.8583+002.2945/
ff -f lavfi -i testsrc=size=64x48:rate=1 -frames:v 1 "$tmp/cover.png" 2>/dev/null
ff -f lavfi -i testsrc=size=64x48:rate=1 -frames:v 1 "$tmp/cover.jpg" 2>/dev/null
for c in png jpg; do
    ff -f lavfi -i sine=frequency=440:sample_rate=16000 -i "$tmp/cover.$c" -t 1 -map 0 -map 1 -c:a aac -b:a 16k \
        -c:v copy -disposition:v attached_pic -metadata title=Cover "$out/cover_$c.m4a" 2>/dev/null ||
        failed+=(cover_$c.m4a)
done

# Several tracks, languages (QuickTime writes Macintosh codes), groups.
multi() {
    local name=$1; shift
    ff -f lavfi -i testsrc=size=64x48:rate=5 -f lavfi -i sine=frequency=440:sample_rate=16000 \
        -f lavfi -i sine=frequency=660:sample_rate=16000 -t 1 -fflags +bitexact -map 0 -map 1 -map 2 "$@" \
        "$out/$name" 2>"$tmp/err" || { failed+=("$name"); rm -f "$out/$name"; }
}
for ext in mp4 mov; do
    multi languages.$ext "${x264[@]}" "${aac[@]}" -metadata:s:a:0 language=eng -metadata:s:a:1 language=fra
    multi languages_more.$ext "${x264[@]}" "${aac[@]}" -metadata:s:a:0 language=deu -metadata:s:a:1 language=jpn
    multi languages_und.$ext "${x264[@]}" "${aac[@]}" -metadata:s:a:0 language=und -metadata:s:a:1 language=zho
done
multi two_audio_frag.mp4 "${x264[@]}" "${aac[@]}" -movflags frag_keyframe+empty_moov
multi disposition.mp4 "${x264[@]}" "${aac[@]}" -disposition:a:1 0

# Encryption (Common Encryption by ffmpeg's own muxer).
key=(-encryption_scheme cenc-aes-ctr -encryption_key 00112233445566778899aabbccddeeff
     -encryption_kid 000102030405060708090a0b0c0d0e0f)
film cenc.mp4 "${x264[@]}" "${aac[@]}" "${key[@]}"
film cenc_frag.mp4 "${x264[@]}" "${aac[@]}" "${key[@]}" -movflags frag_keyframe+empty_moov
film cenc_hevc.mp4 -c:v libx265 -preset ultrafast -x265-params log-level=none "${aac[@]}" "${key[@]}"
film cenc.ismv "${x264[@]}" "${aac[@]}" "${key[@]}"

# AVIF by ffmpeg: a still and a sequence.
ffimage() {
    local name=$1; shift
    ff "$@" "$out/$name" 2>"$tmp/err" || { failed+=("$name"); rm -f "$out/$name"; }
}
ffimage still.avif -f lavfi -i testsrc=size=64x48:rate=1 -frames:v 1 -c:v libaom-av1 -cpu-used 8 -still-picture 1
ffimage still_svt.avif -f lavfi -i testsrc=size=64x64:rate=1 -frames:v 1 -c:v libsvtav1 -preset 12
ffimage sequence.avif -f lavfi -i testsrc=size=64x48:rate=5 -t 1 -c:v libaom-av1 -cpu-used 8 -b:v 50k
ffimage sequence_444.avif -f lavfi -i testsrc=size=64x48:rate=5 -t 1 -c:v libaom-av1 -cpu-used 8 -pix_fmt yuv444p
ffimage still_10bit.avif -f lavfi -i testsrc=size=64x48:rate=1 -frames:v 1 -c:v libaom-av1 -cpu-used 8 \
    -pix_fmt yuv420p10le
ffimage still.heic -f lavfi -i testsrc=size=64x48:rate=1 -frames:v 1 -c:v libx265 -x265-params log-level=none \
    -f mp4 -brand heic
ffimage mj2.mj2 -f lavfi -i testsrc=size=64x48:rate=5 -t 1 -c:v libopenjpeg -f mp4 -brand mjp2

# HEIF and AVIF by libheif: plain, with alpha, thumbnails, several pictures, a grid.
if command -v heif-enc >/dev/null; then
    ff -f lavfi -i testsrc=size=64x48:rate=1 -frames:v 1 "$tmp/a.png" 2>/dev/null
    ff -f lavfi -i testsrc2=size=64x48:rate=1 -frames:v 1 "$tmp/b.png" 2>/dev/null
    ff -f lavfi -i "testsrc=size=64x48:rate=1,format=rgba,geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='X*4'" \
        -frames:v 1 "$tmp/alpha.png" 2>/dev/null
    ff -f lavfi -i testsrc=size=600x400:rate=1 -frames:v 1 "$tmp/large.png" 2>/dev/null
    heif() {
        local name=$1; shift
        heif-enc -q 30 "$@" -o "$out/$name" >"$tmp/err" 2>&1 || { failed+=("$name"); rm -f "$out/$name"; }
    }
    heif plain.heic "$tmp/a.png"
    heif alpha.heic "$tmp/alpha.png"
    heif thumb.heic -t 16 "$tmp/a.png"
    heif two.heic "$tmp/a.png" "$tmp/b.png"
    heif lossless.heic -L -p chroma=444 --matrix_coefficients=0 "$tmp/a.png"
    heif large.heic "$tmp/large.png"
    heif nclx.heic --colour_primaries=9 --transfer_characteristic=16 --matrix_coefficients=9 "$tmp/a.png"
    heif jpeg_in.heic "$tmp/cover.jpg"
    heif plain.avif -A "$tmp/a.png"
    heif alpha.avif -A "$tmp/alpha.png"
    heif thumb.avif -A -t 16 "$tmp/a.png"
    heif two.avif -A "$tmp/a.png" "$tmp/b.png"
    heif large.avif -A "$tmp/large.png"
    heif lossless.avif -A -L -p chroma=444 --matrix_coefficients=0 "$tmp/a.png"
else
    failed+=(heif-enc)
fi

n=$(ls "$out" | wc -l)
echo "$n files in $out"
[ ${#failed[@]} -eq 0 ] || echo "left out: ${failed[*]}"
