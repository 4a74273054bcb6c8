// SPDX-License-Identifier: Apache-2.0
// Films of millions of samples for the sample index's benchmarks, written to
// /tmp with their media data left as holes (sparse files): only the boxes
// take room. A video track as encoders write one: sizes that vary, B-frames
// (a composition offset a sample or two), a sync sample every 60, chunks of
// a few samples; or the same in fragments of 60 samples, ffmpeg's way (a
// trun of sizes and offsets, the first sample's flags, tfdt).
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/SampleTableFixture.h"

namespace bench {

// Sizes run from 64 to 1963 and depend on i alone: sample 0 has 64 bytes, sample 1 has 925. They
// are worked out again for the size table, the chunk offsets and the length of the mdat, so the
// same i must give the same size each time.
inline uint32_t BenchSampleSize(uint64_t i) { return 64 + (uint32_t)((i * 2654435761u) % 1900); }
// Never negative, so the casts to uint32_t in the callers keep the value. Neighbouring samples
// always differ, which leaves no runs to merge in ctts.
inline int32_t BenchComposition(uint64_t i) { return (int32_t)(i % 3 == 0 ? 1024 : i % 3 == 1 ? 2048 : 0); }

// Wraps a complete stbl box in the one video track. The track ID 1 is the one that trex and tfhd
// name in the fragmented film, and at a timescale of 12800 a sample duration of 512 makes 25
// samples a second.
inline std::string BenchTrak(const std::string& strStbl)
{
    using namespace fixture;
    return Box("trak", FullBox("tkhd", 0, 3, Zeros(8) + U32(1) + Zeros(68)) +
                           Box("mdia", FullBox("mdhd", 0, 0, Zeros(8) + U32(12800) + U32(0) + Zeros(4)) +
                                           FullBox("hdlr", 0, 0, Zeros(4) + "vide" + Zeros(13)) +
                                           Box("minf", FullBox("vmhd", 0, 1, Zeros(8)) + strStbl)));
}

// Writes bytes at nOffset of the file; the rest stays a hole.
inline void WriteAt(int fd, const std::string& s, uint64_t nOffset)
{
    (void)!pwrite(fd, s.data(), s.size(), (off_t)nOffset);
}

// nSamples samples in the moov's tables, chunks of 1 to 5 samples.
inline std::string WriteProgressiveFilm(uint64_t nSamples)
{
    using namespace fixture;
    std::string strFtyp = Box("ftyp", "isom" + U32(0x200) + "isomiso2");
    // Samples per chunk go 1, 2, 3, 4, 5 and round again, the last chunk cut to what is left: 17
    // samples give 1, 2, 3, 4, 5, 1, 1.
    std::vector<uint32_t> chunks;
    for (uint64_t left = nSamples, c = 0; left > 0; ++c) {
        uint32_t k = (uint32_t)std::min<uint64_t>(left, 1 + c % 5);
        chunks.push_back(k);
        left -= k;
    }
    // Builds the whole moov for media data starting at file offset nData. Only the values in stco
    // depend on nData, not their width, so the box has the same length for any argument.
    auto Moov = [&](uint64_t nData) {
        // The leading zero in stsz says that the samples have no common size and that a table of
        // sizes follows the count.
        std::string stsz = U32(0) + U32((uint32_t)nSamples), stss, ctts, stsc, stco;
        stsz.reserve(8 + 4 * nSamples);
        uint32_t nSyncs = 0, nComps = 0;
        for (uint64_t i = 0; i < nSamples; ++i) {
            AppendU32(stsz, BenchSampleSize(i));
            if (i % 60 == 0) {
                // Sample numbers in stss count from 1, so the sync samples are 1, 61, 121 and so
                // on.
                AppendU32(stss, (uint32_t)i + 1);
                ++nSyncs;
            }
            AppendU32(ctts, 1);
            AppendU32(ctts, (uint32_t)BenchComposition(i));
            ++nComps;
        }
        uint64_t nAt = nData, i = 0;
        uint32_t nEntries = 0;
        for (size_t c = 0; c < chunks.size(); ++c) {
            // An stsc entry holds until the next one, so only a change in samples per chunk needs
            // a new entry. With 17 samples the seventh chunk repeats the sixth's single sample,
            // giving 6 entries for 7 chunks.
            if (c == 0 || chunks[c] != chunks[c - 1]) {
                AppendU32(stsc, (uint32_t)c + 1);
                AppendU32(stsc, chunks[c]);
                // Index, from 1, of the sample description: the avc1 entry in stsd.
                AppendU32(stsc, 1);
                ++nEntries;
            }
            AppendU32(stco, (uint32_t)nAt);
            // i runs on across the chunks, so the samples lie in order with no gap between them,
            // and nAt ends at the next chunk's offset.
            for (uint32_t j = 0; j < chunks[c]; ++j) nAt += BenchSampleSize(i++);
        }
        std::string stbl = Box("stbl", FullBox("stsd", 0, 0, U32(1) + Box("avc1", Zeros(78))) +
                                           FullBox("stts", 0, 0, U32(1) + U32((uint32_t)nSamples) + U32(512)) +
                                           FullBox("stss", 0, 0, U32(nSyncs) + stss) +
                                           FullBox("ctts", 0, 0, U32(nComps) + ctts) +
                                           FullBox("stsc", 0, 0, U32(nEntries) + stsc) + FullBox("stsz", 0, 0, stsz) +
                                           FullBox("stco", 0, 0, U32((uint32_t)chunks.size()) + stco));
        return Box("moov", FullBox("mvhd", 0, 0, Zeros(8) + U32(1000) + Zeros(84)) + BenchTrak(stbl));
    };
    // The moov comes before the data it points to, so its length is measured first with a dummy
    // offset and the box is then built again with the real one.
    uint64_t nHead = strFtyp.size() + Moov(0).size();
    uint64_t nBytes = 0;
    for (uint64_t i = 0; i < nSamples; ++i) nBytes += BenchSampleSize(i);
    std::string strPath = "/tmp/tessery-bench-" + std::to_string(getpid()) + "-progressive-" + std::to_string(nSamples);
    int fd = open(strPath.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    // The first sample follows the 8-byte mdat header, hence nHead + 8, and the size of the mdat
    // counts that header. Only this head is written; ftruncate then stretches the file to the
    // declared end, and the sample bytes read as zeros.
    WriteAt(fd, strFtyp + Moov(nHead + 8) + U32((uint32_t)(8 + nBytes)) + "mdat", 0);
    (void)!ftruncate(fd, (off_t)(nHead + 8 + nBytes));
    close(fd);
    return strPath;
}

// nSamples samples in fragments of 60, each a moof and an mdat.
inline std::string WriteFragmentedFilm(uint64_t nSamples)
{
    using namespace fixture;
    // The sample tables here are empty, since the samples are described in the fragments; mvex
    // with its trex announces them.
    std::string strHead = Box("ftyp", "iso6" + U32(0x200) + "iso6mp41") +
                          Box("moov", FullBox("mvhd", 0, 0, Zeros(8) + U32(1000) + Zeros(84)) +
                                          BenchTrak(Box("stbl", FullBox("stsd", 0, 0, U32(0)) + FullBox("stts", 0, 0, U32(0)) +
                                                                    FullBox("stsc", 0, 0, U32(0)) +
                                                                    FullBox("stsz", 0, 0, U32(0) + U32(0)) +
                                                                    FullBox("stco", 0, 0, U32(0)))) +
                                          Box("mvex", FullBox("trex", 0, 0, U32(1) + U32(1) + U32(0) + U32(0) + U32(0))));
    std::string strPath = "/tmp/tessery-bench-" + std::to_string(getpid()) + "-fragmented-" + std::to_string(nSamples);
    int fd = open(strPath.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    WriteAt(fd, strHead, 0);
    uint64_t nAt = strHead.size(), i = 0;
    // nAt is the file offset of the next moof and i the next sample. 130 samples make fragments of
    // 60, 60 and 10; zero samples leave just the head.
    for (uint32_t nSequence = 1; i < nSamples; ++nSequence) {
        uint32_t n = (uint32_t)std::min<uint64_t>(60, nSamples - i);
        std::string entries;
        uint64_t nBytes = 0;
        for (uint32_t j = 0; j < n; ++j) {
            // Size before composition offset is the order trun prescribes for its per-sample
            // fields.
            AppendU32(entries, BenchSampleSize(i + j));
            AppendU32(entries, (uint32_t)BenchComposition(i + j));
            nBytes += BenchSampleSize(i + j);
        }
        // The tfhd flags announce a default duration (512) and default sample flags, and make data
        // offsets count from the start of the moof. The trun flags announce the data offset, the
        // first sample's own flags, and a size and composition offset per sample. Fields and flags
        // must change together. tfdt is the decode time of the fragment's first sample: 60 * 512 =
        // 30720 for the second.
        auto Moof = [&](uint32_t nDataOffset) {
            return Box("moof", FullBox("mfhd", 0, 0, U32(nSequence)) +
                                   Box("traf", FullBox("tfhd", 0, 0x20028, U32(1) + U32(512) + U32(0x01010000)) +
                                                   FullBox("tfdt", 1, 0, U32(0) + U32((uint32_t)(i * 512))) +
                                                   FullBox("trun", 0, 0xa05, U32(n) + U32(nDataOffset) + U32(0x02000000) +
                                                                                entries)));
        };
        // Built once for its length, then again with the offset of the data: past the moof and the
        // 8-byte mdat header.
        std::string strMoof = Moof((uint32_t)Moof(0).size() + 8);
        WriteAt(fd, strMoof + U32((uint32_t)(8 + nBytes)) + "mdat", nAt);
        // Steps over the sample bytes without writing them. The next moof written turns them into
        // a hole; after the last fragment the ftruncate below does it.
        nAt += strMoof.size() + 8 + nBytes;
        i += n;
    }
    (void)!ftruncate(fd, (off_t)nAt);
    close(fd);
    return strPath;
}

// nSamples samples of one byte in one chunk, as raw audio is: one size for
// all, one duration, one chunk entry.
inline std::string WriteConstantFilm(uint64_t nSamples)
{
    using namespace fixture;
    const uint32_t n = (uint32_t)nSamples;
    std::string strFtyp = Box("ftyp", "isom" + U32(0x200) + "isomiso2");
    auto Moov = [&](uint32_t nData) {
        // The size 1 in stsz stands for all the samples, so no table follows, and the single stts
        // and stsc entries each cover all n. The moov therefore stays equally small for any
        // nSamples.
        std::string stbl = Box("stbl", FullBox("stsd", 0, 0, U32(0)) + FullBox("stts", 0, 0, U32(1) + U32(n) + U32(1)) +
                                           FullBox("stsc", 0, 0, U32(1) + U32(1) + U32(n) + U32(1)) +
                                           FullBox("stsz", 0, 0, U32(1) + U32(n)) +
                                           FullBox("stco", 0, 0, U32(1) + U32(nData)));
        return Box("moov", FullBox("mvhd", 0, 0, Zeros(8) + U32(1000) + Zeros(84)) + BenchTrak(stbl));
    };
    uint64_t nHead = strFtyp.size() + Moov(0).size();
    std::string strPath = "/tmp/tessery-bench-" + std::to_string(getpid()) + "-constant-" + std::to_string(nSamples);
    int fd = open(strPath.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    // At one byte a sample, the mdat is 8 + nSamples bytes long, and the only chunk starts right
    // after its header.
    WriteAt(fd, strFtyp + Moov((uint32_t)nHead + 8) + U32((uint32_t)(8 + nSamples)) + "mdat", 0);
    (void)!ftruncate(fd, (off_t)(nHead + 8 + nSamples));
    close(fd);
    return strPath;
}

}  // namespace bench
