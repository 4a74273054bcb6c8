// SPDX-License-Identifier: Apache-2.0
// The box catalogue: its rows hang together, and a box's place decides how
// it is read where the standards say so.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "boxmodel/BoxCatalogue.h"

namespace {

// Exactly four bytes are taken, whatever they are, so the result serves as a key in a set as well
// as text for messages.
std::string Code(const BOX_ROW& row)
{
    return std::string(row.szType, 4);
}

// Four bytes for a look-up: "" gives zeros, as the top level of the details.
std::string Type(const char* psz)
{
    // The result is passed on as c_str() within a single expression, which keeps the temporary
    // string alive for the length of the call.
    std::string s(psz);
    s.resize(4, '\0');
    return s;
}

// These names stand for places or groups of boxes and not for one box type. "root" has four
// letters like a real code, so the length alone cannot tell them apart.
bool IsMarker(const std::string& s)
{
    return s == "root" || s == "*" || s == "*visual" || s == "*audio" || s == "*entry";
}

}  // namespace

TEST(Catalogue, NoCodeHasTwoRows)
{
    std::set<std::string> codes;
    for (const BOX_ROW& row : GetBoxRows()) {
        // insert reports false in its second part when the code is already there, which is how a
        // duplicate row is caught.
        EXPECT_TRUE(codes.insert(Code(row)).second) << Code(row);
        // Addresses are compared, not contents: the look-up must return the row in the table
        // itself.
        EXPECT_EQ(FindBoxRow(row.szType), &row) << Code(row);
    }
    EXPECT_EQ(codes.size(), GetBoxRows().size());
}

TEST(Catalogue, EveryCodeIsFourBytesNoneOfThemZero)
{
    // Only such a text can match the own rules' whole-text look-up.
    for (const BOX_ROW& row : GetBoxRows()) {
        // The fifth byte being zero lets szType be used as a C string; the loop below makes sure
        // that string does not end early.
        EXPECT_EQ(row.szType[4], 0) << Code(row);
        for (int i = 0; i < 4; ++i) EXPECT_NE(row.szType[i], 0) << Code(row);
    }
}

TEST(Catalogue, EveryRowIsNamedAndSitsInBoxesThatHaveRows)
{
    for (const BOX_ROW& row : GetBoxRows()) {
        EXPECT_NE(std::string(row.pszName), "") << Code(row);
        int nContainers = 0;
        bool bAnywhere = false;
        // The container comes as a pointer and a length, so it is copied by length before it is
        // compared. A return or a failed ASSERT in the lambda leaves only the lambda, and the walk
        // goes on with the next container.
        ForEachContainer(row, [&](const char* p, size_t n) {
            std::string strIn(p, n);
            ++nContainers;
            bAnywhere = bAnywhere || strIn == "*";
            // Markers leave before the look-up, since they need not have rows of their own.
            if (IsMarker(strIn)) return;
            ASSERT_EQ(n, 4u) << Code(row) << " in '" << strIn << "'";
            EXPECT_NE(FindBoxRow(p), nullptr) << Code(row) << " in '" << strIn << "'";
            // The list of containers and MaySitIn must agree: a parent the row names has to be
            // accepted by the query too.
            EXPECT_TRUE(MaySitIn(row, p)) << Code(row) << " in '" << strIn << "'";
        });
        EXPECT_GE(nContainers, 1) << Code(row);
        // A row that may sit anywhere gains nothing from further containers, so a second one
        // beside '*' counts as an error in the table.
        EXPECT_TRUE(!bAnywhere || nContainers == 1) << Code(row) << ": '*' stands alone";
        // A row below one parent alone names that parent as a container.
        if (row.szBelow[0]) {
            // An empty szBelow means no such single parent. One that is set must also be allowed
            // by MaySitIn, or the row would contradict itself.
            EXPECT_TRUE(MaySitIn(row, row.szBelow)) << Code(row);
        }
    }
}

TEST(Catalogue, ExactBytesOnly)
{
    ASSERT_NE(FindBoxRow("stsd"), nullptr);
    EXPECT_EQ(Code(*FindBoxRow("stsd")), "stsd");
    // A change of case or of one letter must find nothing, so the look-up neither folds case nor
    // settles for the nearest code.
    for (const char* psz : {"STSD", "Stsd", "stsy", "mvhx"}) EXPECT_EQ(FindBoxRow(psz), nullptr) << psz;
    // A zero in the fourth place is not the space of "url ", though both look alike when printed.
    EXPECT_EQ(FindBoxRow(std::string("url\0", 4).c_str()), nullptr);
    EXPECT_NE(FindBoxRow("url "), nullptr);
    EXPECT_EQ(FindBoxRow(0u), nullptr);
}

TEST(Catalogue, WhereChildrenStartFollowsTheParentFirst)
{
    // nSkip counts the bytes between the box header and the first child. In iref these are the 4
    // of version and flags; dref and stsd add a 32-bit count to make 8, and ipro a 16-bit one to
    // make 6. The parent is asked before the type: moov below stsd is read as a sample entry, and
    // meta below ilst starts its children right after the header.
    const struct {
        const char* pszType;
        const char* pszParent;
        EChildStart eStart;
        int nSkip;
    } cases[] = {
        {"moov", "root", EChildStart::AfterHeader, 0},
        {"trak", "moov", EChildStart::AfterHeader, 0},
        {"dref", "dinf", EChildStart::AfterHeader, 8},
        {"stsd", "stbl", EChildStart::AfterHeader, 8},
        {"iref", "meta", EChildStart::AfterHeader, 4},
        {"ipro", "meta", EChildStart::AfterHeader, 6},
        {"meta", "udta", EChildStart::Meta, 0},
        {"iinf", "meta", EChildStart::ItemInfo, 0},
        {"mvhd", "moov", EChildStart::None, 0},
        {"zzzz", "moov", EChildStart::None, 0},
        // Every child of a sample description is a sample entry, whatever its code.
        {"avc1", "stsd", EChildStart::SampleEntry, 0},
        {"zzzz", "stsd", EChildStart::SampleEntry, 0},
        {"moov", "stsd", EChildStart::SampleEntry, 0},
        // A sample entry code elsewhere is a leaf.
        {"avc1", "moov", EChildStart::None, 0},
        {"mp4a", "wave", EChildStart::None, 0},
        // Every item of a metadata list holds boxes.
        {"\xa9nam", "ilst", EChildStart::AfterHeader, 0},
        {"meta", "ilst", EChildStart::AfterHeader, 0},
        {"moov", "", EChildStart::AfterHeader, 0},
    };
    for (const auto& c : cases) {
        CHILD_START start = FindChildStart(Type(c.pszType).c_str(), Type(c.pszParent).c_str());
        EXPECT_EQ(start.eStart, c.eStart) << c.pszType << " in " << c.pszParent;
        EXPECT_EQ(start.nSkip, c.nSkip) << c.pszType << " in " << c.pszParent;
    }
    // A null parent is accepted and gives the same answer for moov as the four zeros in the last
    // row.
    EXPECT_EQ(FindChildStart("moov", nullptr).eStart, EChildStart::AfterHeader);
}

TEST(Catalogue, TheDecoderOfABoxInItsPlace)
{
    // The parent can override the type: mean is a MetadataItem in ilst but a MetadataMeanName in
    // ----. Nothing and None are separate answers, the first for the mp4a marker in wave, the
    // second for a type with no decoder in that place. With no parent known, mp4a still counts as
    // a sample entry while lpcm does not.
    const struct {
        const char* pszType;
        const char* pszParent;
        EFields eFields;
    } cases[] = {
        {"mvhd", "moov", EFields::MovieHeader},
        {"mvhd", "", EFields::MovieHeader},
        {"zzzz", "moov", EFields::None},
        // Inside QuickTime's 'wave' an 'mp4a' is a marker.
        {"mp4a", "wave", EFields::Nothing},
        {"mp4a", "stsd", EFields::SampleEntry},
        {"mp4a", "", EFields::SampleEntry},
        // Any child of a sample description, known anywhere or not.
        {"zzzz", "stsd", EFields::SampleEntry},
        {"lpcm", "stsd", EFields::SampleEntry},
        {"lpcm", "", EFields::None},
        // Any item of a metadata list, and the mean and name of a custom item.
        {"\xa9nam", "ilst", EFields::MetadataItem},
        {"data", "ilst", EFields::MetadataItem},
        {"data", "\xa9nam", EFields::MetadataData},
        {"mean", "----", EFields::MetadataMeanName},
        {"name", "----", EFields::MetadataMeanName},
        {"mean", "ilst", EFields::MetadataItem},
        {"name", "", EFields::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindFieldsOf(Type(c.pszType).c_str(), Type(c.pszParent).c_str()), c.eFields)
            << c.pszType << " in " << c.pszParent;
    EXPECT_EQ(FindFieldsOf("mp4a", nullptr), EFields::SampleEntry);
}

TEST(Catalogue, TheHandlerDecidesAnEntrysKindThenItsCode)
{
    // The handlers vide and soun win over the code, so mp4a under vide is Visual and an unknown
    // code takes its kind from the track. With an empty handler the code decides, and an unknown
    // code then has no kind.
    const struct {
        const char* pszType;
        const char* pszHandler;
        EEntryKind eKind;
    } cases[] = {
        {"avc1", "vide", EEntryKind::Visual}, {"avc1", "", EEntryKind::Visual},
        {"mp4a", "", EEntryKind::Audio},      {"zzzz", "vide", EEntryKind::Visual},
        {"zzzz", "soun", EEntryKind::Audio},  {"zzzz", "", EEntryKind::None},
        {"zzzz", "text", EEntryKind::None},   {"srtp", "hint", EEntryKind::Hint},
        // QuickTime's 'raw ' is uncompressed video, or in a sound track 8-bit sound.
        {"raw ", "", EEntryKind::Visual},     {"raw ", "soun", EEntryKind::Audio},
        {"mp4a", "vide", EEntryKind::Visual},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindEntryKind(c.pszType, Type(c.pszHandler).c_str()), c.eKind) << c.pszType << " " << c.pszHandler;
}

TEST(Catalogue, EverySampleEntryIsReadAsOneInASampleDescriptionOnly)
{
    int nEntries = 0;
    for (const BOX_ROW& row : GetBoxRows()) {
        // A row decoded as a sample entry must have a kind. The reverse is not asked, because an
        // entry code may lack that decoder when its parent is unknown.
        if (row.eFields == EFields::SampleEntry) {
            EXPECT_NE(row.eEntry, EEntryKind::None) << Code(row);
        }
        if (row.eEntry == EEntryKind::None) continue;
        ++nEntries;
        EXPECT_TRUE(MaySitIn(row, "stsd")) << Code(row);
        // Four zeros stand for an unknown handler, which leaves the row's own kind to decide.
        EXPECT_EQ(FindEntryKind(row.szType, "\0\0\0\0"), row.eEntry) << Code(row);
        EXPECT_EQ(FindChildStart(row.szType, "stsd").eStart, EChildStart::SampleEntry) << Code(row);
        EXPECT_EQ(FindFieldsOf(row.szType, "stsd"), EFields::SampleEntry) << Code(row);
        // The same code outside a sample description must not be opened for children, or the bytes
        // of a leaf would be taken for boxes.
        EXPECT_EQ(FindChildStart(row.szType, "moov").eStart, EChildStart::None) << Code(row);
    }
    // The codes the scan and the details have known as entries all along.
    for (const char* psz : {"mjp2", "SVQ3", "raw ", "rle ", "h263", "jpeg", "apcn", "av01"})
        EXPECT_EQ(FindEntryKind(psz, "\0\0\0\0"), EEntryKind::Visual) << psz;
    for (const char* psz : {"ac-4", "mha1", "mhm1", "samr", "lpcm", ".mp3", "Opus", "fLaC"})
        EXPECT_EQ(FindEntryKind(psz, "\0\0\0\0"), EEntryKind::Audio) << psz;
    // A lower bound lets new entries be added freely, yet fails if rows vanish or the loop above
    // finds no entries to check.
    EXPECT_GE(nEntries, 56);
}

TEST(Catalogue, ContainersAndVersions)
{
    // The pairs try each permission from both sides. pasp is allowed in the visual avc1 and mjp2
    // but not in the audio mp4a; btrt is allowed in mp4a and srtp but not in moov; uuid is allowed
    // even in an unknown parent.
    const struct {
        const char* pszType;
        const char* pszParent;
        bool bMay;
    } cases[] = {
        {"ftyp", "root", true},  {"ftyp", "moov", false}, {"mvhd", "moov", true},  {"mvhd", "trak", false},
        {"meta", "root", true},  {"meta", "udta", true},  {"meta", "mdia", false}, {"free", "root", true},
        {"free", "stbl", true},  {"uuid", "zzzz", true},  {"pasp", "avc1", true},  {"pasp", "mjp2", true},
        {"pasp", "mp4a", false}, {"btrt", "mp4a", true},  {"btrt", "srtp", true},  {"btrt", "moov", false},
        {"wave", "mp4a", true},  {"wave", "avc1", false}, {"url ", "dref", true},  {"url ", "dinf", false},
        {"mean", "----", true},  {"avc1", "stsd", true},  {"avc1", "stbl", false},
    };
    for (const auto& c : cases) {
        const BOX_ROW* pRow = FindBoxRow(c.pszType);
        // The row is dereferenced on the next line, so a missing one has to stop the test here.
        ASSERT_NE(pRow, nullptr) << c.pszType;
        EXPECT_EQ(MaySitIn(*pRow, Type(c.pszParent).c_str()), c.bMay) << c.pszType << " in " << c.pszParent;
    }
    // With no parent given the answer is no, unlike FindChildStart and FindFieldsOf, which still
    // answer from the type alone.
    EXPECT_FALSE(MaySitIn(*FindBoxRow("mvhd"), nullptr));

    const BOX_ROW& mvhd = *FindBoxRow("mvhd");
    EXPECT_TRUE(IsFullBoxRow(mvhd));
    EXPECT_TRUE(IsVersionDefined(mvhd, 0));
    EXPECT_TRUE(IsVersionDefined(mvhd, 1));
    EXPECT_FALSE(IsVersionDefined(mvhd, 2));
    // A version is a whole byte in the file, so values far above the defined ones can turn up and
    // must be answered with false.
    EXPECT_FALSE(IsVersionDefined(mvhd, 200));
    EXPECT_TRUE(IsVersionDefined(*FindBoxRow("sgpd"), 2));
    EXPECT_FALSE(IsVersionDefined(*FindBoxRow("stts"), 1));
    // Boxes without a version field have no defined version at all, so even 0 is refused. Callers
    // can therefore not read version 0 as a default for them.
    for (const char* psz : {"ftyp", "moov", "trak", "avc1", "mp4a", "free", "mdat", "pasp"}) {
        EXPECT_FALSE(IsFullBoxRow(*FindBoxRow(psz))) << psz;
        EXPECT_FALSE(IsVersionDefined(*FindBoxRow(psz), 0)) << psz;
    }
    EXPECT_STREQ(mvhd.pszName, "Movie Header Box");
}
