// SPDX-License-Identifier: Apache-2.0
// tessery-dump --samples: every sample of every track, a line each
// (track_ID, sample, dts, cts, duration, size, offset, sync), or as JSON
// objects; the index's notes for standard error.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

class CSampleIndex;

struct SAMPLES_STYLE {
    bool bJson = false;
    bool bTrack = false;   // only the track of nTrackId
    uint32_t nTrackId = 0;
    const char* pszFile = "";   // named in the notes
};

// The tables' samples of each track in the order of their trak, then the
// fragments' samples in file order; a line of *pNotes for each note. False
// when the track asked for is not there.
bool WriteSamples(std::FILE* pOut, std::string* pNotes, const CSampleIndex& index, const SAMPLES_STYLE& style);
