// SPDX-License-Identifier: Apache-2.0
// Common encryption: protection system headers, track encryption defaults,
// sample auxiliary information sizes and offsets, sample encryption, and the
// original format and scheme of a protected sample entry.
#include <cstring>

#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldTable.h"
#include "boxmodel/fields/FieldText.h"

namespace {

// Subsample pairs written out per sample encryption entry.
constexpr uint64_t kShownSubsamples = 4;

// Returns nullptr for an unknown id, and DecodeProtectionSystem then shows the id without a name.
const char* SystemName(const unsigned char* pId)
{
    static const struct {
        unsigned char id[16];
        const char* pszName;
    } kSystems[] = {
        {{0x10, 0x77, 0xef, 0xec, 0xc0, 0xb2, 0x4d, 0x02, 0xac, 0xe3, 0x3c, 0x1e, 0x52, 0xe2, 0xfb, 0x4b}, "Common"},
        {{0xed, 0xef, 0x8b, 0xa9, 0x79, 0xd6, 0x4a, 0xce, 0xa3, 0xc8, 0x27, 0xdc, 0xd5, 0x1d, 0x21, 0xed}, "Widevine"},
        {{0x9a, 0x04, 0xf0, 0x79, 0x98, 0x40, 0x42, 0x86, 0xab, 0x92, 0xe6, 0x5b, 0xe0, 0x88, 0x5f, 0x95}, "PlayReady"},
        {{0x94, 0xce, 0x86, 0xfb, 0x07, 0xff, 0x4f, 0x43, 0xad, 0xb8, 0x93, 0xd2, 0xfa, 0x96, 0x8c, 0xa2}, "FairPlay"},
    };
    for (const auto& s : kSystems)
        if (std::memcmp(s.id, pId, 16) == 0) return s.pszName;
    return nullptr;
}

// Moves the cursor over n bytes and writes two digits for each, so 0a ff gives "0aff". It reports
// no failure, so the length has to be checked beforehand where that matters.
std::string HexBytes(CFieldCursor& e, uint64_t n)
{
    std::string s;
    for (uint64_t i = 0; i < n; ++i) s += FormatText("%02x", (unsigned)e.U(1));
    return s;
}

// aux_info_type and its parameter, present with flag 1.
bool AuxInfoType(CFieldList& out, CFieldCursor& cur, uint32_t nFlags)
{
    // Without the flag the fields are absent, which is a success with nothing read. False means
    // that one of them couldn't be read, and the callers stop there.
    if (!(nFlags & 1)) return true;
    return out.FourCC(cur, "aux_info_type") && out.Unsigned(cur, "aux_info_type_parameter", 4);
}

// Walks the sample encryption entries with IVs of nIvSize bytes. True when
// they fill the box exactly; the offsets of the entries in arrWanted (sorted)
// are kept in arrOffsets.
bool WalkEncryptionEntries(CFieldCursor cur, uint64_t nCount, uint64_t nIvSize, bool bSubsamples,
                           const CShownEntries& wanted, std::vector<int64_t>& arrOffsets)
{
    // The same vector is passed in for one candidate size after another, and a walk that failed
    // may have left offsets in it.
    arrOffsets.clear();
    if (!bSubsamples) {
        // Without subsamples an entry is nothing but its IV, so one multiplication replaces the
        // walk. Ten samples with 80 bytes left fit a size of 8 and no other.
        if ((uint64_t)cur.GetLeft() != nCount * nIvSize) return false;
        for (uint64_t i : wanted) arrOffsets.push_back(cur.GetPos() + (int64_t)(i * nIvSize));
        return true;
    }
    // Subsample counts differ from entry to entry, so each offset is known only after walking all
    // entries before it. An entry with an 8-byte IV and 2 subsamples takes 8 + 2 + 12 = 22 bytes.
    // The cursor came by value, so the caller's stays where it was.
    for (uint64_t i = 0; i < nCount; ++i) {
        if (wanted.Contains(i)) arrOffsets.push_back(cur.GetPos());
        uint64_t nSubsamples = 0;
        if (!cur.Skip(nIvSize) || !cur.ReadUnsigned(2, nSubsamples) || !cur.Skip(nSubsamples * 6)) return false;
    }
    // Bytes left over mean that the size tried is wrong, even though every entry could be read.
    return cur.AtEnd();
}

std::string DescribeEncryptionEntry(CFieldCursor e, uint64_t nIvSize, bool bSubsamples)
{
    // With an IV size of 0 the text starts at the subsample count, or is empty if there are no
    // subsamples either.
    std::string s = nIvSize ? "InitializationVector " + HexBytes(e, nIvSize) : std::string();
    if (!bSubsamples) return s;
    uint64_t nSubsamples = e.U(2);
    s += (s.empty() ? "" : ", ") + std::string("subsample_count ") + DecimalText(nSubsamples);
    // Stops after kShownSubsamples pairs. The rest can stay unread, since the caller takes the
    // entry's size from a cursor of its own.
    for (uint64_t j = 0; j < nSubsamples && j < kShownSubsamples; ++j) {
        uint64_t nClear = e.U(2);
        uint64_t nProtected = e.U(4);
        s += ", (" + DecimalText(nClear) + " clear, " + DecimalText(nProtected) + " protected)";
    }
    if (nSubsamples > kShownSubsamples) s += ", ...";
    return s;
}

}  // namespace

void DecodeProtectionSystem(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur);
    if (!h) return;
    unsigned char id[16];
    if (!out.Uuid(cur, "SystemID", id)) return;
    if (const char* pszName = SystemName(id)) out.Append(std::string(" (") + pszName + ")");
    // Version 0 has no key ids. Later versions put them ahead of DataSize, so they must be read to
    // reach it.
    if (h->nVersion > 0) {
        auto nKids = out.Unsigned(cur, "KID_count", 4);
        if (!nKids) return;
        AddFixedTable(
            out, cur, *nKids, 16, [](CFieldCursor& e, uint64_t) { return HexBytes(e, 16); }, "KID");
        // If the table stopped early, the cursor may not be at DataSize, and the bytes there would
        // be misread as a size.
        if (out.IsStopped()) return;
    }
    auto nSize = out.Unsigned(cur, "DataSize", 4);
    if (nSize) out.Bytes(cur, "Data", *nSize);
}

void DecodeTrackEncryption(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur);
    if (!h) return;
    out.Pass(cur, "reserved", 1);
    // The same byte is reserved in version 0 and holds two 4-bit counts later on. 0x19 gives a
    // crypt block of 1 from the high half and a skip block of 9 from the low half.
    if (h->nVersion == 0) {
        out.Pass(cur, "reserved", 1);
    } else {
        uint64_t b;
        int64_t nAt;
        if (!out.Take(cur, "default_crypt_byte_block", 1, b, nAt)) return;
        out.AddBits("default_crypt_byte_block", b, 4, 4, nAt, 1);
        out.AddBits("default_skip_byte_block", b, 0, 4, nAt, 1);
    }
    auto nProtected = out.Unsigned(cur, "default_isProtected", 1);
    auto nIvSize = out.Unsigned(cur, "default_Per_Sample_IV_Size", 1);
    if (!nProtected || !nIvSize) return;
    int64_t nAt = cur.GetPos();
    CFieldCursor before = cur;
    // Checked here because HexBytes can't tell its caller that bytes were missing.
    if (cur.GetLeft() < 16) {
        out.AddMissing("default_KID", before, nAt, 16);
        return;
    }
    out.Add("default_KID", HexBytes(cur, 16), nAt, 16);
    // A protected track without per-sample IVs uses one constant IV, stored as a size byte and
    // that many bytes. In any other case these fields are absent.
    if (*nProtected == 1 && *nIvSize == 0) {
        auto nConstant = out.Unsigned(cur, "default_constant_IV_size", 1);
        if (nConstant) out.Bytes(cur, "default_constant_IV", *nConstant);
    }
}

void DecodeAuxInfoSizes(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur);
    if (!h || !AuxInfoType(out, cur, h->nFlags)) return;
    auto nDefault = out.Unsigned(cur, "default_sample_info_size", 1);
    auto nCount = out.Unsigned(cur, "sample_count", 4);
    // A default other than 0 holds for all samples, so no table follows. Only a default of 0 is
    // followed by one size byte per sample.
    if (!nDefault || !nCount || *nDefault != 0) return;
    AddFixedTable(out, cur, *nCount, 1,
                  [](CFieldCursor& e, uint64_t) { return "sample_info_size " + DecimalText(e.U(1)); });
}

void DecodeAuxInfoOffsets(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur);
    if (!h || !AuxInfoType(out, cur, h->nFlags)) return;
    auto nCount = out.Unsigned(cur, "entry_count", 4);
    if (!nCount) return;
    // Version 0 stores 32-bit offsets, later versions 64-bit ones. The width is both the entry
    // size and the number of bytes read in the lambda.
    const int w = h->nVersion == 0 ? 4 : 8;
    AddFixedTable(out, cur, *nCount, (uint64_t)w,
                  [w](CFieldCursor& e, uint64_t) { return "offset " + DecimalText(e.U(w)); });
}

void DecodeSampleEncryption(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur);
    if (!h) return;
    const bool bSubsamples = (h->nFlags & 2) != 0;
    if (bSubsamples) out.Append(" (UseSubSampleEncryption)");
    // This box doesn't state its IV size, so -1 asks for it to be worked out from the entries.
    DecodeSampleEncryptionEntries(cur, out, bSubsamples, -1);
}

// A negative nKnownIvSize means that the size is unknown and candidates are tried. A size of 0 or
// more is taken as given, but still has to fit the entries.
void DecodeSampleEncryptionEntries(CFieldCursor& cur, CFieldList& out, bool bSubsamples, int nKnownIvSize)
{
    auto nCount = out.Unsigned(cur, "sample_count", 4);
    // With no samples there is nothing to show, and no entries from which a size could be found.
    if (!nCount || *nCount == 0) return;
    // The IV size is the track's (tenc), not this box's: unless the box says
    // it, the size that makes the entries fill the box is taken.
    const int64_t nTable = cur.GetPos();
    const CShownEntries shown(*nCount, out.GetOptions(), nTable);
    // Copied to a vector because the loop below needs the neighbouring index as well. arrShown[k]
    // and arrOffsets[k] belong to the same entry.
    std::vector<uint64_t> arrShown;
    for (uint64_t i : shown) arrShown.push_back(i);
    std::vector<int64_t> arrOffsets;
    uint64_t nIvSize = 0;
    bool bFound = false;
    if (nKnownIvSize >= 0) {
        nIvSize = (uint64_t)nKnownIvSize;
        bFound = WalkEncryptionEntries(cur, *nCount, nIvSize, bSubsamples, shown, arrOffsets);
        // A given size that doesn't fit ends the decoding. The candidates below aren't tried in
        // its place.
        if (!bFound) {
            out.Stop(cur.GetPos(), FIELD_STOP{EFieldStop::IvSizeMismatch, std::string(), nIvSize, 0});
            return;
        }
    }
    // The first size that fits wins, so the order matters. Three samples without subsamples in 48
    // bytes fail with 8, which needs 24, and pass with 16. The field added then has length 0, as
    // the size is worked out and not stored in the box.
    for (uint64_t nCandidate : {8u, 16u, 0u}) {
        if (bFound) break;
        if (WalkEncryptionEntries(cur, *nCount, nCandidate, bSubsamples, shown, arrOffsets)) {
            nIvSize = nCandidate;
            bFound = true;
            out.Add("Per_Sample_IV_Size", DecimalText(nIvSize) + " (as the entries fill the box)", cur.GetPos(), 0);
        }
    }
    if (!bFound) {
        out.Stop(cur.GetPos(), FIELD_STOP{EFieldStop::NoIvSize, std::string(), 0, 0});
        return;
    }
    int64_t nPreviousEnd = cur.GetPos();
    for (size_t k = 0; k < arrShown.size(); ++k) {
        // A jump in the indexes means that entries were left out. If 2 is followed by 97, entries
        // 3 to 96 are summed up in one line, covering the bytes from the end of entry 2 to the
        // start of entry 97.
        if (k > 0 && arrShown[k] > arrShown[k - 1] + 1)
            AddSkippedEntries(out, arrShown[k - 1] + 1, arrShown[k], nPreviousEnd, arrOffsets[k] - nPreviousEnd, nTable,
                              *nCount);
        // The window runs to the end of the box because the entry's own length isn't known yet. A
        // second cursor measures it, so that e is still at the start when the entry is described.
        CFieldCursor e = cur.Window(arrOffsets[k], (uint64_t)(cur.GetEnd() - arrOffsets[k]));
        CFieldCursor sizer = e;
        uint64_t nSub = 0;
        sizer.Skip(nIvSize);
        if (bSubsamples) sizer.ReadUnsigned(2, nSub);
        // The size counts all subsamples, not just those written out, so the field covers the
        // whole entry.
        int64_t nSize = (int64_t)nIvSize + (bSubsamples ? 2 + (int64_t)nSub * 6 : 0);
        out.Add(EntryName("entry", arrShown[k]), DescribeEncryptionEntry(e, nIvSize, bSubsamples), arrOffsets[k], nSize);
        nPreviousEnd = arrOffsets[k] + nSize;
    }
    // Sums up what follows the last entry shown, or the whole table if none was. The index is one
    // past the last, so equality with the count means that nothing is left.
    uint64_t nShownEnd = arrShown.empty() ? 0 : arrShown.back() + 1;
    if (nShownEnd < *nCount)
        AddSkippedEntries(out, nShownEnd, *nCount, nPreviousEnd, cur.GetEnd() - nPreviousEnd, nTable, *nCount);
    // The entries were read through copies and windows, so cur is still at the start of the table
    // and has to be moved past it.
    cur.SeekTo(cur.GetEnd());
}

void DecodeOriginalFormat(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.FourCC(cur, "data_format");
}

void DecodeSchemeType(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur);
    if (!h) return;
    out.FourCC(cur, "scheme_type");
    out.Hex(cur, "scheme_version", 4);
    // The URI is present only with flag 1. Without it the box ends after the version.
    if (h->nFlags & 1) out.CString(cur, "scheme_uri");
}
