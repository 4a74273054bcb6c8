// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/StandardBoxTable.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Answers two questions about a four-byte box type: where its children begin, and whether it is a
// known visual or audio sample entry. The rows and the two code lists are merged on first use into
// one list sorted by numeric code, and both public lookups go through the same binary search over
// it. Each then returns its own half of the entry found, so a type known to one lookup gives null
// or None in the other.
const STANDARD_ROW kRows[] = {
    // Pure containers.
    {"moov", EChildStart::AfterHeader, 0}, {"trak", EChildStart::AfterHeader, 0},
    {"edts", EChildStart::AfterHeader, 0}, {"mdia", EChildStart::AfterHeader, 0},
    {"minf", EChildStart::AfterHeader, 0}, {"dinf", EChildStart::AfterHeader, 0},
    {"stbl", EChildStart::AfterHeader, 0}, {"mvex", EChildStart::AfterHeader, 0},
    {"moof", EChildStart::AfterHeader, 0}, {"traf", EChildStart::AfterHeader, 0},
    {"mfra", EChildStart::AfterHeader, 0}, {"udta", EChildStart::AfterHeader, 0},
    {"tref", EChildStart::AfterHeader, 0}, {"trgr", EChildStart::AfterHeader, 0},
    {"sinf", EChildStart::AfterHeader, 0}, {"schi", EChildStart::AfterHeader, 0},
    {"rinf", EChildStart::AfterHeader, 0}, {"strk", EChildStart::AfterHeader, 0},
    {"strd", EChildStart::AfterHeader, 0}, {"meco", EChildStart::AfterHeader, 0},
    {"iprp", EChildStart::AfterHeader, 0}, {"ipco", EChildStart::AfterHeader, 0},
    {"grpl", EChildStart::AfterHeader, 0}, {"ilst", EChildStart::AfterHeader, 0},
    // QuickTime containers.
    {"wave", EChildStart::AfterHeader, 0}, {"tapt", EChildStart::AfterHeader, 0},
    {"clip", EChildStart::AfterHeader, 0}, {"matt", EChildStart::AfterHeader, 0},
    {"gmhd", EChildStart::AfterHeader, 0},
    // Containers with fields first.
    {"meta", EChildStart::Meta, 0},
    {"dref", EChildStart::AfterHeader, 8},   // version, flags, entry count
    {"stsd", EChildStart::AfterHeader, 8},
    {"iref", EChildStart::AfterHeader, 4},   // version, flags
    {"ipro", EChildStart::AfterHeader, 6},   // version, flags, protection count
    {"iinf", EChildStart::ItemInfo, 0},
};

// Sample entry codes known whatever the track's handler says.
const char* const kVisualCodes[] = {"avc1", "avc2", "avc3", "avc4", "hvc1", "hev1", "mp4v", "s263", "h263",
                                    "encv", "vp08", "vp09", "av01", "dvh1", "dvhe", "mjp2", "jpeg", "apcn",
                                    "apch", "apcs", "apco", "ap4h", "mjpa", "mjpb", "SVQ3", "rle ", "raw "};
const char* const kAudioCodes[] = {"mp4a", "samr", "sawb", "sawp", "sevc", "sqcp", "ssmv", "enca", "ac-3",
                                   "ec-3", "ac-4", "Opus", "fLaC", "alac", "lpcm", "sowt", "twos", "ulaw",
                                   "alaw", "ima4", "in24", "in32", "fl32", "fl64", ".mp3", "mha1", "mhm1"};

// Packs four bytes with the first one highest, so "moov" becomes 0x6D6F6F76. The casts to unsigned
// char keep a byte of 0x80 or more from being sign-extended over the others. Exactly four bytes
// are read, with no terminator needed.
uint32_t CodeOf(const char* p)
{
    return ((uint32_t)(unsigned char)p[0] << 24) | ((uint32_t)(unsigned char)p[1] << 16) |
           ((uint32_t)(unsigned char)p[2] << 8) | (uint32_t)(unsigned char)p[3];
}

// Every box of a scan looks its type up: a sorted list of codes.
struct CODE_ROW {
    uint32_t nCode;
    // Null for a sample entry code, which has no row.
    const STANDARD_ROW* pRow;
    // None for a code that comes from kRows.
    EChildStart eEntry;
};

const std::vector<CODE_ROW>& Codes()
{
    // Built once, on the first lookup, and not changed afterwards. The row pointers stay valid
    // because kRows lives as long as the program.
    static const std::vector<CODE_ROW> codes = [] {
        std::vector<CODE_ROW> v;
        for (const STANDARD_ROW& row : kRows) v.push_back({CodeOf(row.szType), &row, EChildStart::None});
        for (const char* psz : kVisualCodes) v.push_back({CodeOf(psz), nullptr, EChildStart::VisualEntry});
        for (const char* psz : kAudioCodes) v.push_back({CodeOf(psz), nullptr, EChildStart::AudioEntry});
        // The binary search in Find depends on this order. A code should stand in one list only:
        // with duplicates, the search would stop at whichever the sort put first.
        std::sort(v.begin(), v.end(), [](const CODE_ROW& a, const CODE_ROW& b) { return a.nCode < b.nCode; });
        return v;
    }();
    return codes;
}

const CODE_ROW* Find(const char* pType)
{
    const std::vector<CODE_ROW>& v = Codes();
    uint32_t nCode = CodeOf(pType);
    auto it = std::lower_bound(v.begin(), v.end(), nCode, [](const CODE_ROW& r, uint32_t n) { return r.nCode < n; });
    // lower_bound gives the first code not below nCode, which may be a different one or the end,
    // so equality is tested before the entry is used.
    return it != v.end() && it->nCode == nCode ? &*it : nullptr;
}

}  // namespace

const STANDARD_ROW* FindStandardRow(const char* pType)
{
    // "mp4a" is found here, but its pRow is null, so it gets the same answer as an unknown type.
    const CODE_ROW* p = Find(pType);
    return p ? p->pRow : nullptr;
}

EChildStart FindSampleEntryKind(const char* pType)
{
    const CODE_ROW* p = Find(pType);
    return p ? p->eEntry : EChildStart::None;
}
