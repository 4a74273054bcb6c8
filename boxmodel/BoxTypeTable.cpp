// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/BoxTypeTable.h"

#include <cstdint>

#include "boxmodel/AudioSampleEntry.h"
#include "boxmodel/Box.h"
#include "boxmodel/BoxArena.h"
#include "boxmodel/ChunkOffsetBox.h"
#include "boxmodel/FullBox.h"
#include "boxmodel/H263SpecificBox.h"
#include "boxmodel/HandlerBox.h"
#include "boxmodel/MovieHeaderBox.h"
#include "boxmodel/SampleDescriptionBox.h"
#include "boxmodel/SampleSizeBox.h"
#include "boxmodel/SampleToChunkBox.h"
#include "boxmodel/VisualSampleEntry.h"

namespace {

constexpr uint32_t Code(const char (&sz)[5])
{
    return ((uint32_t)(unsigned char)sz[0] << 24) | ((uint32_t)(unsigned char)sz[1] << 16) |
           ((uint32_t)(unsigned char)sz[2] << 8) | (uint32_t)(unsigned char)sz[3];
}

}  // namespace

namespace {

// The row's class for a four-byte code, made by the arena.
CBox* NewOfCode(uint32_t nCode, CBoxArena& arena)
{
    switch (nCode) {
    case Code("stsd"): return arena.Make<CSampleDescriptionBox>();
    case Code("stsz"): return arena.Make<CSampleSizeBox>();
    case Code("stsc"): return arena.Make<CSampleToChunkBox>();
    case Code("stco"):
    case Code("co64"): return arena.Make<CChunkOffsetBox>();
    case Code("mvhd"): return arena.Make<CMovieHeaderBox>();
    case Code("hdlr"): return arena.Make<CHandlerBox>();
    case Code("s263"): return arena.Make<CVisualSampleEntry>();
    case Code("samr"):
    case Code("sawb"): return arena.Make<CAudioSampleEntry>();
    case Code("d263"): return arena.Make<CH263SpecificBox>();
    case Code("smhd"):
    case Code("stss"):
    case Code("stsh"):
    case Code("stdp"):
    case Code("sdtp"):
    case Code("sbgp"):
    case Code("sgpd"):
    case Code("stsl"):
    case Code("subs"):
    case Code("schm"):
    case Code("srpp"):
    case Code("bxml"):
    case Code("ctts"):
    case Code("cprt"):
    case Code("dref"):
    case Code("elst"):
    case Code("hmhd"):
    case Code("iloc"):
    case Code("ipro"):
    case Code("mdhd"):
    case Code("mehd"):
    case Code("meta"):
    case Code("mfro"):
    case Code("nmhd"):
    case Code("padb"):
    case Code("pitm"):
    case Code("pdin"):
    case Code("tkhd"):
    case Code("trex"):
    case Code("vmhd"):
    case Code("url "):
    case Code("urn "):
    case Code("xml "): return arena.Make<CFullBox>();
    default: return arena.Make<CBox>();
    }
}

// Every row is a text of exactly four non-zero bytes, so only such a text can
// match: a zero among the first four shortens it, a fifth byte lengthens it.
// The four bytes then select the row in one switch; 0 matches no row.
uint32_t CodeOfText(const char* pszType)
{
    if (!pszType) return 0;
    uint32_t nCode = 0;
    for (int i = 0; i < 4; ++i) {
        if (pszType[i] == 0) return 0;
        nCode = (nCode << 8) | (unsigned char)pszType[i];
    }
    return pszType[4] == 0 ? nCode : 0;
}

}  // namespace

CBox* CreateBoxOfType(const char* pszType, CBoxArena& arena)
{
    return NewOfCode(CodeOfText(pszType), arena);
}
