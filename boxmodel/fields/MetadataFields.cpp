// SPDX-License-Identifier: Apache-2.0
// iTunes metadata: the items of an ilst, their data values, and the mean and
// name of a '----' item.
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldText.h"

namespace {

// data boxes shown per item.
constexpr int kMaxValues = 8;

// Looks the four-byte type up in a short list and returns nullptr when it isn't there.
// DecodeMetadataItem takes that nullptr as the cue to try the numbered key form.
const char* ItemName(const char* pType)
{
    // Literals such as "\xa9""ART" are split because a hex escape takes in every hex digit that
    // follows it. Joined up, the A of ART would become part of the escape and the type would be
    // wrong.
    static const struct {
        const char* pszType;
        const char* pszName;
    } kItems[] = {
        {"\xa9nam", "title"},   {"\xa9""ART", "artist"}, {"aART", "album artist"}, {"\xa9""alb", "album"},
        {"\xa9""day", "date"},  {"\xa9gen", "genre"},    {"gnre", "genre"},        {"trkn", "track number"},
        {"disk", "disc number"}, {"covr", "cover art"},  {"\xa9too", "encoder"},   {"\xa9""cmt", "comment"},
        {"\xa9wrt", "composer"}, {"cpil", "compilation"}, {"tmpo", "tempo"},       {"desc", "description"},
        {"\xa9lyr", "lyrics"},  {"cprt", "copyright"},  {"----", "custom"},
    };
    for (const auto& k : kItems)
        if (IsType(pType, k.pszType)) return k.pszName;
    return nullptr;
}

// Returns nullptr for a type without a name. DecodeDataPayload then shows the bare number.
const char* DataTypeName(uint64_t n)
{
    switch (n) {
    case 0: return "implicit";
    case 1: return "UTF-8";
    case 2: return "UTF-16";
    case 13: return "JPEG";
    case 14: return "PNG";
    case 21: return "signed integer";
    case 22: return "unsigned integer";
    case 27: return "BMP";
    default: return nullptr;
    }
}

// The value of a data box after its type and locale; pItem is the type of
// the item it belongs to.
void DecodeDataValue(CFieldCursor& cur, CFieldList& out, uint64_t nType, const char* pItem)
{
    // Position and length are taken before anything is read, so the field covers the whole value
    // even where only part of it is shown.
    int64_t nAt = cur.GetPos();
    uint64_t nLeft = (uint64_t)cur.GetLeft();
    if (nType == 1) {
        // At most kMaxTextBytes are read. A longer text gets " ..." after it, while the length
        // given to the field stays the full one.
        std::string str((size_t)std::min(nLeft, kMaxTextBytes), '\0');
        if (cur.Read(str.data(), (uint32_t)str.size()))
            out.Add("value", PrintableText(str) + (nLeft > kMaxTextBytes ? " ..." : ""), nAt, (int64_t)nLeft);
        return;
    }
    // Only widths of 1, 2, 4 and 8 bytes are read as integers. A 3-byte value of type 21 falls
    // through to the raw bytes at the end.
    if ((nType == 21 || nType == 22) && (nLeft == 1 || nLeft == 2 || nLeft == 4 || nLeft == 8)) {
        if (nType == 21) out.Signed(cur, "value", (int)nLeft);
        else out.Unsigned(cur, "value", (int)nLeft);
        return;
    }
    // Track and disc numbers: reserved, number, total.
    if (nType == 0 && (IsType(pItem, "trkn") || IsType(pItem, "disk")) && nLeft >= 6) {
        // The bytes 00 00 00 03 00 0c give "3 of 12". Bytes after the sixth aren't read but still
        // count in the field's length.
        cur.Skip(2);
        uint64_t nNumber = cur.U(2);
        uint64_t nTotal = cur.U(2);
        out.Add("value", DecimalText(nNumber) + " of " + DecimalText(nTotal), nAt, (int64_t)nLeft);
        return;
    }
    // A genre of any length but 2 is shown as raw bytes.
    if (nType == 0 && IsType(pItem, "gnre") && nLeft == 2) {
        // One more than the ID3 genre number.
        out.Unsigned(cur, "value", 2);
        return;
    }
    out.Bytes(cur, "value", nLeft);
}

// Serves both ways of reaching a data box. DecodeMetadataItem passes its own type as pItem,
// DecodeMetadataData the type of the parent box.
void DecodeDataPayload(CFieldCursor& cur, CFieldList& out, const char* pItem)
{
    uint64_t b;
    int64_t nAt;
    if (!out.Take(cur, "type_indicator", 4, b, nAt)) return;
    // The type is the low 24 bits: 0x00000015 gives 21, a signed integer. The field still spans
    // all four bytes.
    uint64_t nType = b & 0xffffff;
    out.AddUnsigned("type_indicator", nType, nAt, 4);
    if (const char* pszName = DataTypeName(nType)) out.Append(std::string(" (") + pszName + ")");
    if (!out.Unsigned(cur, "locale", 4)) return;
    DecodeDataValue(cur, out, nType, pItem);
}

}  // namespace

void DecodeMetadataItem(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box)
{
    // The type stands after the 4-byte size, hence offset + 4. A type without a name that starts
    // with two zero bytes is taken as a number from its last two: 00 00 01 02 gives key 258. Other
    // unknown types add no item field.
    if (const char* pszName = ItemName(box.type)) {
        out.Add("item", pszName, box.nOffset + 4, 4);
    } else if (box.type[0] == 0 && box.type[1] == 0) {
        // QuickTime's metadata types its items by the number of their key (keys).
        out.Add("item", "key " + DecimalText((uint64_t)(unsigned char)box.type[2] << 8 | (unsigned char)box.type[3]),
                box.nOffset + 4, 4);
    }
    // The item holds its values as data boxes (and, for '----', mean and name).
    for (int i = 0; !cur.AtEnd() && !out.IsStopped(); ++i) {
        // The count runs over each child box, mean and name included, not just data. The loop
        // tests AtEnd first, so this note appears only when a ninth child is there.
        if (i == kMaxValues) {
            out.Add("\xe2\x80\xa6", "more values not shown", cur.GetPos(), cur.GetLeft());
            return;
        }
        int64_t nAt = cur.GetPos();
        // Kept from before the header is read, so that a bad child is reported from its first
        // byte.
        CFieldCursor before = cur;
        uint64_t nSize = 0;
        char type[4];
        // nSize includes the 8 header bytes already read, so a size of 24 needs 16 more. The test
        // for less than 8 comes before the subtraction, which would wrap around otherwise. Sizes 0
        // and 1 count as bad here too.
        if (!cur.ReadUnsigned(4, nSize) || !cur.Read(type, 4) || nSize < 8 || nSize - 8 > (uint64_t)cur.GetLeft()) {
            out.AddMissing("data", before, nAt, nSize < 8 ? 8 : nSize);
            return;
        }
        // The child gets a cursor over its payload alone. Nothing else in the loop moves cur past
        // that payload, so finding the next header rests on this call.
        CFieldCursor child = cur.Take(nSize - 8);
        if (IsType(type, "data")) {
            DecodeDataPayload(child, out, box.type);
        } else if (IsType(type, "mean") || IsType(type, "name")) {
            // Steps over version and flags, which DecodeMetadataMeanName shows as fields when the
            // box is decoded by itself.
            child.Skip(4);
            std::string str((size_t)std::min<uint64_t>((uint64_t)child.GetLeft(), kMaxTextBytes), '\0');
            int64_t nTextAt = child.GetPos();
            if (child.Read(str.data(), (uint32_t)str.size()))
                out.Add(IsType(type, "mean") ? "meaning" : "name", PrintableText(str), nTextAt, (int64_t)str.size());
        }
    }
}

// The box is the data box itself, so the item type that decides how the value is read has to come
// from its parent.
void DecodeMetadataData(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box)
{
    DecodeDataPayload(cur, out, box.parent);
}

void DecodeMetadataMeanName(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box)
{
    if (!out.FullBox(cur)) return;
    int64_t nAt = cur.GetPos();
    uint64_t nLeft = (uint64_t)cur.GetLeft();
    // The text shown is capped at kMaxTextBytes, but the field added below has the length of
    // everything left in the box.
    std::string str((size_t)std::min(nLeft, kMaxTextBytes), '\0');
    if (cur.Read(str.data(), (uint32_t)str.size()))
        out.Add(IsType(box.type, "mean") ? "meaning" : "name", PrintableText(str), nAt, (int64_t)nLeft);
}
