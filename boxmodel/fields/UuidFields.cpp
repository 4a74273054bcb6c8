// SPDX-License-Identifier: Apache-2.0
// uuid boxes by their usertype: Smooth Streaming's fragment times (tfxd),
// references (tfrf) and live server manifest, and PIFF's sample encryption, track encryption and
// protection system header, read after the usertype.
#include <cstring>

#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldTable.h"
#include "boxmodel/fields/FieldText.h"

namespace {

// The usertypes stand here in the byte order that DecodeUuidPayload compares them in with memcmp,
// so no part of them is swapped as an integer.
const unsigned char kTfxd[16] = {0x6d, 0x1d, 0x9b, 0x05, 0x42, 0xd5, 0x44, 0xe6,
                                 0x80, 0xe2, 0x14, 0x1d, 0xaf, 0xf7, 0x57, 0xb2};
const unsigned char kTfrf[16] = {0xd4, 0x80, 0x7e, 0xf2, 0xca, 0x39, 0x46, 0x95,
                                 0x8e, 0x54, 0x26, 0xcb, 0x9e, 0x46, 0xa7, 0x9f};
const unsigned char kPiffSenc[16] = {0xa2, 0x39, 0x4f, 0x52, 0x5a, 0x9b, 0x4f, 0x14,
                                     0xa2, 0x44, 0x6c, 0x42, 0x7c, 0x64, 0x8d, 0xf4};
const unsigned char kPiffTenc[16] = {0x89, 0x74, 0xdb, 0xce, 0x7b, 0xe7, 0x4c, 0x51,
                                     0x84, 0xf9, 0x71, 0x48, 0xf9, 0x88, 0x25, 0x54};
const unsigned char kLiveManifest[16] = {0xa5, 0xd4, 0x0b, 0x30, 0xe8, 0x14, 0x11, 0xdd,
                                         0xba, 0x2f, 0x08, 0x00, 0x20, 0x0c, 0x9a, 0x66};
const unsigned char kPiffPssh[16] = {0xd0, 0x8a, 0x4f, 0x18, 0x10, 0xf3, 0x4a, 0x82,
                                     0xb6, 0xc8, 0x32, 0xd8, 0xab, 0xa1, 0x83, 0xd3};

void Kid(CFieldCursor& cur, CFieldList& out, const char* pszName)
{
    out.Uuid(cur, pszName);
}

void DecodeFragmentTime(CFieldCursor& cur, CFieldList& out)
{
    // The header comes first because TimeWidth takes the width of both times from it. Without a
    // header nothing more is read, as the width would be unknown.
    auto h = out.FullBox(cur, 1);
    if (!h) return;
    out.Unsigned(cur, "fragment_absolute_time", TimeWidth(*h));
    out.Unsigned(cur, "fragment_duration", TimeWidth(*h));
}

void DecodeFragmentReference(CFieldCursor& cur, CFieldList& out)
{
    auto h = out.FullBox(cur, 1);
    if (!h) return;
    // The count is a single byte, so the table has at most 255 entries.
    auto nCount = out.Unsigned(cur, "fragment_count", 1);
    if (!nCount) return;
    const int w = TimeWidth(*h);
    // The entry size given here must equal what the lambda reads, two values of w bytes: with w at
    // 8, each entry is 16 bytes.
    AddFixedTable(out, cur, *nCount, (uint64_t)w * 2, [w](CFieldCursor& e, uint64_t) {
        // The time is read into a local first. With both e.U calls in one expression, C++ would
        // not fix which runs first, and the two values could change places.
        uint64_t nTime = e.U(w);
        return "fragment_absolute_time " + DecimalText(nTime) + ", fragment_duration " + DecimalText(e.U(w));
    });
}

void DecodePiffSampleEncryption(CFieldCursor& cur, CFieldList& out)
{
    auto h = out.FullBox(cur);
    if (!h) return;
    const bool bSubsamples = (h->nFlags & 2) != 0;
    if (bSubsamples) out.Append(" (UseSubSampleEncryption)");
    // -1 means the box gave no IV size of its own; the entry decoder receives it as it is.
    int nIvSize = -1;
    // Flag 1: the box overrides the track's defaults.
    if (h->nFlags & 1) {
        // These three fields lie between the header and the entries, so they must be read in full
        // for the cursor to stand at the entries afterwards.
        out.Unsigned(cur, "AlgorithmID", 3);
        auto n = out.Unsigned(cur, "IV_size", 1);
        if (!n) return;
        nIvSize = (int)*n;
        Kid(cur, out, "KID");
        // Kid returns nothing, so a failed read shows only in the list's stopped state.
        if (out.IsStopped()) return;
    }
    DecodeSampleEncryptionEntries(cur, out, bSubsamples, nIvSize);
}

void DecodePiffTrackEncryption(CFieldCursor& cur, CFieldList& out)
{
    if (!out.FullBox(cur)) return;
    // An algorithm number other than 0, 1 or 2 is shown without a remark.
    if (auto n = out.Unsigned(cur, "default_AlgorithmID", 3))
        out.Append(*n == 0 ? " (not encrypted)" : *n == 1 ? " (AES-CTR)" : *n == 2 ? " (AES-CBC)" : "");
    out.Unsigned(cur, "default_IV_size", 1);
    Kid(cur, out, "default_KID");
}

}  // namespace

// pId must point to 16 readable bytes. A usertype that equals none of the six adds no fields.
void DecodeUuidPayload(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box, const unsigned char* pId)
{
    if (std::memcmp(pId, kTfxd, 16) == 0) DecodeFragmentTime(cur, out);
    else if (std::memcmp(pId, kTfrf, 16) == 0) DecodeFragmentReference(cur, out);
    else if (std::memcmp(pId, kPiffSenc, 16) == 0) DecodePiffSampleEncryption(cur, out);
    else if (std::memcmp(pId, kPiffTenc, 16) == 0) DecodePiffTrackEncryption(cur, out);
    else if (std::memcmp(pId, kPiffPssh, 16) == 0) DecodeProtectionSystem(cur, out, box);
    else if (std::memcmp(pId, kLiveManifest, 16) == 0 && out.FullBox(cur)) out.CString(cur, "LiveServerManifest");
}
