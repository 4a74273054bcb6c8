// SPDX-License-Identifier: Apache-2.0
// Films made for the sample index's tests: tracks given sample by sample
// (sizes, durations, composition offsets, sync samples, samples a chunk),
// their tables written as the standard has them and their chunks laid out
// in the mdat in turn, track by track. The maker keeps where it put every
// sample, so a test checks the index against what was written rather than
// against another reading of the tables.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "boxmodel/BoxPathQuery.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/samples/SampleIndex.h"
#include "tests/boxmodel/BoxBuilder.h"

namespace fixture {

struct FILM_TRACK {
    uint32_t nTrackId = 1;
    uint32_t nTimescale = 1000;
    std::string strHandler = "vide";
    std::vector<uint32_t> sizes;        // a sample each
    std::vector<uint32_t> durations;    // a sample each (stts runs)
    std::vector<int32_t> comps;         // a sample each (ctts runs); empty: no ctts
    bool bStss = false;
    std::vector<uint32_t> syncs;        // sample numbers, when bStss
    std::vector<uint32_t> chunks;       // samples a chunk, in order (stsc runs)
    std::vector<uint32_t> descriptions; // a chunk each; empty: 1
    bool bCo64 = false;
    int nStz2Bits = 0;                  // 4, 8 or 16: stz2 in place of stsz
};

struct FILM_SAMPLE {
    int64_t nDecodeTime, nCompositionTime;
    uint32_t nDuration, nSize;
    uint64_t nOffset;
    bool bSync;
    uint32_t nDescription, nChunk;
};

inline std::string U64(uint64_t v) { return U32((uint32_t)(v >> 32)) + U32((uint32_t)v); }

// Run-length entries of per-sample values: (count, value) pairs.
template <class T>
std::vector<std::pair<uint32_t, T>> Runs(const std::vector<T>& values)
{
    std::vector<std::pair<uint32_t, T>> runs;
    for (T v : values) {
        if (!runs.empty() && runs.back().second == v) ++runs.back().first;
        else runs.push_back({1, v});
    }
    return runs;
}

class CSampleFilm {
public:
    explicit CSampleFilm(std::vector<FILM_TRACK> tracks) : m_tracks(std::move(tracks))
    {
        // Chunk offsets depend on the moov's size, not its layout.
        std::string strFtyp = Box("ftyp", "isom" + U32(0x200) + "isomiso2");
        uint64_t nData = strFtyp.size() + Moov(0).size() + 8;
        m_expected.assign(m_tracks.size(), {});
        std::string strMdat = Layout(nData);
        m_str = strFtyp + Moov(nData) + Box("mdat", strMdat);
    }

    const std::string& Bytes() const { return m_str; }
    std::string& Bytes() { return m_str; }
    const std::vector<FILM_SAMPLE>& Expected(size_t nTrack) const { return m_expected[nTrack]; }

    // The offset of the box a type path names (moov/trak[1]/mdia/...), -1 if none.
    int64_t OffsetOf(const std::string& strPath) const
    {
        CMemoryByteSource source(m_str);
        SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
        CBoxPathQuery query;
        std::string strWhy;
        if (!query.Parse(strPath, &strWhy)) return -1;
        const CBox* p = query.Find(scan.pTree->GetRoot());
        return p ? p->GetOffset64() : -1;
    }
    // Writes a 32-bit value nRelative bytes into the box at strPath.
    void Patch(const std::string& strPath, int64_t nRelative, uint32_t nValue)
    {
        int64_t nAt = OffsetOf(strPath) + nRelative;
        m_str.replace((size_t)nAt, 4, U32(nValue));
    }

private:
    // The chunks in the mdat, the tracks' in turn; returns its payload.
    std::string Layout(uint64_t nData)
    {
        std::string strMdat;
        m_chunkOffsets.assign(m_tracks.size(), {});
        std::vector<size_t> nextChunk(m_tracks.size(), 0), nextSample(m_tracks.size(), 0);
        std::vector<int64_t> time(m_tracks.size(), 0);
        for (bool bMore = true; bMore;) {
            bMore = false;
            for (size_t t = 0; t < m_tracks.size(); ++t) {
                const FILM_TRACK& track = m_tracks[t];
                if (nextChunk[t] >= track.chunks.size()) continue;
                bMore = true;
                size_t c = nextChunk[t]++;
                m_chunkOffsets[t].push_back(nData + strMdat.size());
                for (uint32_t j = 0; j < track.chunks[c]; ++j) {
                    size_t i = nextSample[t]++;
                    FILM_SAMPLE s;
                    s.nDecodeTime = time[t];
                    s.nDuration = i < track.durations.size() ? track.durations[i] : 0;
                    s.nCompositionTime = time[t] + (i < track.comps.size() ? track.comps[i] : 0);
                    s.nSize = i < track.sizes.size() ? track.sizes[i] : 0;
                    s.nOffset = nData + strMdat.size();
                    s.bSync = !track.bStss;
                    for (uint32_t n : track.syncs) s.bSync = s.bSync || n == i + 1;
                    s.nDescription = c < track.descriptions.size() ? track.descriptions[c] : 1;
                    s.nChunk = (uint32_t)c + 1;
                    time[t] += s.nDuration;
                    m_expected[t].push_back(s);
                    // Each sample's bytes tell its track and number.
                    for (uint32_t b = 0; b < s.nSize; ++b) strMdat += (char)(t * 16 + i + b);
                }
            }
        }
        return strMdat;
    }

    std::string Stbl(size_t t) const
    {
        const FILM_TRACK& track = m_tracks[t];
        const uint32_t n = (uint32_t)track.sizes.size();
        std::string stts = U32((uint32_t)Runs(track.durations).size());
        for (auto& r : Runs(track.durations)) stts += U32(r.first) + U32(r.second);
        std::string s = FullBox("stsd", 0, 0, U32(1) + Box("mp4v", Zeros(6) + U16(1) + Zeros(70))) + FullBox("stts", 0, 0, stts);
        if (!track.comps.empty()) {
            std::string ctts = U32((uint32_t)Runs(track.comps).size());
            for (auto& r : Runs(track.comps)) ctts += U32(r.first) + U32((uint32_t)r.second);
            s += FullBox("ctts", 1, 0, ctts);
        }
        if (track.bStss) {
            std::string stss = U32((uint32_t)track.syncs.size());
            for (uint32_t v : track.syncs) stss += U32(v);
            s += FullBox("stss", 0, 0, stss);
        }
        // stsc: a run of chunks of the same count and description.
        std::vector<std::array<uint32_t, 3>> entries;
        for (size_t c = 0; c < track.chunks.size(); ++c) {
            uint32_t d = c < track.descriptions.size() ? track.descriptions[c] : 1;
            if (entries.empty() || entries.back()[1] != track.chunks[c] || entries.back()[2] != d)
                entries.push_back({(uint32_t)c + 1, track.chunks[c], d});
        }
        std::string stsc = U32((uint32_t)entries.size());
        for (auto& e : entries) stsc += U32(e[0]) + U32(e[1]) + U32(e[2]);
        s += FullBox("stsc", 0, 0, stsc);
        if (track.nStz2Bits) {
            std::string stz2 = Zeros(3) + U8((uint8_t)track.nStz2Bits) + U32(n);
            for (uint32_t i = 0; i < n; ++i) {
                if (track.nStz2Bits == 16) stz2 += U16((uint16_t)track.sizes[i]);
                else if (track.nStz2Bits == 8) stz2 += U8((uint8_t)track.sizes[i]);
                else if (i % 2 == 0) stz2 += U8((uint8_t)(track.sizes[i] << 4 | (i + 1 < n ? track.sizes[i + 1] : 0)));
            }
            s += FullBox("stz2", 0, 0, stz2);
        } else {
            bool bSame = n > 1 && Runs(track.sizes).size() == 1;
            std::string stsz = U32(bSame ? track.sizes[0] : 0) + U32(n);
            if (!bSame)
                for (uint32_t v : track.sizes) stsz += U32(v);
            s += FullBox("stsz", 0, 0, stsz);
        }
        std::string stco = U32((uint32_t)track.chunks.size());
        for (size_t c = 0; c < track.chunks.size(); ++c) {
            uint64_t o = c < m_chunkOffsets[t].size() ? m_chunkOffsets[t][c] : 0;
            stco += track.bCo64 ? U64(o) : U32((uint32_t)o);
        }
        s += FullBox(track.bCo64 ? "co64" : "stco", 0, 0, stco);
        return Box("stbl", s);
    }

    std::string Moov(uint64_t nData)
    {
        if (nData == 0) m_chunkOffsets.assign(m_tracks.size(), std::vector<uint64_t>());
        std::string moov = FullBox("mvhd", 0, 0, Zeros(8) + U32(600) + U32(0) + Zeros(80));
        for (size_t t = 0; t < m_tracks.size(); ++t) {
            const FILM_TRACK& track = m_tracks[t];
            std::string tkhd = FullBox("tkhd", 0, 3, Zeros(8) + U32(track.nTrackId) + Zeros(68));
            std::string mdhd = FullBox("mdhd", 0, 0, Zeros(8) + U32(track.nTimescale) + U32(0) + Zeros(4));
            std::string hdlr = FullBox("hdlr", 0, 0, Zeros(4) + track.strHandler.substr(0, 4) + Zeros(13));
            moov += Box("trak", tkhd + Box("mdia", mdhd + hdlr + Box("minf", FullBox("vmhd", 0, 1, Zeros(8)) + Stbl(t))));
        }
        return Box("moov", moov);
    }

    std::vector<FILM_TRACK> m_tracks;
    std::vector<std::vector<uint64_t>> m_chunkOffsets;
    std::vector<std::vector<FILM_SAMPLE>> m_expected;
    std::string m_str;
};

// A scanned file and its index.
struct CIndexedFilm {
    explicit CIndexedFilm(std::string str)
        : m_str(std::move(str)), m_source(m_str), m_scan(ScanFile(m_source, EScanRules::Standard)),
          m_index(m_scan.pTree->GetRoot(), &m_source)
    {
    }
    std::string m_str;
    CMemoryByteSource m_source;
    SCAN_RESULT m_scan;
    CSampleIndex m_index;
};

}  // namespace fixture
