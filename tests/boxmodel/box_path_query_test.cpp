// SPDX-License-Identifier: Apache-2.0
// Box paths as people type them: strict, in both forms.
#include <gtest/gtest.h>

#include <string>

#include "boxmodel/BoxPathQuery.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/ParsedFile.h"

using namespace fixture;

namespace {

// ftyp, moov (mvhd, trak, trak, udta), mdat; the second trak holds mdia.
const CParsedBytes& Film()
{
    // The offsets the tests expect come from this layout, with 8 bytes for a box header. The first
    // box takes 8 + 8 = 16 bytes, so moov begins at 16 and its children at 24, 32, 40 and 56, the
    // second trak being 16 bytes long. moov ends at 64, where three empty boxes follow. Being
    // static, the tree is built once and its node pointers hold for the whole run.
    static const CParsedBytes s_film(Box("ftyp", Zeros(8)) +
                                     Box("moov", Box("mvhd") + Box("trak") + Box("trak", Box("mdia")) + Box("udta")) +
                                     Box("md\\t") + Box(std::string("\xa9nam", 4)) + Box("url "));
    return s_film;
}

// Where the path leads: the found box's offset, -1 for none.
int64_t OffsetOf(const std::string& strPath)
{
    CBoxPathQuery query;
    std::string strError;
    // A path that should parse but does not gives -2, which no case expects, so it cannot pass for
    // the -1 of a path that leads nowhere.
    if (!query.Parse(strPath, &strError)) {
        ADD_FAILURE() << strPath << ": " << strError;
        return -2;
    }
    const CBox* p = query.Find(Film().m_pRoot);
    return p ? p->GetOffset64() : -1;
}

}  // namespace

TEST(BoxPathQuery, IndexesAndTypesFindTheSameBoxes)
{
    // A plain index counts all children, a bracketed one only those of its type: /1/2 and
    // moov/trak[1] both reach offset 40. Without brackets the first match is taken. An index past
    // the last child is still a valid path; it just finds no box.
    struct Case {
        const char* pszPath;
        int64_t nOffset;
    } cases[] = {
        {"", 0},   // the root
        {"/0", 0},
        {"/1", 16},
        {"/1/2", 40},
        {"/1/2/0", 48},
        {"/1/3", 56},
        {"/2", 64},
        {"/9", -1},
        {"/1/2/0/0", -1},
        {"/2147483647", -1},
        {"moov", 16},
        {"moov/trak", 32},
        {"moov/trak[0]", 32},
        {"moov/trak[1]", 40},
        {"moov/trak[1]/mdia", 48},
        {"moov/trak[2]", -1},
        {"moov/udta[0]", 56},
        {"md\\\\t", 64},
        {"\\xa9nam", 72},
        {"\\xA9nam", 72},
        {"url ", 80},
        {"url", -1},
        {"foo", -1},
        {"mo\\x6fv/mvhd", 24},
    };
    for (const Case& c : cases) EXPECT_EQ(OffsetOf(c.pszPath), c.nOffset) << c.pszPath;
}

TEST(BoxPathQuery, MalformedPathsAreRefusedWithTheirReason)
{
    // Where a path breaks two rules, the row fixes which one is reported: \xc2\xa9nam is five
    // bytes long, yet it is refused for its first byte and not for its length.
    struct Case {
        const char* pszPath;
        const char* pszReason;
    } cases[] = {
        {"/", "an index must follow each '/'"},
        {"/1/", "an index must follow each '/'"},
        {"//1", "an index must follow each '/'"},
        {"/ 1", "an index is decimal digits, with no sign or space"},
        {"/+1", "an index is decimal digits, with no sign or space"},
        {"/1/-1", "an index is decimal digits, with no sign or space"},
        {"/1x", "an index is decimal digits, with no sign or space"},
        {"/1 ", "an index is decimal digits, with no sign or space"},
        {"/01", "an index has no leading zero"},
        {"/2147483648", "an index is at most 2147483647"},
        {"/moov", "after '/' comes a decimal index"},
        {"1", "'1' reads as an index"},
        {"1/0", "'1' reads as an index"},
        {"moov/", "a type must stand before and after each '/'"},
        {"moov//trak", "a type must stand before and after each '/'"},
        {"[1]", "a type must stand before '['"},
        {"trak[]", "an index is decimal digits"},
        {"trak[-1]", "an index is decimal digits"},
        {"trak[01]", "an index has no leading zero"},
        {"trak[1", "an index in brackets ends with ']'"},
        {"trak[1]x", "after ']' comes '/' or the end"},
        {"tr]k", "a ']' with no '[' before it"},
        {"moovs", "a type has 1 to 4 bytes"},
        {"tr\\k", "in a type, '\\' begins"},
        {"tr\\x6", "in a type, '\\' begins"},
        {"\xc2\xa9nam", "a type byte outside printable ASCII is written \\xNN"},
        {"mo\tv", "a type byte outside printable ASCII is written \\xNN"},
    };
    for (const Case& c : cases) {
        CBoxPathQuery query;
        std::string strError;
        EXPECT_FALSE(query.Parse(c.pszPath, &strError)) << c.pszPath;
        // rfind from position 0 can match only at the start, so this is a prefix test and the
        // message may go on after the reason.
        EXPECT_EQ(strError.rfind(c.pszReason, 0), 0u) << c.pszPath << ": " << strError;
    }
}

TEST(BoxPathQuery, ARefusedPathFindsNothingOfTheOneBefore)
{
    CBoxPathQuery query;
    std::string strError;
    ASSERT_TRUE(query.Parse("/1/2", &strError));
    EXPECT_FALSE(query.Parse("/1/", &strError));
    // After a refusal Find gives the root, just as for the empty path, so only the result of Parse
    // tells the two apart. Pointers are compared because the root and the first box share offset
    // 0.
    EXPECT_EQ(query.Find(Film().m_pRoot), Film().m_pRoot);
}

TEST(BoxPathQuery, TypesAreMatchedAsTheBoxShowsThem)
{
    // Under the viewer's own rules a type ends at its first zero byte.
    CParsedBytes scan(Box(std::string("a\0bc", 4)) + Box(std::string("a\0xy", 4)));
    CBoxPathQuery query;
    std::string strError;
    // Both boxes show as "a", so the second one, at offset 8, answers to index 1.
    ASSERT_TRUE(query.Parse("a[1]", &strError));
    const CBox* p = query.Find(scan.m_pRoot);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetOffset64(), 8);
    // The escaped zero parses, but the four bytes then differ from the shown "a", so nothing
    // matches.
    ASSERT_TRUE(query.Parse("a\\x00bc", &strError));
    EXPECT_EQ(query.Find(scan.m_pRoot), nullptr);
}
