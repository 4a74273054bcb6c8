// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/BoxTypeTable.h"

#include <cstdint>

#include "boxmodel/AudioSampleEntry.h"
#include "boxmodel/Box.h"
#include "boxmodel/BoxArena.h"
#include "boxmodel/BoxCatalogue.h"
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

// The row's own-rules class for a four-byte code, made by the arena.
CBox* NewOfCode(uint32_t nCode, CBoxArena& arena)
{
    const BOX_ROW* pRow = FindBoxRow(nCode);
    switch (pRow ? pRow->eOwnClass : EOwnClass::Box) {
    case EOwnClass::SampleDescription: return arena.Make<CSampleDescriptionBox>();
    case EOwnClass::SampleSize: return arena.Make<CSampleSizeBox>();
    case EOwnClass::SampleToChunk: return arena.Make<CSampleToChunkBox>();
    case EOwnClass::ChunkOffset: return arena.Make<CChunkOffsetBox>();
    case EOwnClass::MovieHeader: return arena.Make<CMovieHeaderBox>();
    case EOwnClass::Handler: return arena.Make<CHandlerBox>();
    case EOwnClass::VisualSampleEntry: return arena.Make<CVisualSampleEntry>();
    case EOwnClass::AudioSampleEntry: return arena.Make<CAudioSampleEntry>();
    case EOwnClass::H263Specific: return arena.Make<CH263SpecificBox>();
    case EOwnClass::FullBox: return arena.Make<CFullBox>();
    case EOwnClass::Box: break;
    }
    return arena.Make<CBox>();
}

// Every row is a text of exactly four non-zero bytes, so only such a text can
// match: a zero among the first four shortens it, a fifth byte lengthens it.
// The four bytes then select the catalogue's row; 0 matches no row.
uint32_t CodeOfText(const char* pszType)
{
    if (!pszType) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pszType);
    if (!p[0] || !p[1] || !p[2] || !p[3] || p[4]) return 0;
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
}

}  // namespace

CBox* CreateBoxOfType(const char* pszType, CBoxArena& arena)
{
    return NewOfCode(CodeOfText(pszType), arena);
}
