// SPDX-License-Identifier: Apache-2.0
// FIELD_BOX for a node of the scan's tree.
#include <algorithm>
#include <cstring>

#include "boxmodel/Box.h"
#include "boxmodel/BoxCatalogue.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "boxmodel/ByteReader.h"
#include "boxmodel/fields/FieldDecoders.h"

namespace {

const CBox* FindChild(const CBox* pParent, const char* pszType)
{
    for (const CBox* p = pParent ? pParent->GetFirstChild() : nullptr; p; p = p->GetNextSibling())
        if (IsType(p->GetTypeBytes(), pszType)) return p;
    return nullptr;
}

// handler_type of a hdlr: 8 bytes into its payload (version and flags,
// pre_defined). Zeros when it is not there.
void ReadHandlerType(const CBox* pHdlr, CByteReader* pReader, char* pHandler)
{
    std::memset(pHandler, 0, 4);
    if (!pHdlr || !pReader) return;
    int64_t nAt = pHdlr->GetOffset64() + pHdlr->GetHeaderSize() + 8;
    if (nAt + 4 > pHdlr->GetOffset64() + pHdlr->GetSize64() || nAt + 4 > pReader->GetSize()) return;
    char b[4];
    if (pReader->ReadAt(nAt, b, 4) == 4) std::memcpy(pHandler, b, 4);
}

// handler_type of a trak: trak/mdia/hdlr.
void ReadHandlerOf(const CBox* pTrak, CByteReader* pReader, char* pHandler)
{
    ReadHandlerType(FindChild(FindChild(pTrak, "mdia"), "hdlr"), pReader, pHandler);
}

// handler_type of the trak above pBox.
void ReadTrackHandler(const CBox* pBox, CByteReader* pReader, char* pHandler)
{
    const CBox* pTrak = pBox;
    while (pTrak && !(pTrak->GetParent() && IsType(pTrak->GetTypeBytes(), "trak"))) pTrak = pTrak->GetParent();
    ReadHandlerOf(pTrak, pReader, pHandler);
}

// The end of a box; sizes up to 64 bits saturate.
int64_t EndOf(const CBox* pBox)
{
    int64_t nEnd;
    if (__builtin_add_overflow(pBox->GetOffset64(), pBox->GetSize64(), &nEnd)) nEnd = INT64_MAX;
    return nEnd;
}

// Where the bytes pBox's parent holds end: each parent cut to the one above;
// 0 below the root.
int64_t ParentEndOf(const CBox* pBox)
{
    int64_t nEnd = 0;
    for (const CBox* p = pBox->GetParent(); p && p->GetParent(); p = p->GetParent())
        nEnd = nEnd ? std::min(nEnd, EndOf(p)) : EndOf(p);
    return nEnd;
}

}  // namespace

FIELD_BOX MakeFieldBox(const CBox* pBox, CByteReader* pReader)
{
    FIELD_BOX box;
    std::memset(&box, 0, sizeof box);
    if (!pBox) return box;
    std::memcpy(box.type, pBox->GetTypeBytes(), 4);
    box.nOffset = pBox->GetOffset64();
    box.nSize = pBox->GetSize64();
    box.nHeaderSize = (uint32_t)pBox->GetHeaderSize();
    // The root stands for the file, not for a box: its children have no parent box.
    const CBox* pParent = pBox->GetParent();
    if (pParent && pParent->GetParent()) std::memcpy(box.parent, pParent->GetTypeBytes(), 4);
    box.nParentEnd = ParentEndOf(pBox);
    ReadTrackHandler(pBox, pReader, box.handler);
    return box;
}

bool NeedsTrackHandler(const FIELD_BOX& box)
{
    // DecodeSampleEntry is the one decoder that reads the handler.
    return FindFieldsOf(box.type, box.parent) == EFields::SampleEntry;
}

FIELD_BOX CFieldBoxTrail::Enter(const CBox* pBox, int nDepth)
{
    if (nDepth <= 0 || (size_t)nDepth > m_vecLevels.size()) {
        // The walk's first box: its context is looked up once.
        FIELD_BOX box = MakeFieldBox(pBox, m_pReader);
        m_vecLevels.clear();
        LEVEL level;
        std::memcpy(level.type, pBox && pBox->GetParent() ? pBox->GetTypeBytes() : "\0\0\0", 4);
        if (pBox && pBox->GetParent()) {
            level.nEnd = box.nParentEnd ? std::min(box.nParentEnd, EndOf(pBox)) : EndOf(pBox);
            level.pTrack = std::make_shared<TRACK_HANDLER>();
            std::memcpy(level.pTrack->handler, box.handler, 4);
            level.pTrack->bKnown = true;
        }
        m_pTrack = level.pTrack;
        m_vecLevels.push_back(std::move(level));
        return box;
    }
    m_vecLevels.resize((size_t)nDepth);
    LEVEL& up = m_vecLevels.back();
    FIELD_BOX box;
    std::memset(&box, 0, sizeof box);
    std::memcpy(box.type, pBox->GetTypeBytes(), 4);
    box.nOffset = pBox->GetOffset64();
    box.nSize = pBox->GetSize64();
    box.nHeaderSize = (uint32_t)pBox->GetHeaderSize();
    std::memcpy(box.parent, up.type, 4);
    box.nParentEnd = up.nEnd;
    LEVEL level;
    std::memcpy(level.type, box.type, 4);
    level.nEnd = up.nEnd ? std::min(up.nEnd, EndOf(pBox)) : EndOf(pBox);
    if (IsType(box.type, "trak")) {
        // A track and its boxes take its handler.
        level.bTrack = true;
        level.pTrack = std::make_shared<TRACK_HANDLER>();
    } else {
        level.pTrack = up.pTrack;
        if (up.bTrack && !up.bSeenMdia && IsType(box.type, "mdia")) {
            up.bSeenMdia = true;
            level.bFirstMdia = true;
        } else if (up.bFirstMdia && !up.pTrack->bKnown && IsType(box.type, "hdlr")) {
            ReadHandlerType(pBox, m_pReader, up.pTrack->handler);
            up.pTrack->bKnown = true;
        }
    }
    if (level.pTrack && level.pTrack->bKnown) std::memcpy(box.handler, level.pTrack->handler, 4);
    m_pTrack = level.pTrack;
    m_vecLevels.push_back(std::move(level));
    return box;
}

void CFieldBoxTrail::Leave(const CBox*, int nDepth)
{
    if (nDepth < 0 || (size_t)nDepth >= m_vecLevels.size()) return;
    // A track's first mdia, or the track, done without a hdlr: zeros.
    LEVEL& level = m_vecLevels[(size_t)nDepth];
    if ((level.bTrack || level.bFirstMdia) && !level.pTrack->bKnown) level.pTrack->bKnown = true;
    m_vecLevels.resize((size_t)nDepth);
}
