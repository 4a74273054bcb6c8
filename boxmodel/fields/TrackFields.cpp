// SPDX-License-Identifier: Apache-2.0
// Track references, the hint media header, sample dependencies, progressive
// download rates, extended languages, kinds, and the boxes that say no more
// than their version and flags.
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldTable.h"
#include "boxmodel/fields/FieldText.h"

namespace {

// Gives the words for a reference type, or null when the table does not have it, so the caller
// must test the result. The texts are literals and stay valid after the return.
const char* ReferenceName(const char* pType)
{
    static const struct {
        const char* pszType;
        const char* pszName;
    } kNames[] = {
        {"hint", "the media it hints"},  {"cdsc", "the track it describes"},  {"font", "the fonts it uses"},
        {"hind", "the hint track it depends on"}, {"vdep", "auxiliary depth video"}, {"vplx", "auxiliary parallax video"},
        {"subt", "its subtitles"},        {"thmb", "its thumbnails"},          {"auxl", "the auxiliary track"},
        {"chap", "its chapters"},         {"tmcd", "its timecode"},            {"sync", "synchronised with"},
        {"dpnd", "the stream it depends on"}, {"ipir", "its IPI stream"},      {"mpod", "its ODs"},
        {"sbas", "the HEVC base layer"},  {"scal", "the extractor's tracks"},  {"forc", "its forced subtitles"},
        {"fall", "its fallback"},         {"clcp", "its closed captions"},      {"adda", "its added audio"},
    };
    for (const auto& k : kNames)
        if (IsType(pType, k.pszType)) return k.pszName;
    return nullptr;
}

}  // namespace

void DecodeFullBoxOnly(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.FullBox(cur);
}

void DecodeTrackReference(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box)
{
    // The type lies in the box header, bytes 4 to 7 of the box, and thus before the cursor; its
    // position is therefore taken from the box offset. A type without a known meaning gets no such
    // line, but its track IDs are still listed.
    if (const char* pszName = ReferenceName(box.type)) out.Add("reference_type", pszName, box.nOffset + 4, 4);
    // The box holds no count, so it follows from the size: 10 bytes left give 2 IDs.
    AddFixedTable(
        out, cur, (uint64_t)cur.GetLeft() / 4, 4, [](CFieldCursor& e, uint64_t) { return DecimalText(e.U(4)); },
        "track_IDs");
    // Relies on AddFixedTable having moved cur past the whole IDs. In the example of 10 bytes, 2
    // remain and are reported as an ID that wanted 4.
    if (!cur.AtEnd()) out.AddMissing("track_IDs", cur, cur.GetPos(), 4);
}

void DecodeHintMediaHeader(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    // After the version and flags come 16 bytes in this order, 2 + 2 + 4 + 4 + 4; the reserved
    // ones are passed so that they count as read.
    out.Unsigned(cur, "maxPDUsize", 2);
    out.Unsigned(cur, "avgPDUsize", 2);
    out.Unsigned(cur, "maxbitrate", 4);
    out.Unsigned(cur, "avgbitrate", 4);
    out.Pass(cur, "reserved", 4);
}

void DecodeSampleDependency(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    // A byte a sample, for as many samples as the sample size box counts.
    AddFixedTable(out, cur, (uint64_t)cur.GetLeft(), 1, [](CFieldCursor& e, uint64_t) {
        // Four fields of 2 bits, highest first: 0x24 is 00 10 01 00 and gives is_leading 0,
        // depends_on 2, is_depended_on 1 and redundancy 0. The top field needs no mask because b
        // is a single byte.
        uint64_t b = e.U(1);
        return "is_leading " + DecimalText(b >> 6) + ", sample_depends_on " + DecimalText((b >> 4) & 3) +
               ", sample_is_depended_on " + DecimalText((b >> 2) & 3) + ", sample_has_redundancy " +
               DecimalText(b & 3);
    });
}

void DecodeProgressiveDownload(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    // The number of pairs comes from the size, rounded down: 20 bytes give 2 pairs of rate and
    // delay.
    AddFixedTable(out, cur, (uint64_t)cur.GetLeft() / 8, 8, [](CFieldCursor& e, uint64_t) {
        uint64_t nRate = e.U(4);
        return "rate " + DecimalText(nRate) + ", initial_delay " + DecimalText(e.U(4));
    });
    // The 4 bytes left over in that case are too few for a pair and are reported as an entry cut
    // short.
    if (!cur.AtEnd()) out.AddMissing("entry", cur, cur.GetPos(), 8);
}

void DecodeExtendedLanguage(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (out.FullBox(cur)) out.CString(cur, "extended_language");
}

void DecodeKind(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // The || keeps the order: the URI is not tried when the version and flags are missing, and the
    // value below is not tried when the URI is.
    if (!out.FullBox(cur) || !out.CString(cur, "schemeURI")) return;
    // The value may be left out, so the end of the box here is not reported.
    if (!cur.AtEnd()) out.CString(cur, "value");
}
