// SPDX-License-Identifier: Apache-2.0
// Large fixture files for the benchmarks, written once to /tmp.
#pragma once
#include <cstdio>
#include <string>
#include <unistd.h>

#include "tests/boxmodel/BoxBuilder.h"

namespace bench {

// 1,000,000 eight-byte boxes inside one container.
inline std::string MakeFlatFile(int nBoxes)
{
    std::string inner;
    inner.reserve((size_t)nBoxes * 8);
    for (int i = 0; i < nBoxes; ++i) inner += fixture::Box("free");
    // A trailing box: a container as long as the whole file would not be listed.
    return fixture::Box("moov", inner) + fixture::Box("free");
}

// Boxes nested nDepth deep, each the only child of the one before.
inline std::string MakeDeepFile(int nDepth)
{
    std::string bytes;
    bytes.reserve((size_t)nDepth * 8 + 8);
    for (int i = 0; i < nDepth; ++i) bytes += fixture::Header((uint32_t)((nDepth - i) * 8), "nest");
    return bytes + fixture::Zeros(8);
}

// A fragmented film of nFragments fragments, each a moof (mfhd, traf with
// tfhd, tfdt and trun) and a small mdat: many box types, each looked up.
inline std::string MakeFragmentedFilm(int nFragments)
{
    using namespace fixture;
    std::string strTrak = Box("trak", FullBox("tkhd", 0, 3, Zeros(80)) +
                                          Box("mdia", FullBox("mdhd", 0, 0, Zeros(20)) +
                                                          FullBox("hdlr", 0, 0, Zeros(4) + "vide" + Zeros(13)) +
                                                          Box("minf", Box("stbl", FullBox("stsd", 0, 0, U32(0))))));
    std::string bytes = Box("ftyp", "iso6" + U32(0) + "iso6") +
                        Box("moov", FullBox("mvhd", 0, 0, Zeros(96)) + strTrak +
                                        Box("mvex", FullBox("trex", 0, 0, Zeros(20))));
    std::string strFragment = Box("moof", FullBox("mfhd", 0, 0, U32(1)) +
                                              Box("traf", FullBox("tfhd", 0, 0x20000, U32(1)) +
                                                              FullBox("tfdt", 1, 0, Zeros(8)) +
                                                              FullBox("trun", 0, 1, U32(1) + U32(0) + Zeros(4)))) +
                              Box("mdat", Zeros(16));
    bytes.reserve(bytes.size() + strFragment.size() * (size_t)nFragments);
    for (int i = 0; i < nFragments; ++i) bytes += strFragment;
    return bytes;
}

inline std::string WriteTempFile(const std::string& strName, const std::string& strBytes)
{
    std::string strPath = "/tmp/tessery-bench-" + std::to_string(getpid()) + "-" + strName;
    if (FILE* f = std::fopen(strPath.c_str(), "wb")) {
        std::fwrite(strBytes.data(), 1, strBytes.size(), f);
        std::fclose(f);
    }
    return strPath;
}

// A sparse file of nLength bytes (no disk space used): ftyp, an mdat with a
// 64-bit size over almost all of it, a moov at the end.
inline std::string WriteSparseFilm(const std::string& strName, int64_t nLength)
{
    using namespace fixture;
    std::string strPath = "/tmp/tessery-bench-" + std::to_string(getpid()) + "-" + strName;
    std::string strMoov = Box("moov", FullBox("mvhd", 0, 0, Zeros(96)) + Box("trak", FullBox("tkhd", 0, 3, Zeros(80))));
    std::string strHead = Box("ftyp", "isom" + U32(0) + "isom") + Header(1, "mdat");
    uint64_t nMdat = (uint64_t)(nLength - (int64_t)strHead.size() + 8 - (int64_t)strMoov.size());
    strHead += U32((uint32_t)(nMdat >> 32)) + U32((uint32_t)nMdat);
    if (FILE* f = std::fopen(strPath.c_str(), "wb")) {
        std::fwrite(strHead.data(), 1, strHead.size(), f);
        std::fseek(f, (long)(nLength - (int64_t)strMoov.size()), SEEK_SET);
        std::fwrite(strMoov.data(), 1, strMoov.size(), f);
        std::fclose(f);
    }
    return strPath;
}

}  // namespace bench
