// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/samples/TrackBoxes.h"

#include <algorithm>
#include <cstring>

#include "boxmodel/Box.h"
#include "boxmodel/fields/FieldCursor.h"

// Turns boxes of the parsed tree into byte ranges for payload readers. Lookups compare four-byte
// types, and FindChildPlace hands the parent's already cut end to PlaceOf, so a cut made high up
// carries down the whole chain. A missing box becomes a place without a pBox, which further
// lookups pass on as missing and PayloadCursor turns into an empty range. FindTrackBoxes and
// ReadTrackExtends are built from these pieces.
const CBox* TrackBoxOf(const CBox* pBox)
{
    for (const CBox* p = pBox; p; p = p->GetParent())
        if (std::memcmp(p->GetTypeBytes(), "trak", 4) == 0) return p;
    return nullptr;
}

BOX_PLACE PlaceOf(const CBox* pBox, int64_t nParentEnd)
{
    BOX_PLACE place;
    if (!pBox) return place;
    std::memcpy(place.type, pBox->GetTypeBytes(), 4);
    place.pBox = pBox;
    place.nOffset = pBox->GetOffset64();
    place.nPayload = place.nOffset + pBox->GetHeaderSize();
    int64_t nEnd;
    // An end past INT64_MAX is held there and a negative size counts as 0, so nEnd can't wrap
    // below nOffset.
    if (__builtin_add_overflow(place.nOffset, std::max<int64_t>(0, pBox->GetSize64()), &nEnd)) nEnd = INT64_MAX;
    place.nEnd = nParentEnd >= 0 ? std::min(nEnd, nParentEnd) : nEnd;
    // Must follow the cut, which may leave nEnd inside the header: the payload is then empty, not
    // negative in length. With offset 100, header 8, size 50 and parent end 130, nEnd goes from
    // 150 to 130 and the payload is 22 bytes.
    place.nEnd = std::max(place.nEnd, place.nPayload);
    return place;
}

BOX_PLACE FindChildPlace(const BOX_PLACE& parent, const char* pszType)
{
    if (!parent.pBox) return BOX_PLACE();
    for (const CBox* p = parent.pBox->GetFirstChild(); p; p = p->GetNextSibling())
        if (std::memcmp(p->GetTypeBytes(), pszType, 4) == 0) return PlaceOf(p, parent.nEnd);
    return BOX_PLACE();
}

CFieldCursor PayloadCursor(CByteReader* pReader, const BOX_PLACE& place)
{
    return CFieldCursor(pReader, place.nPayload, place.IsThere() ? place.nEnd : place.nPayload);
}

TRACK_BOXES FindTrackBoxes(const BOX_PLACE& trak)
{
    TRACK_BOXES boxes;
    boxes.trak = trak;
    boxes.tkhd = FindChildPlace(trak, "tkhd");
    boxes.elst = FindChildPlace(FindChildPlace(trak, "edts"), "elst");
    BOX_PLACE mdia = FindChildPlace(trak, "mdia");
    boxes.mdhd = FindChildPlace(mdia, "mdhd");
    boxes.hdlr = FindChildPlace(mdia, "hdlr");
    BOX_PLACE stbl = FindChildPlace(FindChildPlace(mdia, "minf"), "stbl");
    boxes.stsd = FindChildPlace(stbl, "stsd");
    boxes.stts = FindChildPlace(stbl, "stts");
    boxes.ctts = FindChildPlace(stbl, "ctts");
    boxes.stsc = FindChildPlace(stbl, "stsc");
    boxes.stsz = FindChildPlace(stbl, "stsz");
    boxes.stz2 = FindChildPlace(stbl, "stz2");
    boxes.stco = FindChildPlace(stbl, "stco");
    boxes.co64 = FindChildPlace(stbl, "co64");
    boxes.stss = FindChildPlace(stbl, "stss");
    return boxes;
}

std::vector<TRACK_EXTENDS> ReadTrackExtends(CByteReader* pReader, const BOX_PLACE& moov)
{
    std::vector<TRACK_EXTENDS> arr;
    BOX_PLACE mvex = FindChildPlace(moov, "mvex");
    if (!mvex.pBox) return arr;
    for (const CBox* p = mvex.pBox->GetFirstChild(); p; p = p->GetNextSibling()) {
        if (std::memcmp(p->GetTypeBytes(), "trex", 4) != 0) continue;
        BOX_PLACE trex = PlaceOf(p, mvex.nEnd);
        CFieldCursor cur = PayloadCursor(pReader, trex);
        TRACK_EXTENDS t;
        t.nOffset = trex.nOffset;
        t.nPayload = trex.nPayload;
        // The cursor moves on with each read, so this skip and the order of the reads decide which
        // value lands in which field.
        cur.Skip(4);   // version and flags
        t.nTrackId = (uint32_t)cur.U(4);
        t.nDescriptionIndex = (uint32_t)cur.U(4);
        t.nDuration = (uint32_t)cur.U(4);
        t.nSize = (uint32_t)cur.U(4);
        t.nFlags = (uint32_t)cur.U(4);
        arr.push_back(t);
    }
    return arr;
}
