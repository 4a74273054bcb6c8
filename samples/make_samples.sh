#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# Writes the sample files of samples/: one 3GP built byte by byte here (H.263
# video and AMR audio sample entries), and small MP4/3GP/MOV/M4A files made by
# ffmpeg (Debian's ffmpeg 5.1; libx264 and libx265 for H.264 and HEVC).
# Usage: samples/make_samples.sh [output directory]   (default: this folder)
set -euo pipefail
out=${1:-$(cd "$(dirname "$0")" && pwd)}
mkdir -p "$out"

# Boxes are built as hex text and turned into bytes at the end.
u32() { printf '%08x' "$1"; }
u16() { printf '%04x' "$1"; }
u8() { printf '%02x' "$1"; }
txt() { printf '%s' "$1" | xxd -p | tr -d '\n'; }
zeros() { local n=$1; [ "$n" -gt 0 ] && printf "%0$((n * 2))d" 0 || true; }
fill() { local n=$1 b=$2 s=""; for ((i = 0; i < n; ++i)); do s+=$b; done; printf '%s' "$s"; }
# box TYPE PAYLOAD...: size, type, payload.
box() {
    local type=$1; shift
    local payload; payload=$(printf '%s' "$@")
    printf '%s%s%s' "$(u32 $((8 + ${#payload} / 2)))" "$(txt "$type")" "$payload"
}
# fullbox TYPE VERSION FLAGS PAYLOAD...
fullbox() {
    local type=$1 version=$2 flags=$3; shift 3
    box "$type" "$(u8 "$version")" "$(printf '%06x' "$flags")" "$@"
}
matrix() { printf '%s' "$(u32 0x00010000)$(zeros 12)$(u32 0x00010000)$(zeros 12)$(u32 0x40000000)"; }

# --- h263_amr.3gp: ftyp, moov (mvhd, video trak, audio trak), mdat ----------
# Video: 5 H.263 frames of 5 fps in one chunk. Audio: 50 AMR frames of 32
# bytes in chunks of 20, 20 and 10.
video_sizes=(400 120 130 125 140)
video_bytes=0; for s in "${video_sizes[@]}"; do video_bytes=$((video_bytes + s)); done
amr_frame=32

ftyp=$(box ftyp "$(txt 3gp4)" "$(u32 0x200)" "$(txt 3gp4)" "$(txt isom)")

tkhd() {   # TRACK_ID VOLUME WIDTH HEIGHT
    fullbox tkhd 0 7 "$(zeros 8)" "$(u32 "$1")" "$(zeros 4)" "$(u32 1000)" "$(zeros 8)" \
        "$(zeros 4)" "$(u16 "$2")" "$(zeros 2)" "$(matrix)" "$(u32 $(("$3" << 16)))" "$(u32 $(("$4" << 16)))"
}
mdhd() { fullbox mdhd 0 0 "$(zeros 8)" "$(u32 "$1")" "$(u32 "$2")" "$(u16 0x55c4)" "$(zeros 2)"; }
hdlr() { fullbox hdlr 0 0 "$(zeros 4)" "$(txt "$1")" "$(zeros 12)" "$(txt "$2")00"; }
dinf() { box dinf "$(fullbox dref 0 0 "$(u32 1)" "$(fullbox 'url ' 0 1)")"; }

moov() {   # VIDEO_CHUNK_OFFSET AUDIO_CHUNK_OFFSET...
    local v_off=$1; shift
    local d263 s263 stsd_v stbl_v video
    d263=$(box d263 "$(txt tesy)" "$(u8 0)" "$(u8 10)" "$(u8 0)")
    s263=$(box s263 "$(zeros 6)" "$(u16 1)" "$(zeros 16)" "$(u16 176)" "$(u16 144)" \
        "$(u32 0x00480000)" "$(u32 0x00480000)" "$(zeros 4)" "$(u16 1)" "$(zeros 32)" \
        "$(u16 0x18)" "$(u16 0xffff)" "$d263")
    local sizes=""; for s in "${video_sizes[@]}"; do sizes+=$(u32 "$s"); done
    stbl_v=$(box stbl "$(fullbox stsd 0 0 "$(u32 1)" "$s263")" \
        "$(fullbox stts 0 0 "$(u32 1)" "$(u32 5)" "$(u32 200)")" \
        "$(fullbox stsc 0 0 "$(u32 1)" "$(u32 1)" "$(u32 5)" "$(u32 1)")" \
        "$(fullbox stsz 0 0 "$(u32 0)" "$(u32 ${#video_sizes[@]})" "$sizes")" \
        "$(fullbox stco 0 0 "$(u32 1)" "$(u32 "$v_off")")")
    video=$(box trak "$(tkhd 1 0 176 144)" \
        "$(box mdia "$(mdhd 1000 1000)" "$(hdlr vide VideoHandler)" \
            "$(box minf "$(fullbox vmhd 0 1 "$(zeros 8)")" "$(dinf)" "$stbl_v")")")

    local damr samr stbl_a audio offsets=""
    for o in "$@"; do offsets+=$(u32 "$o"); done
    damr=$(box damr "$(txt tesy)" "$(u8 0)" "$(u16 0x81ff)" "$(u8 0)" "$(u8 1)")
    samr=$(box samr "$(zeros 6)" "$(u16 1)" "$(zeros 8)" "$(u16 2)" "$(u16 16)" "$(zeros 4)" \
        "$(u32 $((8000 << 16)))" "$damr")
    stbl_a=$(box stbl "$(fullbox stsd 0 0 "$(u32 1)" "$samr")" \
        "$(fullbox stts 0 0 "$(u32 1)" "$(u32 50)" "$(u32 160)")" \
        "$(fullbox stsc 0 0 "$(u32 2)" "$(u32 1)" "$(u32 20)" "$(u32 1)" "$(u32 3)" "$(u32 10)" "$(u32 1)")" \
        "$(fullbox stsz 0 0 "$(u32 $amr_frame)" "$(u32 50)")" \
        "$(fullbox stco 0 0 "$(u32 $#)" "$offsets")")
    audio=$(box trak "$(tkhd 2 0x0100 0 0)" \
        "$(box mdia "$(mdhd 8000 8000)" "$(hdlr soun SoundHandler)" \
            "$(box minf "$(fullbox smhd 0 0 "$(zeros 4)")" "$(dinf)" "$stbl_a")")")

    local mvhd
    mvhd=$(fullbox mvhd 0 0 "$(zeros 8)" "$(u32 1000)" "$(u32 1000)" "$(u32 0x00010000)" "$(u16 0x0100)" \
        "$(zeros 10)" "$(matrix)" "$(zeros 24)" "$(u32 3)")
    box moov "$mvhd" "$video" "$audio"
}

# The offsets depend on moov's size, which does not depend on their values.
moov_size=$(( $(moov 0 0 0 0 | wc -c) / 2 ))
mdat_data=$(( ${#ftyp} / 2 + moov_size + 8 ))
a0=$((mdat_data + video_bytes))
moov_hex=$(moov $mdat_data $a0 $((a0 + 20 * amr_frame)) $((a0 + 40 * amr_frame)))

# Frames open with their start codes; the rest is filler.
mdat=""
for s in "${video_sizes[@]}"; do mdat+="000080"$(fill $((s - 3)) 5a); done
for ((f = 0; f < 50; ++f)); do mdat+="3c"$(fill $((amr_frame - 1)) a5); done
printf '%s' "$ftyp" "$moov_hex" "$(box mdat "$mdat")" | xxd -r -p > "$out/h263_amr.3gp"

# --- ffmpeg files: 1 s of 176x144 video at 5 fps with a sine tone ------------
ff() {
    ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=176x144:rate=5 \
        -f lavfi -i sine=frequency=440:sample_rate=8000 -t 1 -map_metadata -1 \
        -fflags +bitexact -flags:v +bitexact -flags:a +bitexact "$@"
}
# 3GP with H.263 (s263 with d263) and AAC; moov after mdat.
ff -c:v h263 -b:v 32k -c:a aac -b:a 16k -ac 1 "$out/h263_aac.3gp"
# MP4 with MPEG-4 video and AAC; moov first.
ff -c:v mpeg4 -b:v 32k -c:a aac -b:a 16k -ac 1 -movflags +faststart "$out/mpeg4_aac.mp4"


# --- ffmpeg files for the box details: one codec or layout each --------------
yuv=(-pix_fmt yuv420p)
# H.264 with B-frames (ctts, stss, an edit list) and AAC (esds, sgpd/sbgp roll).
ff -c:v libx264 "${yuv[@]}" -preset veryfast -g 3 -bf 2 -c:a aac -b:a 16k -ac 1 -movflags +faststart \
    "$out/h264_aac.mp4"
# Fragmented: mvex/trex, moof with mfhd, tfhd, tfdt and trun, and a sidx.
ff -c:v libx264 "${yuv[@]}" -preset veryfast -g 2 -c:a aac -b:a 16k -ac 1 \
    -movflags +frag_keyframe+empty_moov+default_base_moof+global_sidx "$out/h264_aac_frag.mp4"
# HEVC (hvc1 with hvcC), no sound.
ff -c:v libx265 -x265-params log-level=error "${yuv[@]}" -tag:v hvc1 -an "$out/hevc.mp4"
# QuickTime: Motion JPEG and 16-bit PCM ('sowt').
ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=5 \
    -f lavfi -i sine=frequency=440:sample_rate=8000 -t 0.5 -map_metadata -1 -fflags +bitexact \
    -flags:v +bitexact -flags:a +bitexact -c:v mjpeg -q:v 20 -c:a pcm_s16le -ac 1 "$out/pcm.mov"
# QuickTime: 24-bit PCM at 96 kHz, a rate only the version 2 sound description holds.
ffmpeg -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:sample_rate=96000 -t 0.02 \
    -map_metadata -1 -fflags +bitexact -flags:a +bitexact -c:a pcm_s24le "$out/pcm_v2.mov"
# QuickTime: AAC in a version 1 sound description (wave, frma, esds).
ffmpeg -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:sample_rate=8000 -t 0.5 \
    -map_metadata -1 -fflags +bitexact -flags:a +bitexact -c:a aac -b:a 16k -ac 1 "$out/aac_v1.mov"
# 3GP with H.263 and AMR-NB as ffmpeg muxes them. There is no AMR encoder to
# hand, so the AMR stream is written here (50 frames of mode 12.2) and copied.
amr=$(mktemp)
{ printf '#!AMR\n'; for ((f = 0; f < 50; ++f)); do printf '3c%s' "$(fill 31 a5)"; done | xxd -r -p; } > "$amr"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=176x144:rate=5 -f amr -i "$amr" -t 1 \
    -map_metadata -1 -fflags +bitexact -flags:v +bitexact -c:v h263 -b:v 32k -c:a copy "$out/h263_amrnb.3gp"
rm -f "$amr"
# M4A with iTunes metadata (moov/udta/meta/ilst).
ffmpeg -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:sample_rate=8000 -t 1 \
    -fflags +bitexact -flags:a +bitexact -c:a aac -b:a 16k -ac 1 -metadata title="Tessery tone" \
    -metadata artist=Quillmap -metadata album=Samples -metadata track=3/12 -metadata date=2024 \
    -metadata genre=Test "$out/itunes.m4a"
# Common encryption (encv, sinf, tenc, and senc, saiz, saio in the sample table).
ff -c:v libx264 "${yuv[@]}" -preset veryfast -g 5 -an -encryption_scheme cenc-aes-ctr \
    -encryption_key 00112233445566778899aabbccddeeff -encryption_kid 0123456789abcdef0123456789abcdef \
    "$out/cenc.mp4"

ls -l "$out"/*.3gp "$out"/*.mp4 "$out"/*.mov "$out"/*.m4a
