// SPDX-License-Identifier: Apache-2.0
// The items of a meta box (HEIF, AVIF): the primary item, locations,
// information entries, references, property associations and the
// properties themselves, item data, entity groups and XML.
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldTable.h"
#include "boxmodel/fields/FieldText.h"
#include "boxmodel/fields/ItemLocation.h"

namespace {

// Extents and associations written out per item.
constexpr size_t kShownPerItem = 4;

// Starts with a space, to follow the extent count directly. The dots depend on the declared count,
// not on the kept list: an item with 6 extents shows four and then ", ...".
std::string ExtentsText(const ITEM_LOCATION& item)
{
    std::string s;
    for (size_t i = 0; i < item.arrExtents.size() && i < kShownPerItem; ++i) {
        const ITEM_EXTENT& e = item.arrExtents[i];
        s += (i ? ", (" : " (") + std::string("offset ") + DecimalText(e.nOffset) + ", length " +
             DecimalText(e.nLength) + ")";
    }
    if (item.nExtentCount > kShownPerItem) s += ", ...";
    return s;
}

// The width of the item IDs of a reference from one item: 16 bits in
// version 0 of the iref box, 32 in version 1. The child does not know its
// parent's version; the width that makes the IDs fill the box is taken.
int ReferenceIdWidth(const CFieldCursor& cur)
{
    // Each width is tried on a copy, so the caller's cursor stays at the first field. A payload of
    // 8 bytes with count 2 fits width 2: after the ID (2) and the count (2), 4 bytes are left,
    // which is 2 * 2. The result 0 means that neither width fits, and DecodeItemReference stops on
    // it.
    for (int w : {2, 4}) {
        CFieldCursor probe = cur;
        uint64_t nCount = 0;
        if (probe.Skip((uint64_t)w) && probe.ReadUnsigned(2, nCount) && (uint64_t)probe.GetLeft() == nCount * w)
            return w;
    }
    return 0;
}

}  // namespace

// The version sets the width of the ID: 2 bytes in version 0, 4 after that.
void DecodePrimaryItem(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (auto h = out.FullBox(cur, 1)) out.Unsigned(cur, "item_ID", h->nVersion == 0 ? 2 : 4);
}

void DecodeItemLocation(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur, 2);
    if (!h) return;
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "offset_size", 2, b, nAt)) return;
    ITEM_LOCATION_LAYOUT layout;
    layout.nVersion = h->nVersion;
    // Four 4-bit sizes share two bytes, and each field is given the byte it stands in. 0x4480
    // means offsets of 4 bytes, lengths of 4, base offsets of 8 and no index.
    layout.nOffsetSize = (int)out.AddBits("offset_size", b, 12, 4, nAt, 1);
    layout.nLengthSize = (int)out.AddBits("length_size", b, 8, 4, nAt, 1);
    layout.nBaseOffsetSize = (int)out.AddBits("base_offset_size", b, 4, 4, nAt + 1, 1);
    // In version 0 these four bits are reserved, so nIndexSize keeps its 0 and no index is read
    // from the extents.
    if (h->nVersion >= 1) layout.nIndexSize = (int)out.AddBits("index_size", b, 0, 4, nAt + 1, 1);
    // A value wider than 8 bytes does not fit the 64-bit numbers used here. Without usable widths
    // no item's length is known, so the decoder stops before the table.
    for (int n : {layout.nOffsetSize, layout.nLengthSize, layout.nBaseOffsetSize, layout.nIndexSize})
        if (n > 8) {
            out.Stop(nAt, FIELD_STOP{EFieldStop::FieldWidthUnknown, "a field size", (uint64_t)n, 0});
            return;
        }
    auto nCount = out.Unsigned(cur, "item_count", h->nVersion < 2 ? 2 : 4);
    if (!nCount) return;
    CEntryWalk walk(out, *nCount, cur.GetPos());
    // Items differ in length with their extent counts, so the place of one is known only after
    // reading all before it. That is why this walks the table instead of using AddFixedTable.
    for (uint64_t i = 0; i < *nCount; ++i) {
        bool bShown = walk.IsShown(i, cur.GetPos());
        int64_t nItemAt = cur.GetPos();
        // Kept because a failed read has already moved cur, while the missing field is to be
        // reported from the item's start.
        CFieldCursor before = cur;
        ITEM_LOCATION item;
        if (!ReadItemLocation(cur, layout, item)) {
            // The item needs at least one byte more than could be read: if it starts at 100 and
            // the cursor stopped at 106, the size given is 7.
            out.AddMissing(EntryName("item", i), before, nItemAt, (uint64_t)(cur.GetPos() - nItemAt) + 1);
            return;
        }
        // Skipped only after the item was read, since the read is what moves the cursor to the
        // next one.
        if (!bShown) continue;
        std::string s = "item_ID " + DecimalText(item.nItemId);
        if (h->nVersion >= 1) s += ", construction_method " + DecimalText(item.nConstructionMethod);
        s += ", data_reference_index " + DecimalText(item.nDataReferenceIndex) + ", base_offset " +
             DecimalText(item.nBaseOffset) + ", extent_count " + DecimalText(item.nExtentCount) + ExtentsText(item);
        out.Add(EntryName("item", i), s, item.nAt, item.nSize);
        walk.Shown(i, cur.GetPos());
    }
    // Reached only when every item was read; a misfit returns above without it.
    walk.Finish(cur.GetPos());
}

void DecodeItemProtection(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (out.FullBox(cur)) out.Unsigned(cur, "protection_count", 2);
}

// Only the count is read here, 2 bytes wide in version 0 and 4 after that; the entries are infe
// boxes of their own.
void DecodeItemInfo(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (auto h = out.FullBox(cur, 1)) out.Unsigned(cur, "entry_count", h->nVersion == 0 ? 2 : 4);
}

void DecodeItemInfoEntry(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur, 3);
    if (!h) return;
    if (h->nFlags & 1) out.Append(" (hidden)");
    // Versions 0 and 1 have no item type: the name and content type are both required texts, and
    // the rest is optional.
    if (h->nVersion < 2) {
        out.Unsigned(cur, "item_ID", 2);
        out.Unsigned(cur, "item_protection_index", 2);
        if (!out.CString(cur, "item_name") || !out.CString(cur, "content_type")) return;
        // The encoding may be left out altogether. Testing for the end first keeps an absent
        // optional text from being listed as missing.
        if (!cur.AtEnd()) out.CString(cur, "content_encoding");
        if (h->nVersion == 1 && !cur.AtEnd()) {
            out.FourCC(cur, "extension_type");
            if (!cur.AtEnd()) out.Bytes(cur, "extension", (uint64_t)cur.GetLeft());
        }
        return;
    }
    // Version 2 has 16-bit item IDs, version 3 has 32-bit ones.
    out.Unsigned(cur, "item_ID", h->nVersion == 2 ? 2 : 4);
    out.Unsigned(cur, "item_protection_index", 2);
    auto nType = out.FourCC(cur, "item_type");
    if (!nType || !out.CString(cur, "item_name") || cur.AtEnd()) return;
    // The type decides which texts follow the name. It is compared as a big-endian number, the
    // first letter in the top byte; for other types nothing more is read.
    if (*nType == 0x6d696d65) {   // 'mime'
        if (out.CString(cur, "content_type") && !cur.AtEnd()) out.CString(cur, "content_encoding");
    } else if (*nType == 0x75726920) {   // 'uri '
        out.CString(cur, "item_uri_type");
    }
}

// Just the version and flags: the references are child boxes, which DecodeItemReference handles.
void DecodeItemReferences(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.FullBox(cur, 1);
}

void DecodeItemReference(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // This box has no version and flags of its own; from_item_ID is its very first field, and the
    // width must be settled before anything is read.
    int w = ReferenceIdWidth(cur);
    if (w == 0) {
        out.Stop(cur.GetPos(), FIELD_STOP{EFieldStop::ItemIdWidthUnknown, std::string(), 0, 0});
        return;
    }
    out.Unsigned(cur, "from_item_ID", w);
    auto nCount = out.Unsigned(cur, "reference_count", 2);
    if (!nCount) return;
    AddFixedTable(
        out, cur, *nCount, (uint64_t)w, [w](CFieldCursor& e, uint64_t) { return DecimalText(e.U(w)); }, "to_item_ID");
}

void DecodeItemPropertyAssociation(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur, 1);
    if (!h) return;
    const int nIdWidth = h->nVersion < 1 ? 2 : 4;
    // The lowest flag bit widens each association from 1 byte to 2, for property indexes above
    // 127.
    const int nIndexWidth = (h->nFlags & 1) ? 2 : 1;
    auto nCount = out.Unsigned(cur, "entry_count", 4);
    if (!nCount) return;
    CEntryWalk walk(out, *nCount, cur.GetPos());
    for (uint64_t i = 0; i < *nCount; ++i) {
        bool bShown = walk.IsShown(i, cur.GetPos());
        int64_t nAt = cur.GetPos();
        CFieldCursor before = cur;
        uint64_t nItem = 0, nAssociations = 0;
        // The whole list of associations is checked against the bytes left before any is read, so
        // the loop below can read without testing each one. The count is a single byte, so the
        // product is at most 255 * 2.
        if (!cur.ReadUnsigned(nIdWidth, nItem) || !cur.ReadUnsigned(1, nAssociations) ||
            (uint64_t)cur.GetLeft() < nAssociations * nIndexWidth) {
            out.AddMissing(EntryName("entry", i), before, nAt, (uint64_t)(nIdWidth + 1));
            return;
        }
        std::string s = "item_ID " + DecimalText(nItem) + ", properties";
        // Runs for hidden entries too, because reading the associations is what brings the cursor
        // to the next entry.
        for (uint64_t j = 0; j < nAssociations; ++j) {
            uint64_t n = cur.U(nIndexWidth);
            if (!bShown) continue;
            // The top bit says whether the property is essential, the bits below are its index. In
            // one byte 0x83 is index 3, essential; in two bytes the same is 0x8003, with a shift
            // of 15 and a mask of 0x7fff.
            uint64_t nEssential = n >> (nIndexWidth * 8 - 1);
            uint64_t nIndex = n & ((1u << (nIndexWidth * 8 - 1)) - 1);
            s += (j ? ", " : " ") + DecimalText(nIndex) + (nEssential ? " (essential)" : "");
        }
        if (!bShown) continue;
        out.Add(EntryName("entry", i), s, nAt, cur.GetPos() - nAt);
        walk.Shown(i, cur.GetPos());
    }
    walk.Finish(cur.GetPos());
}

void DecodeImageSpatialExtents(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    out.Unsigned(cur, "image_width", 4);
    out.Unsigned(cur, "image_height", 4);
}

void DecodePixelInformation(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    if (auto n = out.Unsigned(cur, "num_channels", 1)) out.UnsignedArray(cur, "bits_per_channel", 1, (int)*n);
}

void DecodeImageRotation(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "angle", 1, b, nAt)) return;
    // Only the low two bits count, so the angle is 0 to 3 quarter turns: 3 gives 270 degrees.
    uint64_t nAngle = out.AddBits("angle", b, 0, 2, nAt, 1);
    out.Append(" (" + DecimalText(nAngle * 90) + " degrees anti-clockwise)");
}

void DecodeImageMirror(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "axis", 1, b, nAt)) return;
    out.AddBits("axis", b, 0, 1, nAt, 1);
    out.Append((b & 1) ? " (horizontal axis: top and bottom swapped)" : " (vertical axis: left and right swapped)");
}

void DecodeCleanAperture(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    static const char* const kNames[] = {"cleanApertureWidthN", "cleanApertureWidthD", "cleanApertureHeightN",
                                         "cleanApertureHeightD", "horizOffN", "horizOffD", "vertOffN", "vertOffD"};
    // The values form four fractions, each numerator followed by its denominator. The loop
    // condition ends the list at the first value that cannot be read.
    for (int i = 0; i < 8 && !out.IsStopped(); ++i) {
        // The offsets' numerators are signed.
        if (i == 4 || i == 6) out.Signed(cur, kNames[i], 4);
        else out.Unsigned(cur, kNames[i], 4);
    }
}

void DecodeAuxiliaryType(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur) || !out.CString(cur, "aux_type")) return;
    if (!cur.AtEnd()) out.Bytes(cur, "aux_subtype", (uint64_t)cur.GetLeft());
}

void DecodeRelativeLocation(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    out.Unsigned(cur, "horizontal_offset", 4);
    out.Unsigned(cur, "vertical_offset", 4);
}

void DecodeLayerSelector(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.Unsigned(cur, "layer_id", 2);
}

void DecodeOperatingPoint(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.Unsigned(cur, "op_index", 1);
}

void DecodeLayeredImageIndexing(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "large_size", 1, b, nAt)) return;
    // One bit sets the width of all three sizes, so the payload is 7 bytes with 2-byte sizes and
    // 13 with 4-byte ones.
    int w = out.AddBits("large_size", b, 0, 1, nAt, 1) ? 4 : 2;
    out.UnsignedArray(cur, "layer_size", w, 3);
}

// The box has no version and flags, so everything after its header is data.
void DecodeItemData(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    out.Bytes(cur, "data", (uint64_t)cur.GetLeft());
}

void DecodeEntityGroup(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    out.Unsigned(cur, "group_id", 4);
    auto nCount = out.Unsigned(cur, "num_entities_in_group", 4);
    if (!nCount) return;
    AddFixedTable(
        out, cur, *nCount, 4, [](CFieldCursor& e, uint64_t) { return DecimalText(e.U(4)); }, "entity_id");
}

void DecodeXmlBox(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (out.FullBox(cur)) out.CString(cur, "xml");
}

void DecodeBinaryXml(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (out.FullBox(cur)) out.Bytes(cur, "data", (uint64_t)cur.GetLeft());
}
