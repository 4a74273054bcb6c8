// SPDX-License-Identifier: Apache-2.0
// Movie and track headers, handlers, data references, edit lists and the
// boxes read for their header alone.
#include <cstring>

#include "boxmodel/BoxHeaderBytes.h"
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldTable.h"
#include "boxmodel/fields/FieldText.h"

namespace {
// Brands written out in compatible_brands before the rest is counted.
constexpr uint64_t kShownBrands = 32;

// creation_time, modification_time, timescale and duration of mvhd and mdhd.
void DecodeTimes(CFieldCursor& cur, CFieldList& out, const FULL_BOX_HEADER& h)
{
    // One width serves the two dates and the duration. The timescale between them is 4 bytes at
    // either width.
    int w = TimeWidth(h);
    out.Date(cur, "creation_time", w);
    out.Date(cur, "modification_time", w);
    // The timescale is stored ahead of the duration and is kept to be passed on with it. If it
    // can't be read, 0 is passed.
    auto nTimescale = out.Unsigned(cur, "timescale", 4);
    out.Duration(cur, "duration", w, nTimescale.value_or(0));
}

// Flags of 3 with the names of DecodeTrackHeader give " (track_enabled, track_in_movie)". Bits
// without a name add nothing, and with no match the result is empty, so a caller can append it
// untested.
std::string FlagNames(uint32_t nFlags, const std::pair<uint32_t, const char*>* pNames, size_t nNames)
{
    std::string s;
    for (size_t i = 0; i < nNames; ++i)
        if (nFlags & pNames[i].first) s += (s.empty() ? "" : ", ") + std::string(pNames[i].second);
    return s.empty() ? s : " (" + s + ")";
}
}  // namespace

// For boxes that have no fields of their own to show. All parameters are left untouched.
void DecodeNothing(CFieldCursor&, CFieldList&, const FIELD_BOX&)
{
}

void DecodeFileType(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FourCC(cur, "major_brand")) return;
    // The version is shown as a number with its eight-digit hex form appended. If it can't be
    // read, decoding ends, as the brands could not be placed.
    if (auto n = out.Unsigned(cur, "minor_version", 4)) out.Append(" (" + HexText(*n, 8) + ")");
    else return;
    int64_t nAt = cur.GetPos();
    // Whole brands only: 18 bytes left give 4 brands, and the 2 bytes over are reported at the end
    // as an incomplete compatible_brands[4].
    uint64_t nBrands = (uint64_t)cur.GetLeft() / 4;
    std::string s;
    // Stops at kShownBrands. With 40 brands, 32 are written out and " ... (40 in all)" follows.
    for (uint64_t i = 0; i < nBrands && i < kShownBrands; ++i) s += (i ? " " : "") + FourCCText((uint32_t)cur.U(4));
    if (nBrands > kShownBrands) s += " ... (" + DecimalText(nBrands) + " in all)";
    out.Add("compatible_brands", s, nAt, (int64_t)(nBrands * 4));
    // Jumps past brands that weren't written out. Without it the AtEnd test below would take them
    // for an incomplete last brand.
    cur.SeekTo(nAt + (int64_t)(nBrands * 4));
    if (!cur.AtEnd()) out.AddMissing("compatible_brands[" + DecimalText(nBrands) + "]", cur, cur.GetPos(), 4);
}

// The order of the calls is the layout of the box. Each one reads where the last stopped, so
// reserved bytes need their Pass too, or every later field would shift.
void DecodeMovieHeader(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur, 1);
    if (!h) return;
    DecodeTimes(cur, out, *h);
    // Fixed-point numbers: the rate has 16 fraction bits, so 0x00010000 is 1, and the volume has
    // 8, so 0x0100 is 1.
    out.Fixed(cur, "rate", 4, 16, true);
    out.Fixed(cur, "volume", 2, 8, true);
    out.Pass(cur, "reserved", 10);
    out.Matrix(cur);
    out.Pass(cur, "pre_defined", 24);
    out.Unsigned(cur, "next_track_ID", 4);
}

void DecodeTrackHeader(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    static const std::pair<uint32_t, const char*> kFlags[] = {
        {0x1, "track_enabled"}, {0x2, "track_in_movie"}, {0x4, "track_in_preview"}, {0x8, "track_size_is_aspect_ratio"}};
    auto h = out.FullBox(cur, 1);
    if (!h) return;
    // Append adds to the field written last, so the flag names must come right after FullBox and
    // before the dates.
    out.Append(FlagNames(h->nFlags, kFlags, 4));
    int w = TimeWidth(*h);
    out.Date(cur, "creation_time", w);
    out.Date(cur, "modification_time", w);
    out.Unsigned(cur, "track_ID", 4);
    out.Pass(cur, "reserved", 4);
    // Track durations count in the movie's timescale, which is in mvhd and not in this box, so 0
    // is passed in its place.
    out.Duration(cur, "duration", w, 0);
    out.Pass(cur, "reserved", 8);
    out.Signed(cur, "layer", 2);
    out.Signed(cur, "alternate_group", 2);
    out.Fixed(cur, "volume", 2, 8, true);
    out.Pass(cur, "reserved", 2);
    out.Matrix(cur);
    // With 16 fraction bits, 0x07800000 is a width of 1920.
    out.Fixed(cur, "width", 4, 16, false);
    out.Fixed(cur, "height", 4, 16, false);
}

void DecodeMediaHeader(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur, 1);
    if (!h) return;
    DecodeTimes(cur, out, *h);
    out.Language(cur, "language");
    out.Unsigned(cur, "pre_defined", 2);
}

void DecodeHandler(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    // QuickTime puts its component type ('mhlr', 'dhlr') here.
    auto nPreDefined = out.Unsigned(cur, "pre_defined", 4);
    // The value is needed further down to choose how the name is read, so there is no going on
    // without it.
    if (!nPreDefined) return;
    if (*nPreDefined) out.Append(" ('" + FourCCText((uint32_t)*nPreDefined) + "')");
    out.FourCC(cur, "handler_type");
    out.Pass(cur, "reserved", 12);
    if (cur.AtEnd()) return;   // a name is often left out
    // QuickTime writes the name as a counted (Pascal) string.
    unsigned char nFirst = 0;
    // A copy is probed, so cur still stands on the first byte whichever form the name turns out to
    // have.
    CFieldCursor probe = cur;
    // The name counts as a Pascal string only if pre_defined is set and the first byte plus one is
    // exactly what is left. A first byte of 12 with 13 bytes left passes; with 14 left the name is
    // read as a C string.
    bool bCounted = *nPreDefined && probe.Read(&nFirst, 1) && (int64_t)nFirst + 1 == cur.GetLeft();
    if (bCounted) {
        int64_t nAt = cur.GetPos();
        cur.Skip(1);
        std::string str(nFirst, '\0');
        // The field starts at the count byte, hence the length of nFirst + 1.
        if (cur.Read(str.data(), nFirst)) out.Add("name", PrintableText(str), nAt, nFirst + 1);
        return;
    }
    out.CString(cur, "name");
}

void DecodeVideoMediaHeader(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    out.Unsigned(cur, "graphicsmode", 2);
    out.UnsignedArray(cur, "opcolor", 2, 3);
}

void DecodeSoundMediaHeader(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    out.Fixed(cur, "balance", 2, 8, true);
    out.Pass(cur, "reserved", 2);
}

void DecodeDataReference(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    // Only the count is read here. The entries after it are boxes of their own.
    out.Unsigned(cur, "entry_count", 4);
}

void DecodeDataEntryUrl(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur);
    if (!h) return;
    // Flag 1: the media data is in this file and there is no location.
    if (h->nFlags & 1) {
        out.Append(" (self-contained)");
        return;
    }
    out.CString(cur, "location");
}

// Unlike in DecodeDataEntryUrl, flag 1 doesn't end the decoding: the name is read either way, and
// a location only if bytes remain after it.
void DecodeDataEntryUrn(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur);
    if (!h) return;
    if (h->nFlags & 1) out.Append(" (self-contained)");
    if (!out.CString(cur, "name")) return;
    if (!cur.AtEnd()) out.CString(cur, "location");
}

void DecodeEditList(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur, 1);
    if (!h) return;
    int w = TimeWidth(*h);
    auto nCount = out.Unsigned(cur, "entry_count", 4);
    if (!nCount) return;
    // An entry is two times and a 4-byte rate: 12 bytes when w is 4, 20 when it is 8. The reads in
    // the lambda must add up to that size.
    AddFixedTable(out, cur, *nCount, (uint64_t)w * 2 + 4, [w](CFieldCursor& e, uint64_t) {
        uint64_t nDuration = e.U(w);
        uint64_t nTime = e.U(w);
        // A 32-bit time has to be sign-extended. 0xffffffff must become -1 to be recognised as an
        // empty edit; widened directly it would be 4294967295.
        int64_t nMediaTime = w == 8 ? (int64_t)nTime : (int64_t)(int32_t)(uint32_t)nTime;
        // The rate's two 16-bit halves are read as one signed number with 16 fraction bits, so
        // 0x00010000 is a rate of 1.
        int64_t nRate = (int64_t)(int32_t)(uint32_t)e.U(4);
        return "segment_duration " + DecimalText(nDuration) + ", media_time " + SignedText(nMediaTime) +
               (nMediaTime == -1 ? " (empty edit)" : "") + ", media_rate " + FixedText(nRate, 16);
    });
}

void DecodeMeta(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // QuickTime's meta has no version and flags: a box header follows at once,
    // as the scan finds its children.
    unsigned char b[8];
    CFieldCursor probe = cur;
    // The probe leaves cur alone, so on return it still stands at the first child's header. With
    // fewer than 8 bytes left the read fails and the box is taken as one with version and flags.
    if (probe.Read(b, 8) && IsQuickTimeMeta(b, 8, cur.GetLeft())) return;
    out.FullBox(cur);
}

// Compares all 16 bytes with each known id and returns nullptr for an unknown one. It lies outside
// the unnamed namespace, so other files can link to it.
const char* FindUuidName(const unsigned char* pId)
{
    static const struct {
        unsigned char id[16];
        const char* pszName;
    } kKnown[] = {
        {{0xa2, 0x39, 0x4f, 0x52, 0x5a, 0x9b, 0x4f, 0x14, 0xa2, 0x44, 0x6c, 0x42, 0x7c, 0x64, 0x8d, 0xf4},
         "PIFF sample encryption"},
        {{0x89, 0x74, 0xdb, 0xce, 0x7b, 0xe7, 0x4c, 0x51, 0x84, 0xf9, 0x71, 0x48, 0xf9, 0x88, 0x25, 0x54},
         "PIFF track encryption"},
        {{0xd0, 0x8a, 0x4f, 0x18, 0x10, 0xf3, 0x4a, 0x82, 0xb6, 0xc8, 0x32, 0xd8, 0xab, 0xa1, 0x83, 0xd3},
         "PIFF protection system header"},
        {{0x6d, 0x1d, 0x9b, 0x05, 0x42, 0xd5, 0x44, 0xe6, 0x80, 0xe2, 0x14, 0x1d, 0xaf, 0xf7, 0x57, 0xb2},
         "Smooth Streaming fragment time (tfxd)"},
        {{0xd4, 0x80, 0x7e, 0xf2, 0xca, 0x39, 0x46, 0x95, 0x8e, 0x54, 0x26, 0xcb, 0x9e, 0x46, 0xa7, 0x9f},
         "Smooth Streaming fragment reference (tfrf)"},
        {{0xbe, 0x7a, 0xcf, 0xcb, 0x97, 0xa9, 0x42, 0xe8, 0x9c, 0x71, 0x99, 0x94, 0x91, 0xe3, 0xaf, 0xac}, "XMP"},
        {{0xa5, 0xd4, 0x0b, 0x30, 0xe8, 0x14, 0x11, 0xdd, 0xba, 0x2f, 0x08, 0x00, 0x20, 0x0c, 0x9a, 0x66},
         "Smooth Streaming live server manifest"},
        {{0x55, 0x53, 0x4d, 0x54, 0x21, 0xd2, 0x4f, 0xce, 0xbb, 0x88, 0x69, 0x5c, 0xfa, 0xc9, 0xc7, 0x40},
         "PSP user metadata (USMT)"},
        {{0x50, 0x52, 0x4f, 0x46, 0x21, 0xd2, 0x4f, 0xce, 0xbb, 0x88, 0x69, 0x5c, 0xfa, 0xc9, 0xc7, 0x40},
         "PSP profile (PROF)"},
    };
    for (const auto& k : kKnown)
        if (std::memcmp(k.id, pId, 16) == 0) return k.pszName;
    return nullptr;
}

// Adds the usertype and, if known, its name. It returns no result, so DecodeUuid judges success by
// how far the cursor moved.
void ReadUsertype(CFieldCursor& cur, CFieldList& out)
{
    unsigned char id[16];
    if (!out.Uuid(cur, "usertype", id)) return;
    if (const char* pszName = FindUuidName(id)) out.Append(" (" + std::string(pszName) + ")");
}

void DecodeUuid(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box)
{
    // A header of 24 or 32 bytes holds the usertype already.
    unsigned char id[16];
    // A plain header is 8 bytes, or 16 with a 64-bit size. The 16-byte usertype makes these 24 or
    // 32, so anything below 24 means that the id is still to be read from cur.
    if (box.nHeaderSize < 24) {
        int64_t nAt = cur.GetPos();
        ReadUsertype(cur, out);
        // Anything but a move of 16 bytes means the id wasn't read whole, and the payload can't be
        // interpreted without it.
        if (cur.GetPos() != nAt + 16) return;
        // ReadUsertype doesn't hand back the id, so it is read again through a window, which
        // leaves cur after the usertype.
        cur.Window(nAt, 16).Read(id, 16);
    } else {
        // The id is the last 16 bytes of the header, for example at offset + 8 when the header has
        // 24. No usertype field is added on this path.
        CFieldCursor usertype = cur.Window(box.nOffset + box.nHeaderSize - 16, 16);
        if (!usertype.Read(id, 16)) return;
    }
    // On both paths cur now stands just after the usertype, at the start of the payload.
    DecodeUuidPayload(cur, out, box, id);
}
