// SPDX-License-Identifier: Apache-2.0
// QuickTime's own boxes: base media information, the text and timecode media
// information below it, channel layouts, sample endianness, field handling,
// gamma, and the track aperture dimensions.
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldTable.h"
#include "boxmodel/fields/FieldText.h"

namespace {

// Channel descriptions written out before the rest are summed up.
constexpr uint64_t kMaxChannelDescriptions = 64;

// A tag has the layout number in its high 16 bits and the channel count in the low 16. 0x00650002
// is layout 101 with 2 channels, which is index 1 of the table, Stereo.
const char* LayoutName(uint64_t nTag)
{
    static const char* const kNames[] = {
        "Mono",       "Stereo",     "StereoHeadphones", "MatrixStereo", "MidSide",    "XY",         "Binaural",
        "Ambisonic_B_Format", "Quadraphonic", "Pentagonal", "Hexagonal", "Octagonal", "Cube", "MPEG_3_0_A",
        "MPEG_3_0_B", "MPEG_4_0_A", "MPEG_4_0_B", "MPEG_5_0_A", "MPEG_5_0_B", "MPEG_5_0_C", "MPEG_5_0_D",
        "MPEG_5_1_A", "MPEG_5_1_B", "MPEG_5_1_C", "MPEG_5_1_D", "MPEG_6_1_A", "MPEG_7_1_A", "MPEG_7_1_B",
        "MPEG_7_1_C"};
    // These two are compared as whole tags before the split, since their layout numbers, 0 and 1,
    // lie below the table.
    if (nTag == 0) return "UseChannelDescriptions";
    if (nTag == 0x10000) return "UseChannelBitmap";
    uint64_t nLayout = nTag >> 16;
    // The names are placed by position, the first being layout 100, so a name put in the middle
    // would shift all those after it. Numbers outside the table give nullptr.
    if (nLayout >= 100 && nLayout < 100 + sizeof kNames / sizeof kNames[0]) return kNames[nLayout - 100];
    return nullptr;
}

// A colour of three 16-bit components.
void Colour(CFieldCursor& cur, CFieldList& out, const char* pszName)
{
    out.UnsignedArray(cur, pszName, 2, 3);
}

}  // namespace

void DecodeBaseMediaInfo(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    out.Unsigned(cur, "graphicsMode", 2);
    Colour(cur, out, "opColor");
    out.Fixed(cur, "balance", 2, 8, true);
    out.Pass(cur, "reserved", 2);
}

void DecodeTextMediaInfo(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // This box has no version and flags. The matrix starts with the first byte.
    out.Matrix(cur);
}

void DecodeTimecodeMediaInfo(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    out.Unsigned(cur, "textFont", 2);
    // Shown in hex because the style is a set of bits, not a quantity.
    out.Hex(cur, "textFace", 2);
    out.Unsigned(cur, "textSize", 2);
    out.Pass(cur, "reserved", 2);
    Colour(cur, out, "textColor");
    Colour(cur, out, "backgroundColor");
    // A counted (Pascal) string.
    auto nLength = out.Unsigned(cur, "fontName.length", 1);
    if (!nLength) return;
    int64_t nAt = cur.GetPos();
    // Kept from before the read, for the report of a name that is cut short.
    CFieldCursor before = cur;
    std::string str((size_t)*nLength, '\0');
    // If fewer bytes are left than the count asks for, no part of the name is shown. It is
    // reported as missing with the length that was expected.
    if (cur.Read(str.data(), (uint32_t)*nLength)) out.Add("fontName", PrintableText(str), nAt, (int64_t)*nLength);
    else out.AddMissing("fontName", before, nAt, *nLength);
}

void DecodeChannelLayout(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    auto nTag = out.Unsigned(cur, "mChannelLayoutTag", 4);
    if (!nTag) return;
    // A tag without a name is split into its two halves instead: 0x00930006 gives "layout 147, 6
    // channels".
    if (const char* pszName = LayoutName(*nTag)) out.Append(std::string(" (") + pszName + ")");
    else out.Append(FormatText(" (layout %u, %u channels)", (unsigned)(*nTag >> 16), (unsigned)(*nTag & 0xffff)));
    out.Hex(cur, "mChannelBitmap", 4);
    auto nCount = out.Unsigned(cur, "mNumberChannelDescriptions", 4);
    if (!nCount) return;
    // Each description takes 20 bytes, of which the lambda reads the first 8. The other 12, its
    // coordinates, aren't shown. The entry size must stay 20 or later descriptions would be read
    // from the wrong place.
    AddFixedTable(out, cur, std::min(*nCount, kMaxChannelDescriptions), 20, [](CFieldCursor& e, uint64_t) {
        uint64_t nLabel = e.U(4);
        uint64_t nFlags = e.U(4);
        return "mChannelLabel " + DecimalText(nLabel) + ", mChannelFlags " + HexText(nFlags, 8);
    }, "mChannelDescriptions");
    // A count of 70 gives 64 descriptions and a note about 6 more. The note is left out if the
    // table was stopped, since the entries before it weren't all read.
    if (*nCount > kMaxChannelDescriptions && !out.IsStopped())
        out.Add("\xe2\x80\xa6", DecimalText(*nCount - kMaxChannelDescriptions) + " more descriptions not shown",
                cur.GetPos(), cur.GetLeft());
}

void DecodeEndianness(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // Any value but 0 counts as little-endian.
    if (auto n = out.Unsigned(cur, "littleEndian", 2)) out.Append(*n ? " (little-endian)" : " (big-endian)");
}

void DecodeFieldHandling(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto nCount = out.Unsigned(cur, "fieldCount", 1);
    if (!nCount) return;
    // Counts other than 1 and 2 get an empty addition and stay a bare number.
    out.Append(*nCount == 1 ? " (progressive)" : *nCount == 2 ? " (interlaced)" : "");
    auto nOrder = out.Unsigned(cur, "fieldOrdering", 1);
    if (!nOrder) return;
    // The four values combine which field is displayed first with which is stored first. Others
    // are shown by number alone.
    switch (*nOrder) {
    case 1: out.Append(" (top field first, stored first)"); break;
    case 6: out.Append(" (bottom field first, stored first)"); break;
    case 9: out.Append(" (bottom field first, top stored first)"); break;
    case 14: out.Append(" (top field first, bottom stored first)"); break;
    default: break;
    }
}

void DecodeGamma(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // With 16 fraction bits, 0x00023333 is a gamma of about 2.2.
    out.Fixed(cur, "gamma", 4, 16, false);
}

void DecodeApertureDimensions(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    out.Fixed(cur, "width", 4, 16, false);
    out.Fixed(cur, "height", 4, 16, false);
}
