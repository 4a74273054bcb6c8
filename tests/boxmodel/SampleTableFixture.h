// SPDX-License-Identifier: Apache-2.0
// A well-formed file whose video track's sample tables hold nEntries entries
// each (one sample per chunk, one byte per sample), for the large-table
// benchmark and its test.
#pragma once
#include <cstdint>
#include <string>

#include "tests/boxmodel/BoxBuilder.h"

namespace fixture {

inline void AppendU32(std::string& s, uint32_t v)
{
    s += (char)(v >> 24);
    s += (char)(v >> 16);
    s += (char)(v >> 8);
    s += (char)v;
}

inline std::string MakeLargeSampleTableFile(int nEntries)
{
    const uint32_t n = nEntries > 0 ? (uint32_t)nEntries : 0;
    std::string strFtyp = Box("ftyp", "3gp4" + U32(0x200) + "3gp4isom");

    // Everything in moov but the chunk offsets, whose values depend on
    // moov's size but not its layout.
    auto makeMoov = [n](uint32_t nFirstSample) {
        std::string strStsz = U32(0) + U32(n);
        std::string strStsc = U32(n);
        std::string strStco = U32(n);
        strStsz.reserve(8 + 4 * (size_t)n);
        strStsc.reserve(4 + 12 * (size_t)n);
        strStco.reserve(4 + 4 * (size_t)n);
        for (uint32_t i = 0; i < n; ++i) {
            AppendU32(strStsz, 1);
            AppendU32(strStsc, i + 1);
            AppendU32(strStsc, 1);
            AppendU32(strStsc, 1);
            AppendU32(strStco, nFirstSample + i);
        }
        std::string strEntry = Box("s263", Zeros(6) + U16(1) + Zeros(16) + U16(176) + U16(144) + Zeros(50) +
                                               Box("d263", "tesy" + U8(0) + U8(10) + U8(0)));
        std::string strStbl = Box("stbl", FullBox("stsd", 0, 0, U32(1) + strEntry) +
                                              FullBox("stts", 0, 0, U32(1) + U32(n) + U32(200)) +
                                              FullBox("stsc", 0, 0, strStsc) + FullBox("stsz", 0, 0, strStsz) +
                                              FullBox("stco", 0, 0, strStco));
        std::string strMinf = Box("minf", FullBox("vmhd", 0, 1, Zeros(8)) + strStbl);
        std::string strMdia = Box("mdia", FullBox("mdhd", 0, 0, Zeros(8) + U32(1000) + U32(n) + Zeros(4)) +
                                              FullBox("hdlr", 0, 0, Zeros(4) + "vide" + Zeros(13)) + strMinf);
        std::string strTrak = Box("trak", FullBox("tkhd", 0, 7, Zeros(80)) + strMdia);
        return Box("moov", FullBox("mvhd", 0, 0, Zeros(96)) + strTrak);
    };
    size_t nMoovSize = makeMoov(0).size();
    std::string strFile = strFtyp + makeMoov((uint32_t)(strFtyp.size() + nMoovSize + 8));
    // Zero samples: the media data holds no box headers.
    strFile += Box("mdat", Zeros(n));
    return strFile;
}

}  // namespace fixture
