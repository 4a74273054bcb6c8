// SPDX-License-Identifier: Apache-2.0
// The sample tables: timing, sync samples, chunks, sizes, offsets and sample
// groups. Each shows its count and the entries at its start and end only.
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldTable.h"
#include "boxmodel/fields/FieldText.h"

namespace {

// version and flags, then the count; false when the box stops there.
std::optional<uint64_t> CountAfterHeader(CFieldCursor& cur, CFieldList& out, const char* pszCount,
                                         unsigned nMaxVersion, unsigned* pVersion = nullptr)
{
    // Both results are optional, so callers test the returned count before using it. *pVersion is
    // written only when the header was read, which is why a caller that asks for it starts from a
    // value of its own.
    auto h = out.FullBox(cur, nMaxVersion);
    if (!h) return std::nullopt;
    if (pVersion) *pVersion = h->nVersion;
    return out.Unsigned(cur, pszCount, 4);
}

// Reads the low 32 bits as two's complement: 0xfffffffe becomes -2. The cast through uint32_t
// drops the upper half first, so that int32_t can carry the sign into 64 bits.
int64_t Signed32(uint64_t n)
{
    return (int64_t)(int32_t)(uint32_t)n;
}

// The size of one sample group description entry of a grouping type whose
// entries have a fixed size; 0 when it varies or is not known here.
uint64_t GroupEntrySize(uint32_t nGroupingType)
{
    // 0 doubles as the answer for "cannot tell", and DecodeSampleGroupDescription stops on it. A
    // type added here needs a size that matches the length test in DescribeGroupEntry, or its
    // entries fall through to plain bytes.
    switch (nGroupingType) {
    case 0x726f6c6c:   // 'roll'
    case 0x70726f6c:   // 'prol'
        return 2;
    case 0x72617020:   // 'rap '
    case 0x73796e63:   // 'sync'
    case 0x74656c65:   // 'tele'
        return 1;
    default: return 0;
    }
}

std::string DescribeGroupEntry(CFieldCursor& e, uint32_t nGroupingType)
{
    // Each known type is matched together with its length. An entry of a known type but another
    // length is not forced into that layout; it ends up in the byte listing at the bottom.
    uint64_t nLeft = (uint64_t)e.GetLeft();
    // The value is signed: the bytes ff ff give -1, not 65535.
    if ((nGroupingType == 0x726f6c6c || nGroupingType == 0x70726f6c) && nLeft == 2)
        return "roll_distance " + SignedText((int16_t)(uint16_t)e.U(2));
    // Only the low six bits are the type: 0x54 gives 20.
    if (nGroupingType == 0x73796e63 && nLeft == 1) return "NAL_unit_type " + DecimalText(e.U(1) & 0x3f);
    if (nGroupingType == 0x72617020 && nLeft == 1) {
        // The top bit is a flag and the other seven a number: 0x83 gives known 1 and 3 leading
        // samples. The byte is kept in a variable because both parts need it and e.U moves on.
        uint64_t b = e.U(1);
        return "num_leading_samples_known " + DecimalText(b >> 7) + ", num_leading_samples " + DecimalText(b & 0x7f);
    }
    if (nGroupingType == 0x74656c65 && nLeft == 1)
        return "level_independently_decodable " + DecimalText(e.U(1) >> 7);
    // 20 is the sum of the four single bytes and the 16 of the KID. Longer entries are accepted
    // too, but what follows the KID is not shown.
    if (nGroupingType == 0x73656967 && nLeft >= 20) {   // 'seig'
        // Read and dropped, so that the next read lands on the byte that holds the two block
        // counts, crypt in its high half and skip in its low: 0x19 gives 1 and 9.
        e.U(1);
        uint64_t nBlocks = e.U(1);
        uint64_t nProtected = e.U(1);
        uint64_t nIvSize = e.U(1);
        unsigned char kid[16];
        e.Read(kid, 16);
        return "crypt_byte_block " + DecimalText(nBlocks >> 4) + ", skip_byte_block " + DecimalText(nBlocks & 15) +
               ", isProtected " + DecimalText(nProtected) + ", Per_Sample_IV_Size " + DecimalText(nIvSize) +
               ", KID " + UuidText(kid);
    }
    unsigned char b[kShownBytes];
    // Bounds the read to the buffer. BytesText still gets the full length nLeft beside the bytes
    // that were read.
    uint64_t nShown = std::min<uint64_t>(nLeft, kShownBytes);
    e.Read(b, (uint32_t)nShown);
    return BytesText(b, nLeft, kShownBytes);
}

// Entries that each open with their own 32-bit length: walked one by one,
// which costs one read per entry up to the last one shown.
void AddCountedEntries(CFieldList& out, CFieldCursor& cur, uint64_t nCount, uint32_t nGroupingType)
{
    CEntryWalk walk(out, nCount, cur.GetPos());
    // A successful pass consumes at least the 4 bytes of the length, so a count far larger than
    // the box ends at the first length that cannot be read.
    for (uint64_t i = 0; i < nCount; ++i) {
        int64_t nAt = cur.GetPos();
        uint64_t nLength = 0;
        // Kept from before the length is read, so that a cut-off entry is reported from its own
        // first byte and not from behind its length.
        CFieldCursor before = cur;
        if (!cur.ReadUnsigned(4, nLength) || nLength > (uint64_t)cur.GetLeft()) {
            StopAtEntry(out, before, nAt, i, nCount, 4 + nLength);
            out.AddMissing(EntryName("entry", i), before, nAt, 4 + nLength);
            return;
        }
        // Take moves cur past the entry before the test for being shown, so the continue below
        // leaves cur at the next length. DescribeGroupEntry sees this entry's bytes alone.
        CFieldCursor entry = cur.Take(nLength);
        if (!walk.IsShown(i, nAt)) continue;
        out.Add(EntryName("entry", i), "description_length " + DecimalText(nLength) + ", " +
                                           DescribeGroupEntry(entry, nGroupingType),
                nAt, (int64_t)(4 + nLength));
        // The walk is given real positions for start and end, because with varying lengths they
        // cannot be worked out from the index.
        walk.Shown(i, cur.GetPos());
    }
    walk.Finish(cur.GetPos());
}

}  // namespace

void DecodeTimeToSample(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto nCount = CountAfterHeader(cur, out, "entry_count", 0);
    if (!nCount) return;
    AddFixedTable(out, cur, *nCount, 8, [](CFieldCursor& e, uint64_t) {
        // Read in a statement of its own: C++ does not fix the order in which the operands of +
        // are evaluated, so two reads in the return expression could swap the fields. The other
        // tables here do the same.
        uint64_t nSamples = e.U(4);
        return "sample_count " + DecimalText(nSamples) + ", sample_delta " + DecimalText(e.U(4));
    });
}

void DecodeCompositionOffset(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    unsigned nVersion = 0;
    auto nCount = CountAfterHeader(cur, out, "entry_count", 1, &nVersion);
    if (!nCount) return;
    AddFixedTable(out, cur, *nCount, 8, [nVersion](CFieldCursor& e, uint64_t) {
        uint64_t nSamples = e.U(4);
        uint64_t nOffset = e.U(4);
        // The same four bytes mean different numbers by version: fffffc00 is -1024 in version 1
        // and 4294966272 in version 0. The lambda takes a copy of nVersion for this.
        return "sample_count " + DecimalText(nSamples) + ", sample_offset " +
               (nVersion == 1 ? SignedText(Signed32(nOffset)) : DecimalText(nOffset));
    });
}

void DecodeSyncSample(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto nCount = CountAfterHeader(cur, out, "entry_count", 0);
    if (!nCount) return;
    AddFixedTable(out, cur, *nCount, 4,
                  [](CFieldCursor& e, uint64_t) { return "sample_number " + DecimalText(e.U(4)); });
}

void DecodeSampleToChunk(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto nCount = CountAfterHeader(cur, out, "entry_count", 0);
    if (!nCount) return;
    AddFixedTable(out, cur, *nCount, 12, [](CFieldCursor& e, uint64_t) {
        // All but the last of the three fields are read beforehand, which leaves a single read in
        // the expression and keeps the 12 bytes in order.
        uint64_t nFirst = e.U(4);
        uint64_t nPerChunk = e.U(4);
        return "first_chunk " + DecimalText(nFirst) + ", samples_per_chunk " + DecimalText(nPerChunk) +
               ", sample_description_index " + DecimalText(e.U(4));
    });
}

void DecodeSampleSize(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur);
    if (!h) return;
    // Size and count are both read before either is tested, so the count is listed even when no
    // table follows.
    auto nSize = out.Unsigned(cur, "sample_size", 4);
    auto nCount = out.Unsigned(cur, "sample_count", 4);
    // A sample size other than 0 is the size of every sample: no table.
    if (!nSize || !nCount || *nSize != 0) return;
    AddFixedTable(out, cur, *nCount, 4,
                  [](CFieldCursor& e, uint64_t) { return "entry_size " + DecimalText(e.U(4)); });
}

void DecodeCompactSampleSize(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    out.Pass(cur, "reserved", 3);
    auto nFieldSize = out.Unsigned(cur, "field_size", 1);
    auto nCount = out.Unsigned(cur, "sample_count", 4);
    if (!nFieldSize || !nCount) return;
    const uint64_t nBits = *nFieldSize;
    // Must come before the divisions by nBits below, which a field size of 0 would break. It also
    // limits the loop to widths that fit a byte evenly or fill whole bytes.
    if (nBits != 4 && nBits != 8 && nBits != 16) {
        out.Stop(cur.GetPos(), FIELD_STOP{EFieldStop::FieldSizeUnknown, std::string(), nBits, 0});
        return;
    }
    // Entries of 4 bits share a byte, the first in its high half.
    const int64_t nStart = cur.GetPos();
    // The entries the remaining bytes can hold, rounded down: 3 bytes of 4-bit entries hold 6, so
    // a count of 7 gives nFit 6. From index nFit on, entries are reported as missing.
    const uint64_t nFit = std::min<uint64_t>(*nCount, (uint64_t)cur.GetLeft() * 8 / nBits);
    uint64_t nNext = 0;
    for (uint64_t i : CShownEntries(*nCount, out.GetOptions(), nStart)) {
        // Positions are computed from the index, not read in sequence, so the loop can jump from
        // the first entries to the last. With 4 bits, entry 5 starts at 5 * 4 / 8 = byte 2.
        int64_t nAt = nStart + (int64_t)(i * nBits / 8);
        int64_t nBytes = nBits == 16 ? 2 : 1;
        // A jump in the index means entries were left out; they get one line for the whole range.
        // nNext is the first index not yet accounted for.
        if (i > nNext) {
            int64_t nFrom = nStart + (int64_t)(nNext * nBits / 8);
            AddSkippedEntries(out, nNext, i, nFrom, nAt - nFrom, nStart, *nCount);
        }
        nNext = i + 1;
        if (i >= nFit) {
            int64_t nStopAt = nStart + (int64_t)(nFit * nBits / 8);
            StopAtEntry(out, cur.Window(nStopAt, nBytes), nStopAt, nFit, *nCount, nBytes);
            out.AddMissing(EntryName("entry", i), cur.Window(nAt, nBytes), nAt, nBytes);
            continue;
        }
        CFieldCursor e = cur.Window(nAt, nBytes);
        uint64_t n = e.U((int)nBytes);
        // With the byte 0x3a, the even entry gets 3 and the odd one 10.
        if (nBits == 4) n = i % 2 == 0 ? n >> 4 : n & 15;
        out.Add(EntryName("entry", i), "entry_size " + DecimalText(n), nAt, nBytes);
    }
    if (nNext < *nCount) {
        int64_t nFrom = nStart + (int64_t)(nNext * nBits / 8);
        // The end is rounded up to a whole byte: 7 entries of 4 bits are 28 bits and take (28 + 7)
        // / 8 = 4 bytes.
        AddSkippedEntries(out, nNext, *nCount, nFrom, nStart + (int64_t)((*nCount * nBits + 7) / 8) - nFrom, nStart,
                          *nCount);
    }
    // Covers a table that is cut off among entries not shown, where the loop may not have met a
    // missing one.
    if (nFit < *nCount) {
        int64_t nStopAt = nStart + (int64_t)(nFit * nBits / 8);
        StopAtEntry(out, cur.Window(nStopAt, 2), nStopAt, nFit, *nCount, nBits == 16 ? 2 : 1);
    }
}

void DecodeChunkOffset(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box)
{
    auto nCount = CountAfterHeader(cur, out, "entry_count", 0);
    if (!nCount) return;
    // Any type other than co64 is read with 4-byte offsets.
    const int w = IsType(box.type, "co64") ? 8 : 4;
    AddFixedTable(out, cur, *nCount, (uint64_t)w,
                  [w](CFieldCursor& e, uint64_t) { return "chunk_offset " + DecimalText(e.U(w)); });
}

void DecodeSampleGroupDescription(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur);
    if (!h) return;
    auto nType = out.FourCC(cur, "grouping_type");
    if (!nType) return;
    uint64_t nDefaultLength = 0;
    // What stands between the grouping type and the count depends on the version: a default length
    // in 1, an index from 2 on, nothing in 0.
    if (h->nVersion == 1) {
        auto n = out.Unsigned(cur, "default_length", 4);
        if (!n) return;
        nDefaultLength = *n;
    } else if (h->nVersion >= 2) {
        if (!out.Unsigned(cur, "default_sample_description_index", 4)) return;
    }
    auto nCount = out.Unsigned(cur, "entry_count", 4);
    if (!nCount) return;
    // A default length of 0 in version 1 means that entries carry their own lengths, so their
    // positions are found only by walking them.
    if (h->nVersion == 1 && nDefaultLength == 0) {
        AddCountedEntries(out, cur, *nCount, *nType);
        return;
    }
    // Outside version 1 the box does not give a length, so it must come from the type: 'roll'
    // gives 2, while 'seig' gives 0 and stops here. The 'seig' text is therefore reached through
    // version 1 only.
    uint64_t nEntrySize = h->nVersion == 1 ? nDefaultLength : GroupEntrySize(*nType);
    if (nEntrySize == 0) {
        out.Stop(cur.GetPos(), FIELD_STOP{EFieldStop::GroupingSizeUnknown, FourCCText(*nType), 0, 0});
        return;
    }
    const uint32_t nGroupingType = *nType;
    AddFixedTable(out, cur, *nCount, nEntrySize,
                  [nGroupingType](CFieldCursor& e, uint64_t) { return DescribeGroupEntry(e, nGroupingType); });
}

void DecodeSampleToGroup(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur);
    if (!h) return;
    if (!out.FourCC(cur, "grouping_type")) return;
    // Only version 1 has this field. Reading it in another version would take the entry count for
    // the parameter.
    if (h->nVersion == 1 && !out.Unsigned(cur, "grouping_type_parameter", 4)) return;
    auto nCount = out.Unsigned(cur, "entry_count", 4);
    if (!nCount) return;
    AddFixedTable(out, cur, *nCount, 8, [](CFieldCursor& e, uint64_t) {
        uint64_t nSamples = e.U(4);
        return "sample_count " + DecimalText(nSamples) + ", group_description_index " + DecimalText(e.U(4));
    });
}
