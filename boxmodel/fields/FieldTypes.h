// SPDX-License-Identifier: Apache-2.0
// The box details: what a box says, as an ordered list of named fields, each
// with the bytes of the file it was read from.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "boxmodel/fields/FieldStop.h"

// A box as the details need it, whichever scan found it.
struct FIELD_BOX {
    char type[4];
    int64_t nOffset;       // first byte of the box's size field
    int64_t nSize;         // declared size, header included
    uint32_t nHeaderSize;  // 8; 16 with a largesize; 16 more when it holds a uuid usertype
    char handler[4];       // handler_type of the enclosing track's hdlr, zeros if unknown
    char parent[4];        // type of the parent box, zeros at the top level
    // Where the bytes of the parent end (each parent cut to the one above):
    // a box that runs past its parent is read only up to there. 0 when the
    // parent is the file.
    int64_t nParentEnd;
};

struct BOX_FIELD {
    std::string strName;   // identifier as in the standards: timescale, entry_count, entry[0]
    std::string strValue;  // plain text; empty when missing
    int64_t nOffset;       // bytes of the file the value stands in
    int64_t nSize;
    bool bMissing;         // the field lies past the end of the box or of the file
    // The value as a number, in decimal (-12, 1000, 0.5), when it is one:
    // counts, sizes, times, flags, fixed point. Empty for texts and codes.
    std::string strNumber;
};

// Where the fields go one by one when nobody is to keep them all (a search
// that reads every entry of every table). Nothing is deleted through it.
class CFieldSink {
public:
    virtual void OnField(const BOX_FIELD& field) = 0;

protected:
    ~CFieldSink() = default;
};

struct FIELD_OPTIONS {
    // Entries of a table shown from its start and from its end; the rest is
    // one "…" field.
    int nFirstEntries = 3;
    int nLastEntries = 1;
    // A window on one table: its entries [nWindowFirst, nWindowFirst +
    // nWindowCount) are shown as well. The table is named by the byte its
    // first entry begins at (FIELD_GAP::nTable); kEveryTable opens the window
    // on every table of the box.
    static constexpr int64_t kEveryTable = -2;
    int64_t nWindowTable = -1;
    uint64_t nWindowFirst = 0;
    uint64_t nWindowCount = 0;
    // Not null: each field goes there as it is read, and arrFields stays empty.
    CFieldSink* pSink = nullptr;
};

// A run of entries of a table that is not shown: the "…" field standing for it.
struct FIELD_GAP {
    size_t nField;      // the "…" field's index among the fields (in arrFields, or as told to the sink)
    int64_t nTable;     // the byte the table's first entry begins at
    uint64_t nFirst;    // the entries [nFirst, nEnd) are not shown
    uint64_t nEnd;
    uint64_t nCount;    // the table's entries
};

struct FIELD_RESULT {
    std::vector<BOX_FIELD> arrFields;
    // The runs of table entries not shown, in the order of their fields.
    std::vector<FIELD_GAP> arrGaps;
    // Empty when the box was read to its end; otherwise where and why the
    // decoder stopped ("stopped at offset 120: entry 3 of 10 runs past the box"):
    // the text in English, and the message for a text in another language.
    std::string strStop;
    int64_t nStopOffset = -1;
    FIELD_STOP stop;
};
