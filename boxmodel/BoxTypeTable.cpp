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

// The row's own-rules class for a four-byte code, in the arena when one is given.
CBox* NewOfCode(uint32_t nCode, CBoxArena* pArena)
{
    const BOX_ROW* pRow = FindBoxRow(nCode);
    switch (pRow ? pRow->eOwnClass : EOwnClass::Box) {
    case EOwnClass::SampleDescription: return new (pArena) CSampleDescriptionBox;
    case EOwnClass::SampleSize: return new (pArena) CSampleSizeBox;
    case EOwnClass::SampleToChunk: return new (pArena) CSampleToChunkBox;
    case EOwnClass::ChunkOffset: return new (pArena) CChunkOffsetBox;
    case EOwnClass::MovieHeader: return new (pArena) CMovieHeaderBox;
    case EOwnClass::Handler: return new (pArena) CHandlerBox;
    case EOwnClass::VisualSampleEntry: return new (pArena) CVisualSampleEntry;
    case EOwnClass::AudioSampleEntry: return new (pArena) CAudioSampleEntry;
    case EOwnClass::H263Specific: return new (pArena) CH263SpecificBox;
    case EOwnClass::FullBox: return new (pArena) CFullBox;
    case EOwnClass::Box: break;
    }
    return new (pArena) CBox;
}

// Every row is a text of exactly four non-zero bytes, so only such a text can
// match: a zero among the first four shortens it, a fifth byte lengthens it.
// The four bytes then select the catalogue's row; 0 matches no row.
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

CBox* CreateBoxOfType(const char* pszType, CBoxArena* pArena)
{
    return NewOfCode(CodeOfText(pszType), pArena);
}
