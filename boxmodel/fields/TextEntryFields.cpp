// SPDX-License-Identifier: Apache-2.0
// The fields of hint, timecode, timed text, XML and plain text, WebVTT and
// QuickTime text sample entries (after their data_reference_index), and the
// boxes that text entries hold.
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldTable.h"
#include "boxmodel/fields/FieldText.h"

namespace {

// Whether a box header stands at the cursor, as after the strings of a text entry.
bool BoxHeaderAt(const CFieldCursor& cur)
{
    // Looks ahead on a copy, so the caller's cursor stays where it is whatever the answer.
    CFieldCursor probe = cur;
    unsigned char b[8];
    if (!probe.Read(b, 8)) return false;
    uint32_t nSize = (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
    // The type must be printable ASCII. An empty string before a box shows why: 00 and then 00 00
    // 00 14 'btrt' reads as size 0 with a type that starts with 0x14, and is turned down.
    for (int i = 4; i < 8; ++i)
        if (b[i] < 0x20 || b[i] >= 0x7f) return false;
    // The size counts its own 8 header bytes, so it is compared with what is left at cur, not
    // behind the probe. Sizes 0 and 1 are not taken for a header.
    return nSize >= 8 && nSize <= (uint64_t)cur.GetLeft();
}

// A counted (Pascal) string.
void CountedString(CFieldCursor& cur, CFieldList& out, const char* pszName)
{
    int64_t nAt = cur.GetPos();
    CFieldCursor before = cur;
    uint64_t nLength = 0;
    // The length is checked against the bytes left before the buffer is made and read. The 1 added
    // to the sizes is the length byte: 03 41 42 43 gives "ABC" as a field of 4 bytes.
    if (!cur.ReadUnsigned(1, nLength) || (uint64_t)cur.GetLeft() < nLength) {
        out.AddMissing(pszName, before, nAt, nLength + 1);
        return;
    }
    std::string str((size_t)nLength, '\0');
    cur.Read(str.data(), (uint32_t)nLength);
    out.Add(pszName, PrintableText(str), nAt, (int64_t)nLength + 1);
}

void Rgba(CFieldCursor& cur, CFieldList& out, const char* pszName)
{
    // A colour is listed as one hexadecimal value of 4 bytes, not as four components.
    out.Hex(cur, pszName, 4);
}

}  // namespace

void DecodeHintEntryFields(CFieldCursor& cur, CFieldList& out)
{
    // The calls themselves are the layout, 2 + 2 + 4 bytes. A changed width or order would shift
    // each field after it.
    out.Unsigned(cur, "hinttrackversion", 2);
    out.Unsigned(cur, "highestcompatibleversion", 2);
    out.Unsigned(cur, "maxpacketsize", 4);
}

void DecodeTimecodeEntryFields(CFieldCursor& cur, CFieldList& out)
{
    // Each pair is one bit and its text. Flags of 5 are 1 and 4 and give "(drop frame, negative
    // times)"; bits without a pair show in the hexadecimal value alone.
    static const std::pair<uint32_t, const char*> kFlags[] = {
        {1, "drop frame"}, {2, "24 hours at most"}, {4, "negative times"}, {8, "counter"}};
    out.Pass(cur, "reserved", 4);
    auto nFlags = out.Hex(cur, "flags", 4);
    if (!nFlags) return;
    std::string s;
    for (const auto& f : kFlags)
        if (*nFlags & f.first) s += (s.empty() ? "" : ", ") + std::string(f.second);
    // Append extends the field added last, so this has to stay between the flags and the
    // timescale.
    if (!s.empty()) out.Append(" (" + s + ")");
    out.Unsigned(cur, "timescale", 4);
    out.Unsigned(cur, "frameDuration", 4);
    out.Unsigned(cur, "numberOfFrames", 1);
    out.Pass(cur, "reserved", 1);
}

void DecodeTimedTextEntryFields(CFieldCursor& cur, CFieldList& out)
{
    // The fields add up to 30 bytes: 10 up to the background colour, 8 for the box and 12 for the
    // default style. Whatever follows is left at the cursor for the caller.
    out.Hex(cur, "displayFlags", 4);
    out.Signed(cur, "horizontal-justification", 1);
    out.Signed(cur, "vertical-justification", 1);
    Rgba(cur, out, "background-color-rgba");
    out.Signed(cur, "default-text-box.top", 2);
    out.Signed(cur, "default-text-box.left", 2);
    out.Signed(cur, "default-text-box.bottom", 2);
    out.Signed(cur, "default-text-box.right", 2);
    out.Unsigned(cur, "default-style.startChar", 2);
    out.Unsigned(cur, "default-style.endChar", 2);
    out.Unsigned(cur, "default-style.font-ID", 2);
    out.Hex(cur, "default-style.face-style-flags", 1);
    out.Unsigned(cur, "default-style.font-size", 1);
    Rgba(cur, out, "default-style.text-color-rgba");
}

void DecodeTextEntryStrings(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box)
{
    // The strings of each code; the last ones may be left out before the boxes.
    const char* const kStpp[] = {"namespace", "schema_location", "auxiliary_mime_types"};
    const char* const kMetx[] = {"content_encoding", "namespace", "schema_location"};
    const char* const kMett[] = {"content_encoding", "mime_format"};
    // The pair of kMett serves any type that is neither stpp nor metx. nNames must match the
    // length of the array chosen, as the pointer does not carry it.
    const char* const* pNames = kMett;
    int nNames = 2;
    if (IsType(box.type, "stpp")) {
        pNames = kStpp;
        nNames = 3;
    } else if (IsType(box.type, "metx")) {
        pNames = kMetx;
        nNames = 3;
    }
    for (int i = 0; i < nNames && !cur.AtEnd() && !out.IsStopped(); ++i) {
        // Without this test an omitted string would swallow the start of the first child box. The
        // first string is read without the test, so it is not treated as one that can be left out.
        if (i > 0 && BoxHeaderAt(cur)) return;
        out.CString(cur, pNames[i]);
    }
}

void DecodeQuickTimeTextEntryFields(CFieldCursor& cur, CFieldList& out)
{
    out.Hex(cur, "displayFlags", 4);
    out.Signed(cur, "textJustification", 4);
    // Three components of 2 bytes each, as for foreColor below; together with the other fixed
    // fields they put the name 43 bytes in.
    out.UnsignedArray(cur, "bgColor", 2, 3);
    out.Signed(cur, "defaultTextBox.top", 2);
    out.Signed(cur, "defaultTextBox.left", 2);
    out.Signed(cur, "defaultTextBox.bottom", 2);
    out.Signed(cur, "defaultTextBox.right", 2);
    out.Pass(cur, "reserved", 8);
    out.Unsigned(cur, "fontNumber", 2);
    out.Hex(cur, "fontFace", 2);
    out.Pass(cur, "reserved", 3);
    out.UnsignedArray(cur, "foreColor", 2, 3);
    // The name is optional: an entry that ends here gets no line for a missing one.
    if (!out.IsStopped() && !cur.AtEnd()) CountedString(cur, out, "textName");
}

void DecodeFontTable(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto nCount = out.Unsigned(cur, "entry-count", 2);
    if (!nCount) return;
    CEntryWalk walk(out, *nCount, cur.GetPos());
    // Every entry is read, shown or not, since the length in one is the only way to find the next.
    for (uint64_t i = 0; i < *nCount; ++i) {
        bool bShown = walk.IsShown(i, cur.GetPos());
        std::string strName = EntryName("font", i);
        int64_t nAt = cur.GetPos();
        CFieldCursor before = cur;
        uint64_t nId = 0, nLength = 0;
        // The order of the tests matters: the id and length are read first, and only then can the
        // length be compared with what is left. The 3 in the reported size is those 2 + 1 bytes.
        if (!cur.ReadUnsigned(2, nId) || !cur.ReadUnsigned(1, nLength) || (uint64_t)cur.GetLeft() < nLength) {
            out.AddMissing(strName, before, nAt, 3 + nLength);
            return;
        }
        std::string str((size_t)nLength, '\0');
        cur.Read(str.data(), (uint32_t)nLength);
        if (bShown) {
            out.Add(strName, "font-ID " + DecimalText(nId) + ", font " + PrintableText(str), nAt, cur.GetPos() - nAt);
            walk.Shown(i, cur.GetPos());
        }
    }
    walk.Finish(cur.GetPos());
}

void DecodeTextToEnd(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box)
{
    // One string serves both kinds of box, which differ only in the name shown. Unlike
    // DecodeTextConfig, no version and flags are read first.
    out.CString(cur, IsType(box.type, "vlab") ? "source_label" : "config");
}

void DecodeTextConfig(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // The string starts behind the version and flags, so it is read only if they were there.
    if (out.FullBox(cur)) out.CString(cur, "text_config");
}
