// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/checks/CheckedRows.h"

#include <cstring>

namespace {

// Looks a box type up in one string of four-letter codes run together.
const char kChecked[] =
    "ftyp" "styp" "moov" "moof" "mfra" "mdat" "sidx" "mvhd" "trak" "tkhd" "edts" "elst" "mdia" "mdhd" "minf"
    "vmhd" "smhd" "hmhd" "nmhd" "dinf" "dref" "stbl" "stsd" "stts" "ctts" "stss" "stsz" "stz2" "stsc" "stco"
    "co64" "mvex" "mehd" "trex" "mfhd" "traf" "tfhd" "tfdt" "trun" "tfra" "mfro";

}  // namespace

bool IsCheckedRow(const char* pType)
{
    // Steps by whole codes, so no match straddles two; the terminating zero ends the loop.
    for (const char* p = kChecked; *p; p += 4)
        if (std::memcmp(p, pType, 4) == 0) return true;
    return false;
}
