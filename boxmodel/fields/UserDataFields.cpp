// SPDX-License-Identifier: Apache-2.0
// User data: the 3GPP assets (title, description, copyright, performer,
// author, genre, album, recording year, location, keywords, classification,
// rating), QuickTime's user data texts, Nero's chapter list, and the keys of
// QuickTime's metadata.
#include "boxmodel/fields/FieldDecoders.h"
#include "boxmodel/fields/FieldTable.h"
#include "boxmodel/fields/FieldText.h"

namespace {

// Chapters and keywords written out before the rest are summed up.
constexpr uint64_t kMaxNamedEntries = 64;

void AppendUtf8(std::string& s, uint32_t c)
{
    // The value picks the number of bytes: 0x20ac falls in the third range and becomes e2 82 ac.
    // The last branch is not bounded above; its caller AssetString passes at most 0x10ffff, the
    // largest value a surrogate pair can give.
    if (c < 0x80) {
        s += (char)c;
    } else if (c < 0x800) {
        s += (char)(0xc0 | (c >> 6));
        s += (char)(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        s += (char)(0xe0 | (c >> 12));
        s += (char)(0x80 | ((c >> 6) & 0x3f));
        s += (char)(0x80 | (c & 0x3f));
    } else {
        s += (char)(0xf0 | (c >> 18));
        s += (char)(0x80 | ((c >> 12) & 0x3f));
        s += (char)(0x80 | ((c >> 6) & 0x3f));
        s += (char)(0x80 | (c & 0x3f));
    }
}

// A zero-terminated string of an asset: UTF-8, or UTF-16 after its byte
// order mark (FE FF), terminated by a zero of 16 bits.
bool AssetString(CFieldCursor& cur, CFieldList& out, const char* pszName)
{
    unsigned char bom[2] = {0, 0};
    CFieldCursor probe = cur;
    // The mark is looked for on a copy, so without it CString starts at the first byte of the
    // text. Text shorter than 2 bytes goes the same way.
    if (!probe.Read(bom, 2) || bom[0] != 0xfe || bom[1] != 0xff) return out.CString(cur, pszName).has_value();
    int64_t nAt = cur.GetPos();
    cur.Skip(2);
    std::string str;
    bool bEnded = false;
    // The cap is on the UTF-8 bytes written, not on the units read.
    while (!cur.AtEnd() && str.size() < kMaxTextBytes) {
        uint64_t c = 0;
        if (!cur.ReadUnsigned(2, c)) break;
        if (c == 0) {
            bEnded = true;
            break;
        }
        if (c >= 0xd800 && c < 0xdc00) {   // a surrogate pair
            uint64_t d = 0;
            // The second half is read on a copy and cur follows only if it fits; otherwise that
            // unit is left for the next pass to judge by itself.
            CFieldCursor next = cur;
            if (next.ReadUnsigned(2, d) && d >= 0xdc00 && d < 0xe000) {
                cur = next;
                // Each half gives 10 bits: d83d de00 is 0x10000 + (0x3d << 10) + 0x200 = 0x1f600.
                c = 0x10000 + ((c - 0xd800) << 10) + (d - 0xdc00);
            }
        }
        AppendUtf8(str, (uint32_t)c);
    }
    // The dots mark a text that broke off before its terminator with bytes still left. nAt lies
    // before the byte order mark, so the size covers mark and terminator: fe ff 00 41 00 00 is "A"
    // in 6 bytes.
    out.Add(pszName, PrintableText(str) + (bEnded || cur.AtEnd() ? "" : " ..."), nAt, cur.GetPos() - nAt);
    return true;
}

// The location of 'loci': a signed 16.16 number of degrees or metres.
void Coordinate(CFieldCursor& cur, CFieldList& out, const char* pszName)
{
    // 4 bytes with 16 bits of fraction: ffff8000 is -0.5.
    out.Fixed(cur, pszName, 4, 16, true);
}

}  // namespace

void DecodeAsset(CFieldCursor& cur, CFieldList& out, const FIELD_BOX& box)
{
    if (!out.FullBox(cur)) return;
    // Handled before the language is read, because this asset has none.
    if (IsType(box.type, "yrrc")) {
        out.Unsigned(cur, "recordingYear", 2);
        return;
    }
    // These two kinds have fields of their own before the language; their text is read further
    // down with that of the others.
    if (IsType(box.type, "clsf")) {
        out.FourCC(cur, "classificationEntity");
        out.Unsigned(cur, "classificationTable", 2);
    } else if (IsType(box.type, "rtng")) {
        out.FourCC(cur, "ratingEntity");
        out.FourCC(cur, "ratingCriteria");
    }
    if (!out.Language(cur, "language")) return;
    if (IsType(box.type, "kywd")) {
        auto nCount = out.Unsigned(cur, "keywordCnt", 1);
        // nCount is tested first, as it may be empty when the count could not be read.
        for (uint64_t i = 0; nCount && i < *nCount && i < kMaxNamedEntries; ++i) {
            std::string strName = EntryName("keyword", i);
            auto nSize = out.Unsigned(cur, (strName + ".keywordSize").c_str(), 1);
            if (!nSize) return;
            // The keyword gets its own cursor, so AssetString cannot run on into the next one if
            // the terminator is missing, and cur already stands behind it. Take can yield fewer
            // bytes than asked, hence the check below.
            CFieldCursor keyword = cur.Take(*nSize);
            if ((uint64_t)keyword.GetLeft() < *nSize) {
                out.AddMissing(strName, keyword, keyword.GetStart(), *nSize);
                return;
            }
            AssetString(keyword, out, strName.c_str());
        }
        return;
    }
    const char* pszText = IsType(box.type, "titl")   ? "title"
                          : IsType(box.type, "dscp") ? "description"
                          : IsType(box.type, "cprt") ? "notice"
                          : IsType(box.type, "perf") ? "performer"
                          : IsType(box.type, "auth") ? "author"
                          : IsType(box.type, "gnre") ? "genre"
                          : IsType(box.type, "albm") ? "albumtitle"
                          : IsType(box.type, "loci") ? "name"
                          : IsType(box.type, "clsf") ? "classificationInfo"
                          : IsType(box.type, "rtng") ? "ratingInfo"
                                                      : "text";
    if (!AssetString(cur, out, pszText)) return;
    if (IsType(box.type, "albm")) {
        // The track number is optional and is read only when a byte is left after the title.
        if (!cur.AtEnd()) out.Unsigned(cur, "trackNumber", 1);
    } else if (IsType(box.type, "loci")) {
        // The words are appended right after the role, before another field becomes the last one.
        // Roles above 2 keep the bare number.
        if (auto nRole = out.Unsigned(cur, "role", 1))
            out.Append(*nRole == 0 ? " (shooting location)" : *nRole == 1 ? " (real location)"
                                   : *nRole == 2 ? " (fictional location)" : "");
        Coordinate(cur, out, "longitude");
        Coordinate(cur, out, "latitude");
        Coordinate(cur, out, "altitude");
        // Coordinate returns nothing, so a stop among the three numbers has to be asked for here.
        if (out.IsStopped() || !AssetString(cur, out, "astronomical_body")) return;
        if (!cur.AtEnd()) AssetString(cur, out, "additional_notes");
    }
}

void DecodeQuickTimeUserText(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    // Texts one after another, each with its size and language.
    for (uint64_t i = 0; !cur.AtEnd() && !out.IsStopped(); ++i) {
        // Texts 0 to 63 are listed; the remaining bytes become one line, and the cursor is moved
        // to the end so that they count as read.
        if (i == kMaxNamedEntries) {
            out.Add("\xe2\x80\xa6", "more texts not shown", cur.GetPos(), cur.GetLeft());
            cur.SeekTo(cur.GetEnd());
            return;
        }
        std::string strName = EntryName("text", i);
        // The size covers the text alone, not itself or the language: a text of 5 bytes takes 9 in
        // the box.
        auto nSize = out.Unsigned(cur, (strName + ".size").c_str(), 2);
        if (!nSize || !out.Language(cur, (strName + ".language").c_str())) return;
        int64_t nAt = cur.GetPos();
        CFieldCursor text = cur.Take(*nSize);
        if ((uint64_t)text.GetLeft() < *nSize) {
            out.AddMissing(strName, text, nAt, *nSize);
            return;
        }
        // The buffer is capped, while the field added below keeps the full size. Take has already
        // moved cur past the whole text, so the cap does not disturb the next one.
        std::string str((size_t)std::min<uint64_t>(*nSize, kMaxTextBytes), '\0');
        if (text.Read(str.data(), (uint32_t)str.size()))
            out.Add(strName, PrintableText(str) + (*nSize > kMaxTextBytes ? " ..." : ""), nAt, (int64_t)*nSize);
    }
}

void DecodeNeroChapters(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    auto h = out.FullBox(cur, 1);
    if (!h) return;
    // Version 1 alone has these 4 bytes before the count.
    if (h->nVersion == 1 && !out.Pass(cur, "reserved", 4)) return;
    auto nCount = out.Unsigned(cur, "chapter_count", 1);
    if (!nCount) return;
    CEntryWalk walk(out, *nCount, cur.GetPos());
    for (uint64_t i = 0; i < *nCount; ++i) {
        // Titles vary in length, so chapters that are not shown are still read to reach the next
        // one.
        bool bShown = walk.IsShown(i, cur.GetPos());
        std::string strName = EntryName("chapter", i);
        int64_t nAt = cur.GetPos();
        CFieldCursor before = cur;
        uint64_t nStart = 0, nLength = 0;
        if (!cur.ReadUnsigned(8, nStart) || !cur.ReadUnsigned(1, nLength) || (uint64_t)cur.GetLeft() < nLength) {
            out.AddMissing(strName, before, nAt, 9);
            return;
        }
        std::string strTitle((size_t)nLength, '\0');
        cur.Read(strTitle.data(), (uint32_t)nLength);
        // With 10000000 units to the second, a start of 50000000 is 5 seconds.
        if (bShown) {
            // The start in units of 100 ns.
            out.Add(strName, "start_time " + DecimalText(nStart) + SecondsText(nStart, 10000000) + ", title " +
                                 PrintableText(strTitle),
                    nAt, cur.GetPos() - nAt);
            walk.Shown(i, cur.GetPos());
        }
    }
    walk.Finish(cur.GetPos());
}

void DecodeMetadataKeys(CFieldCursor& cur, CFieldList& out, const FIELD_BOX&)
{
    if (!out.FullBox(cur)) return;
    auto nCount = out.Unsigned(cur, "entry_count", 4);
    if (!nCount) return;
    CEntryWalk walk(out, *nCount, cur.GetPos());
    // An entry takes at least 8 bytes, so a count beyond what the box holds ends at the first
    // entry that does not fit.
    for (uint64_t i = 0; i < *nCount; ++i) {
        bool bShown = walk.IsShown(i, cur.GetPos());
        // The items of the list are typed by the key's number, from 1.
        std::string strName = EntryName("key", i + 1);
        int64_t nAt = cur.GetPos();
        CFieldCursor before = cur;
        uint64_t nSize = 0;
        char ns[4];
        // The size includes its own 4 bytes and the 4 of the namespace: 27 leaves 19 for the name.
        // A size below 8 must be caught before nSize - 8, which is unsigned and would wrap to a
        // huge number.
        if (!cur.ReadUnsigned(4, nSize) || nSize < 8 || !cur.Read(ns, 4) || (uint64_t)cur.GetLeft() < nSize - 8) {
            out.AddMissing(strName, before, nAt, nSize < 8 ? 8 : nSize);
            return;
        }
        if (bShown) {
            std::string str((size_t)std::min<uint64_t>(nSize - 8, kMaxTextBytes), '\0');
            // The name is read on a copy and possibly only in part, so the Skip below starts from
            // the same place for shown and hidden keys.
            CFieldCursor probe = cur;
            probe.Read(str.data(), (uint32_t)str.size());
            out.Add(strName, "'" + FourCCText(ns) + "' " + PrintableText(str), nAt, (int64_t)nSize);
            // The end is computed because cur has not yet moved past the name.
            walk.Shown(i, nAt + (int64_t)nSize);
        }
        cur.Skip(nSize - 8);
    }
    walk.Finish(cur.GetPos());
}
