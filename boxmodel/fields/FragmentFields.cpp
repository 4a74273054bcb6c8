// SPDX-License-Identifier: Apache-2.0
// Movie fragments: the extends defaults, fragment and track fragment headers,
// decode times, track runs, segment indexes and event messages.
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldTable.h"
#include "boxmodel/fields/FieldText.h"

namespace {

using FLAG_NAME = std::pair<uint32_t, const char*>;

// Appends the names of the set bits, in the order of the list, as one bracketed text. The callers
// run it straight after FullBox, before the next field is read, so the names stand beside the
// flags. With the track fragment header's list, 0x20020 gives " (default-sample-flags-present,
// default-base-is-moof)". A set bit that the list lacks is passed over, and when no bit matches
// nothing is appended.
void AppendFlagNames(CFieldList& out, uint32_t nFlags, std::initializer_list<FLAG_NAME> names)
{
    std::string s;
    for (const FLAG_NAME& f : names)
        if (nFlags & f.first) s += (s.empty() ? "" : ", ") + std::string(f.second);
    if (!s.empty()) out.Append(" (" + s + ")");
}

// The parts of a sample's 32 flag bits that are set.
std::string SampleFlagsText(uint64_t n)
{
    // Each part is a bit position and a width. The top four bits (28 to 31) have no entry, so they
    // show in the hex value only.
    static const struct {
        int nShift, nWidth;
        const char* pszName;
    } kParts[] = {{26, 2, "is_leading"},    {24, 2, "sample_depends_on"},   {22, 2, "sample_is_depended_on"},
                  {20, 2, "sample_has_redundancy"}, {17, 3, "sample_padding_value"}, {0, 16, "sample_degradation_priority"}};
    std::string s;
    for (const auto& p : kParts)
        if (uint64_t v = (n >> p.nShift) & ((1u << p.nWidth) - 1)) s += (s.empty() ? "" : ", ") + std::string(p.pszName) + " " + DecimalText(v);
    // Bit 16 lies between the padding value (bits 17 to 19) and the degradation priority (bits 0
    // to 15). It is a plain yes or no, so it is named without a number.
    if (n & 0x10000) s += s.empty() ? "sample_is_non_sync_sample" : ", sample_is_non_sync_sample";
    return HexText(n, 8) + (s.empty() ? "" : " (" + s + ")");
}

// Returns an optional so that flags of value 0, which were read, differ from flags that could not
// be read: DecodeTrackRun goes on after the first and gives up after the second.
std::optional<uint64_t> SampleFlags(CFieldList& out, CFieldCursor& cur, const char* pszName)
{
    uint64_t n;
    int64_t nAt;
    if (!out.Take(cur, pszName, 4, n, nAt)) return std::nullopt;
    out.Add(pszName, SampleFlagsText(n), nAt, 4);
    return n;
}

}  // namespace

// The width of the duration follows from the version, so the header has to be read first.
void DecodeMovieExtendsHeader(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (auto h = out.FullBox(cur, 1)) out.Unsigned(cur, "fragment_duration", TimeWidth(*h));
}

void DecodeTrackExtends(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    out.Unsigned(cur, "track_ID", 4);
    out.Unsigned(cur, "default_sample_description_index", 4);
    out.Unsigned(cur, "default_sample_duration", 4);
    out.Unsigned(cur, "default_sample_size", 4);
    SampleFlags(out, cur, "default_sample_flags");
}

void DecodeMovieFragmentHeader(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    out.Unsigned(cur, "sequence_number", 4);
}

// The optional fields carry no mark of their own: only the flags tell which are there, and each
// one present moves those behind it. With flags 0x28 the track_ID is followed at once by
// default_sample_duration and then default_sample_flags. The order of the tests is therefore the
// order in the file, and a failed read ends the decoding, since no later place would be right. The
// bits 0x10000 and 0x20000 are named but add no bytes.
void DecodeTrackFragmentHeader(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur);
    if (!h) return;
    const uint32_t f = h->nFlags;
    AppendFlagNames(out, f, {{0x1, "base-data-offset-present"}, {0x2, "sample-description-index-present"},
                             {0x8, "default-sample-duration-present"}, {0x10, "default-sample-size-present"},
                             {0x20, "default-sample-flags-present"}, {0x10000, "duration-is-empty"},
                             {0x20000, "default-base-is-moof"}});
    if (!out.Unsigned(cur, "track_ID", 4)) return;
    if ((f & 0x1) && !out.Unsigned(cur, "base_data_offset", 8)) return;
    if ((f & 0x2) && !out.Unsigned(cur, "sample_description_index", 4)) return;
    if ((f & 0x8) && !out.Unsigned(cur, "default_sample_duration", 4)) return;
    if ((f & 0x10) && !out.Unsigned(cur, "default_sample_size", 4)) return;
    if (f & 0x20) SampleFlags(out, cur, "default_sample_flags");
}

void DecodeTrackFragmentDecodeTime(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (auto h = out.FullBox(cur, 1)) out.Unsigned(cur, "baseMediaDecodeTime", TimeWidth(*h));
}

void DecodeTrackRun(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur);
    if (!h) return;
    const uint32_t f = h->nFlags;
    // Version 0 stores composition offsets as unsigned numbers, later versions as signed ones; the
    // bytes alone don't tell which.
    const bool bSignedOffsets = h->nVersion >= 1;
    AppendFlagNames(out, f, {{0x1, "data-offset-present"}, {0x4, "first-sample-flags-present"},
                             {0x100, "sample-duration-present"}, {0x200, "sample-size-present"},
                             {0x400, "sample-flags-present"}, {0x800, "sample-composition-time-offsets-present"}});
    auto nCount = out.Unsigned(cur, "sample_count", 4);
    if (!nCount) return;
    if ((f & 0x1) && !out.Signed(cur, "data_offset", 4)) return;
    if ((f & 0x4) && !SampleFlags(out, cur, "first_sample_flags")) return;
    uint64_t nEntrySize = 0;
    // Each of the four per-sample bits adds one 4-byte value to every entry. Flags 0x301 give 8
    // bytes (duration and size), so 10 samples take 80; the bit 0x1 belongs to the run and does
    // not count here.
    for (uint32_t nBit : {0x100u, 0x200u, 0x400u, 0x800u})
        if (f & nBit) nEntrySize += 4;
    // With no per-sample bit set, the samples rely on defaults alone and the run has no table,
    // whatever sample_count says.
    if (nEntrySize == 0) return;
    // Reads the values in the order of their flag bits, which is their order in the entry. What is
    // read here has to add up to nEntrySize, so a change to one needs the same change in the
    // other.
    AddFixedTable(out, cur, *nCount, nEntrySize, [f, bSignedOffsets](CFieldCursor& e, uint64_t) {
        std::string s;
        auto add = [&s](const std::string& strPart) { s += (s.empty() ? "" : ", ") + strPart; };
        if (f & 0x100) add("sample_duration " + DecimalText(e.U(4)));
        if (f & 0x200) add("sample_size " + DecimalText(e.U(4)));
        if (f & 0x400) add("sample_flags " + SampleFlagsText(e.U(4)));
        if (f & 0x800) {
            // The cast to 32 bits comes before the sign is taken: 0xfffffc00 shows as -1024 when
            // offsets are signed and as 4294966272 when they are not.
            uint64_t n = e.U(4);
            add("sample_composition_time_offset " +
                (bSignedOffsets ? SignedText((int32_t)(uint32_t)n) : DecimalText(n)));
        }
        return s;
    });
}

void DecodeSegmentIndex(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur, 1);
    if (!h) return;
    const int w = TimeWidth(*h);
    out.Unsigned(cur, "reference_ID", 4);
    auto nTimescale = out.Unsigned(cur, "timescale", 4);
    // A timescale that could not be read goes on as 0, just like one declared as 0, so the
    // duration texts are handed 0 in both cases.
    const uint64_t nScale = nTimescale.value_or(0);
    out.Duration(cur, "earliest_presentation_time", w, nScale);
    out.Unsigned(cur, "first_offset", w);
    out.Pass(cur, "reserved", 2);
    auto nCount = out.Unsigned(cur, "reference_count", 2);
    if (!nCount) return;
    AddFixedTable(out, cur, *nCount, 12, [nScale](CFieldCursor& e, uint64_t) {
        // An entry is three 32-bit words, read into locals first because the words must be taken
        // in file order.
        uint64_t a = e.U(4);
        uint64_t nDuration = e.U(4);
        uint64_t c = e.U(4);
        // The first and third words are packed. 0x80000400 splits into reference_type 1 and
        // referenced_size 1024; 0x90000000 into starts_with_SAP 1, SAP_type 1 and SAP_delta_time
        // 0.
        return "reference_type " + DecimalText(a >> 31) + ", referenced_size " + DecimalText(a & 0x7fffffff) +
               ", subsegment_duration " + DecimalText(nDuration) + SecondsText(nDuration, nScale) +
               ", starts_with_SAP " + DecimalText(c >> 31) + ", SAP_type " + DecimalText((c >> 28) & 7) +
               ", SAP_delta_time " + DecimalText(c & 0x0fffffff);
    });
}

void DecodeEventMessage(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur, 1);
    if (!h) return;
    // The versions hold the fields in a different order: version 0 has the two texts first and a
    // 4-byte time relative to the segment, version 1 has the numbers first and an 8-byte time on
    // the timeline.
    if (h->nVersion == 0) {
        if (!out.CString(cur, "scheme_id_uri") || !out.CString(cur, "value")) return;
        auto nTimescale = out.Unsigned(cur, "timescale", 4);
        out.Duration(cur, "presentation_time_delta", 4, nTimescale.value_or(0));
        out.Duration(cur, "event_duration", 4, nTimescale.value_or(0));
        out.Unsigned(cur, "id", 4);
    } else {
        auto nTimescale = out.Unsigned(cur, "timescale", 4);
        out.Duration(cur, "presentation_time", 8, nTimescale.value_or(0));
        out.Duration(cur, "event_duration", 4, nTimescale.value_or(0));
        out.Unsigned(cur, "id", 4);
        if (!out.CString(cur, "scheme_id_uri") || !out.CString(cur, "value")) return;
    }
    // The message has no length field; it is whatever the box has left. The results of the number
    // reads above are not tested one by one, so this check keeps leftover bytes from being shown
    // as a message after a failed read.
    if (!out.IsStopped()) out.Bytes(cur, "message_data", (uint64_t)cur.GetLeft());
}

void DecodeTrackFragmentRandomAccess(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur, 1);
    if (!h) return;
    out.Unsigned(cur, "track_ID", 4);
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "length_size_of_traf_num", 4, b, nAt)) return;
    // Three 2-bit lengths sit in the low six bits of the word, each stored as one less than the
    // byte count, which gives 1 to 4 bytes. A word of 0x01 means traf and trun numbers of 1 byte
    // and sample numbers of 2.
    const int nTraf = (int)out.AddBits("length_size_of_traf_num", b, 4, 2, nAt, 4) + 1;
    const int nTrun = (int)out.AddBits("length_size_of_trun_num", b, 2, 2, nAt, 4) + 1;
    const int nSample = (int)out.AddBits("length_size_of_sample_num", b, 0, 2, nAt, 4) + 1;
    auto nCount = out.Unsigned(cur, "number_of_entry", 4);
    if (!nCount) return;
    const int w = TimeWidth(*h);
    // The entry width is fixed within one box but differs between boxes: with 8-byte times and
    // number widths of 1, 1 and 2 it is 20 bytes.
    AddFixedTable(out, cur, *nCount, (uint64_t)(2 * w + nTraf + nTrun + nSample),
                  [=](CFieldCursor& e, uint64_t) {
                      // C++ does not fix the order in which the operands of + are evaluated, so
                      // reads that must follow one another go into locals. Only the last read may
                      // stand inside the expression.
                      uint64_t nTime = e.U(w);
                      uint64_t nMoof = e.U(w);
                      uint64_t nTrafNumber = e.U(nTraf);
                      uint64_t nTrunNumber = e.U(nTrun);
                      return "time " + DecimalText(nTime) + ", moof_offset " + DecimalText(nMoof) + ", traf_number " +
                             DecimalText(nTrafNumber) + ", trun_number " + DecimalText(nTrunNumber) +
                             ", sample_number " + DecimalText(e.U(nSample));
                  });
}

void DecodeMovieFragmentRandomAccessOffset(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // The standard calls it size: the mfra box's, beside this box's own.
    if (out.FullBox(cur)) out.Unsigned(cur, "mfra_size", 4);
}

void DecodeProducerReferenceTime(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur, 1);
    if (!h) return;
    out.Unsigned(cur, "reference_track_ID", 4);
    uint64_t n;
    int64_t nAt;
    if (out.Take(cur, "ntp_timestamp", 8, n, nAt)) {
        // Seconds since 1900 and a 32-bit fraction; 1904 is where our dates begin.
        uint64_t nSeconds = n >> 32;
        // 126144000 is 4 * 365 * 86400, the seconds from 1900 to 1904 (1900 had no leap day).
        // Times up to that point get no date, which also keeps the unsigned subtraction from
        // wrapping.
        std::string strDate = nSeconds > 126144000 ? DateText(nSeconds - 126144000) : std::string();
        // Only the part of the date text from " (" on is kept, because the number in front of it
        // would be the shifted seconds and not the stored value. Without such a part the field
        // shows the raw 64-bit number alone.
        size_t nOpen = strDate.find(" (");
        strDate = nOpen == std::string::npos ? std::string() : strDate.substr(nOpen);
        out.Add("ntp_timestamp", DecimalText(n) + strDate, nAt, 8);
    }
    out.Unsigned(cur, "media_time", TimeWidth(*h));
}
