// SPDX-License-Identifier: Apache-2.0
// The table of the standard rules: which boxes hold child boxes and where
// they begin. ISO/IEC 14496-12 with 14496-14/-15, 3GPP TS 26.244 and the
// QuickTime file format. A type without a row is a leaf: its payload is never
// read for children. Extend it by adding a row.
#pragma once
#include <cstdint>

enum class EChildStart : uint8_t {
    None,          // a leaf
    AfterHeader,   // children right after the header, plus nSkip bytes of fields
    Meta,          // a full box in ISO files; QuickTime's has no version field
    ItemInfo,      // a full box, then an entry count of 16 bits (version 0) or 32
    SampleEntry,   // a child of a sample description: by the track's handler and its code
    VisualEntry,   // 78 bytes of fields
    AudioEntry,    // 28 bytes of fields, 16 or 36 more in QuickTime's versions 1 and 2
};

struct STANDARD_ROW {
    char szType[5];
    EChildStart eStart;
    uint8_t nSkip;   // bytes of fields after the header before the children (AfterHeader)
};

// The row of a type (four bytes), or null: a leaf.
const STANDARD_ROW* FindStandardRow(const char* pType);
// The kind of a sample entry of this code: visual, audio, or none (not known).
EChildStart FindSampleEntryKind(const char* pType);
