// SPDX-License-Identifier: Apache-2.0
// Hint tracks: the boxes of an RTP hint entry, the SDP texts of a track and
// of the movie, and the hint statistics.
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldText.h"

void DecodeHintEntryTimescale(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.Unsigned(cur, "timescale", 4);
}

void DecodeHintOffset(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.Signed(cur, "offset", 4);
}

void DecodeSdpText(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.CString(cur, "sdptext");
}

void DecodeMovieSdp(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (out.FourCC(cur, "descriptionformat")) out.CString(cur, "sdptext");
}

void DecodeHintStatistic(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box)
{
    // Eight bytes for the totals of the whole track, four for the rest.
    static const char* const kWide[] = {"trpy", "nump", "tpyl", "dmed", "dimm", "drep"};
    for (const char* psz : kWide)
        if (IsType(box.type, psz)) {
            out.Unsigned(cur, IsType(box.type, "nump") ? "packetssent" : "bytessent", 8);
            return;
        }
    if (IsType(box.type, "maxr")) {
        out.Unsigned(cur, "period", 4);
        out.Unsigned(cur, "bytes", 4);
    } else if (IsType(box.type, "payt")) {
        out.Unsigned(cur, "payloadID", 4);
        auto nCount = out.Unsigned(cur, "count", 1);
        if (!nCount) return;
        int64_t nAt = cur.GetPos();
        std::string str((size_t)*nCount, '\0');
        CFieldCursor before = cur;
        if (cur.Read(str.data(), (uint32_t)*nCount)) out.Add("rtpmap_string", PrintableText(str), nAt, (int64_t)*nCount);
        else out.AddMissing("rtpmap_string", before, nAt, *nCount);
    } else if (IsType(box.type, "tmin") || IsType(box.type, "tmax")) {
        out.Signed(cur, "time", 4);
    } else if (IsType(box.type, "pmax")) {
        out.Unsigned(cur, "bytes", 4);
    } else if (IsType(box.type, "dmax")) {
        out.Unsigned(cur, "time", 4);
    } else {
        out.Unsigned(cur, IsType(box.type, "npck") ? "packetssent" : "bytessent", 4);
    }
}
