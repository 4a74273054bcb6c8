// SPDX-License-Identifier: Apache-2.0
// The box details of one box: its header fields, then the fields its type's
// decoder reads from the payload. A type without a decoder gives the header
// fields alone. Reads go only through the reader and only inside the box and
// the file.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "boxmodel/fields/FieldTypes.h"

class CBox;
class CByteReader;

FIELD_RESULT DecodeBoxFields(CByteReader* pReader, const FIELD_BOX& box,
                             const FIELD_OPTIONS& options = FIELD_OPTIONS());
// False when the box would give its header fields only.
bool HasFieldDecoder(const FIELD_BOX& box);
// The first field of that name, or null.
const BOX_FIELD* FindField(const FIELD_RESULT& result, const std::string& strName);

// The description of a node of the scan's tree: 8-byte header, the parent's
// type (zeros below the root) and the handler_type of the enclosing track,
// read through the reader from the hdlr in the track's mdia.
FIELD_BOX MakeFieldBox(const CBox* pBox, CByteReader* pReader);

// The handler of a track: handler_type of the first hdlr in the track's first
// mdia, zeros when there is none. Known once that hdlr (or the end of that
// mdia, or of the track) has been passed.
struct TRACK_HANDLER {
    char handler[4] = {0, 0, 0, 0};
    bool bKnown = false;
};

// Whether a box's details depend on its track's handler (a sample entry's
// layout does).
bool NeedsTrackHandler(const FIELD_BOX& box);

// The FIELD_BOX of each node of a depth-first walk in constant time a node:
// the parent's type and the enclosing track are kept a level each, so it
// serves a streamed scan too, which keeps no children. A track's handler lies
// in its own boxes: a box met before it gives zeros there, and GetTrack says
// when the handler becomes known (MakeFieldBox, looking ahead in a tree, gives
// it at once).
class CFieldBoxTrail {
public:
    explicit CFieldBoxTrail(CByteReader* pReader) : m_pReader(pReader) {}
    // The description of pBox, met at nDepth of the walk (0 for its first
    // box, whose context a tree tells).
    FIELD_BOX Enter(const CBox* pBox, int nDepth);
    // pBox, met at nDepth, has all its children behind it.
    void Leave(const CBox* pBox, int nDepth);
    // The track of the box entered last, null when it lies in none.
    const std::shared_ptr<const TRACK_HANDLER>& GetTrack() const { return m_pTrack; }

private:
    struct LEVEL {
        char type[4];
        int64_t nEnd = 0;                        // where this box's bytes end, cut to its parents'; 0 for the root
        std::shared_ptr<TRACK_HANDLER> pTrack;   // the track the box lies in, or is
        bool bTrack = false;                     // a trak
        bool bSeenMdia = false;                  // a trak whose first mdia has come
        bool bFirstMdia = false;                 // the first mdia of its trak
    };
    CByteReader* m_pReader;
    std::vector<LEVEL> m_vecLevels;
    std::shared_ptr<const TRACK_HANDLER> m_pTrack;
};
