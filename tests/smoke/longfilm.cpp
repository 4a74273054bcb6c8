// SPDX-License-Identifier: Apache-2.0
// Writes a film of 10 minutes for the samples session: a video track of 25
// frames a second, a key frame every 50, B-frames' composition offsets, and
// an audio track, chunks of a second each; every sample's bytes its own.
//   tessery_longfilm OUT
#include <cstdio>

#include "tests/boxmodel/SampleFilm.h"

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    using namespace fixture;
    FILM_TRACK video, audio;
    video.nTrackId = 1;
    video.nTimescale = 12800;
    audio.nTrackId = 2;
    audio.nTimescale = 16000;
    audio.strHandler = "soun";
    const uint32_t nFrames = 10 * 60 * 25, nAudio = 10 * 60 * 16000 / 1024;
    video.bStss = true;
    for (uint32_t i = 0; i < nFrames; ++i) {
        bool bKey = i % 50 == 0;
        video.sizes.push_back(bKey ? 400 + i % 97 : 20 + (i * 37) % 90);
        video.durations.push_back(512);
        video.comps.push_back(i % 3 == 1 ? 1024 : i % 3 == 2 ? 0 : 512);
        if (bKey) video.syncs.push_back(i + 1);
    }
    for (uint32_t n = 0; n < nFrames; n += 25) video.chunks.push_back(25);
    for (uint32_t i = 0; i < nAudio; ++i) {
        audio.sizes.push_back(12 + i % 9);
        audio.durations.push_back(1024);
    }
    for (uint32_t n = 0; n < nAudio; n += 16) audio.chunks.push_back(std::min<uint32_t>(16, nAudio - n));
    CSampleFilm film({video, audio});
    FILE* f = std::fopen(argv[1], "wb");
    if (!f) return 1;
    bool bDone = std::fwrite(film.Bytes().data(), 1, film.Bytes().size(), f) == film.Bytes().size();
    return std::fclose(f) == 0 && bDone ? 0 : 1;
}
