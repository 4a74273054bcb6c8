// SPDX-License-Identifier: Apache-2.0
// The box details of one box: its header fields, then the fields its type's
// decoder reads from the payload. A type without a decoder gives the header
// fields alone. Reads go only through the reader and only inside the box and
// the file.
#pragma once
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

// The FIELD_BOX of each node of a depth-first walk in constant time a node:
// the parent's type and the enclosing track's handler are kept a level each.
class CFieldBoxTrail {
public:
    explicit CFieldBoxTrail(CByteReader* pReader) : m_pReader(pReader) {}
    // The description of pBox, met at nDepth of the walk (0 for its first box).
    FIELD_BOX Enter(const CBox* pBox, int nDepth);

private:
    struct LEVEL {
        char type[4];
        char handler[4];
        int64_t nEnd;   // where this box's bytes end, cut to its parents'; 0 for the root
    };
    CByteReader* m_pReader;
    std::vector<LEVEL> m_vecLevels;
};
