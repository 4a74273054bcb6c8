// SPDX-License-Identifier: Apache-2.0
// libFuzzer target: any bytes, scanned under both rule sets, give a sample
// index that never reads outside the file, holds no more samples than the
// file has bytes, places every sample's bytes inside the file, finds each
// sample at random as the walk meets it, names sources inside the file, and
// says its notes in both languages.
#include <cstddef>
#include <cstdint>
#include <string>

#include "boxmodel/ScanFile.h"
#include "boxmodel/samples/SampleIndex.h"
#include "tests/fields/GuardedReader.h"

namespace {

void CheckIndex(const CBox* pRoot, CGuardedReader& reader, uint64_t nSize)
{
    CSampleIndex index(pRoot, &reader);
    for (size_t k = 0; k < index.GetTrackCount(); ++k) {
        const CTrackSamples& track = index.GetTrack(k);
        const uint64_t n = track.GetSampleCount();
        if (n > nSize) __builtin_trap();
        SAMPLE s, t;
        uint64_t nWalked = 0;
        for (CSampleCursor cursor(track); cursor.Next(&s);) {
            ++nWalked;
            if (s.nNumber != nWalked || s.nOffset + s.nSize > nSize) __builtin_trap();
            // A few found at random: the first, every 97th, the last.
            if (nWalked == 1 || nWalked % 97 == 0 || nWalked == n) {
                if (!track.GetSample(nWalked, &t) || t.nOffset != s.nOffset || t.nDecodeTime != s.nDecodeTime ||
                    t.nCompositionTime != s.nCompositionTime || t.nSize != s.nSize || t.bSync != s.bSync)
                    __builtin_trap();
                for (const SAMPLE_SOURCE& src : track.GetSources(nWalked))
                    if (src.nOffset < 0 || (uint64_t)(src.nOffset + src.nSize) > nSize) __builtin_trap();
            }
        }
        if (nWalked != n) __builtin_trap();
        uint64_t nChunked = 0;
        track.ForEachChunk([&](const SAMPLE_CHUNK& c) {
            nChunked += c.nSampleCount;
            return true;
        });
        if (nChunked != track.GetTableSampleCount()) __builtin_trap();
        for (size_t r = 0; r < track.GetRunCount(); ++r)
            if (track.GetRun(r).nFirstSample + track.GetRun(r).nSampleCount > n + 1) __builtin_trap();
        track.GetLargestSize(1, n + 1);
        track.FindSync(1, n + 1, 64);
        for (const SAMPLE_NOTE& note : track.GetNotes()) {
            if (FormatSampleNote(note, ETextLanguage::English).empty()) __builtin_trap();
            if (FormatSampleNote(note, ETextLanguage::Chinese).empty()) __builtin_trap();
        }
    }
    if (reader.HasStrayed()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    std::string strBytes((const char*)pData, nSize);
    for (EScanRules eRules : {EScanRules::Standard, EScanRules::Own}) {
        CMemoryByteSource source(strBytes);
        SCAN_RESULT scan = ScanFile(source, eRules);
        if (!scan.Succeeded()) __builtin_trap();
        CGuardedReader reader(strBytes, 0, (int64_t)nSize);
        CheckIndex(scan.pTree->GetRoot(), reader, nSize);
    }
    return 0;
}
