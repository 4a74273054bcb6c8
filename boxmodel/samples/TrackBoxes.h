// SPDX-License-Identifier: Apache-2.0
// Where a track's sample boxes lie: found by type among the children of the
// boxes the standard puts them in (moov/trak/mdia/minf/stbl, moov/mvex,
// moof/traf), under either rule set. A place keeps the box's bytes cut to
// its parents', so nothing is read past a parent that ends early.
#pragma once
#include <cstdint>
#include <vector>

class CBox;
class CByteReader;
class CFieldCursor;

struct BOX_PLACE {
    char type[4] = {0, 0, 0, 0};
    int64_t nOffset = -1;   // the box's first byte; -1 when there is no such box
    int64_t nPayload = 0;   // the first byte after its header
    int64_t nEnd = 0;       // where its bytes end, cut to its parents'
    const CBox* pBox = nullptr;

    bool IsThere() const { return nOffset >= 0; }
};

// The trak box that holds pBox (pBox itself for a trak), or null.
const CBox* TrackBoxOf(const CBox* pBox);

// The place of pBox, a child of a box whose bytes end at nParentEnd (-1: the file's).
BOX_PLACE PlaceOf(const CBox* pBox, int64_t nParentEnd);
// The first child of type pszType of the box at place, or no place.
BOX_PLACE FindChildPlace(const BOX_PLACE& parent, const char* pszType);
// A cursor over the box's payload.
CFieldCursor PayloadCursor(CByteReader* pReader, const BOX_PLACE& place);

struct TRACK_BOXES {
    BOX_PLACE trak, tkhd, elst, mdhd, hdlr, stsd, stts, ctts, stsc, stsz, stz2, stco, co64, stss;
};
TRACK_BOXES FindTrackBoxes(const BOX_PLACE& trak);

// A track's defaults for its fragments (mvex/trex).
struct TRACK_EXTENDS {
    uint32_t nTrackId = 0;
    uint32_t nDescriptionIndex = 0;
    uint32_t nDuration = 0;
    uint32_t nSize = 0;
    uint32_t nFlags = 0;
    int64_t nOffset = -1;   // the trex box; -1 when the track has none
    int64_t nPayload = 0;   // its first byte after the header
};
// Every trex of the movie, in file order (those cut short keep what they hold).
std::vector<TRACK_EXTENDS> ReadTrackExtends(CByteReader* pReader, const BOX_PLACE& moov);
