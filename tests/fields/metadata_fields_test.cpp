// SPDX-License-Identifier: Apache-2.0
// iTunes metadata items and their data values.
#include "tests/fields/FieldsFixture.h"

using namespace fixture;

namespace {

// Checks how iTunes metadata items decode, by feeding hand-built boxes to Decode with a named
// parent and comparing the field lines that come back. Data builds the inner data box: a type
// indicator, a zero locale, then the value bytes. Whole items are decoded below ilst, and a data
// box on its own below its item's type, because an implicit value does not say how its bytes are
// laid out. The cases also hold reads inside the box and pin where a stop is reported.
std::string Data(uint32_t nType, const std::string& strValue)
{
    return Box("data", U32(nType) + U32(0) + strValue);
}

}  // namespace

TEST(MetadataFields, ItemsShowTheirValues)
{
    // Type 0 leaves the layout to the item: the 16-bit numbers 0, 3, 12, 0 read as "3 of 12" in
    // trkn, while the lone 18 in gnre is a plain number. The disk value ends right after its
    // total, so the pair must decode without trailing bytes. An unknown item gets no item line,
    // but its data is still shown.
    const struct {
        const char* pszWhat;
        std::string strItem;
        const char* pszPayload;
    } cases[] = {
        {"title", Box("\xa9nam", Data(1, "Tessery tone")),
         "item=title\ntype_indicator=1 (UTF-8)\nlocale=0\nvalue=Tessery tone\n"},
        {"track number", Box("trkn", Data(0, U16(0) + U16(3) + U16(12) + U16(0))),
         "item=track number\ntype_indicator=0 (implicit)\nlocale=0\nvalue=3 of 12\n"},
        {"disc number", Box("disk", Data(0, U16(0) + U16(1) + U16(2))),
         "item=disc number\ntype_indicator=0 (implicit)\nlocale=0\nvalue=1 of 2\n"},
        {"genre number", Box("gnre", Data(0, U16(18))),
         "item=genre\ntype_indicator=0 (implicit)\nlocale=0\nvalue=18\n"},
        {"tempo", Box("tmpo", Data(21, U16(120))), "item=tempo\ntype_indicator=21 (signed integer)\nlocale=0\nvalue=120\n"},
        {"cover", Box("covr", Data(14, "\x89PNG\r\n")),
         "item=cover art\ntype_indicator=14 (PNG)\nlocale=0\nvalue=6 bytes: 89 50 4e 47 0d 0a\n"},
        {"custom", Box("----", FullBox("mean", 0, 0, "com.apple.iTunes") + FullBox("name", 0, 0, "iTunSMPB") +
                                   Data(1, "x")),
         "item=custom\nmeaning=com.apple.iTunes\nname=iTunSMPB\ntype_indicator=1 (UTF-8)\nlocale=0\nvalue=x\n"},
        {"unknown item", Box("zzzz", Data(1, "\xe4\xb8\xad")), "type_indicator=1 (UTF-8)\nlocale=0\nvalue=\xe4\xb8\xad\n"},
    };
    for (const auto& c : cases) {
        CDecoded d = Decode(c.strItem, Below("ilst"));
        EXPECT_EQ(d.Payload(), c.pszPayload) << c.pszWhat;
        EXPECT_EQ(d.Stop(), "") << c.pszWhat;
        EXPECT_TRUE(d.m_bInBounds) << c.pszWhat;
    }
    CDecoded d = Decode(cases[0].strItem, Below("ilst"));
    EXPECT_EQ(d.Value("type"), "\xc2\xa9nam");
    // The item header takes 8 bytes, and the data box's header, type indicator and locale take 16
    // more.
    EXPECT_EQ(d.Field("value")->nOffset, kGuard + 8 + 16);
}

TEST(MetadataFields, DataBoxOnItsOwn)
{
    EXPECT_EQ(Decode(Data(0, U16(0) + U16(7) + U16(9) + U16(0)), Below("trkn")).Payload(),
              "type_indicator=0 (implicit)\nlocale=0\nvalue=7 of 9\n");
    // Bytes that are not printable text come out as escapes, so a damaged title stays readable.
    EXPECT_EQ(Decode(Data(1, "bad \x01 byte \xff"), Below("\xa9nam")).Value("value"), "bad \\x01 byte \\xff");
}

TEST(MetadataFields, AChildRunningPastTheItemStops)
{
    // The data box claims 40 bytes but only 18 are present, and the item ends with them. The stop
    // offset, 32, is where the child starts: 24 for the item plus its 8-byte header.
    CDecoded d = Decode(Box("\xa9nam", Header(40, "data") + U32(1) + U32(0) + "ab"), Below("ilst"));
    EXPECT_EQ(d.Value("data"), "<missing>");
    EXPECT_EQ(d.Stop(), "stopped at offset 32: data runs past the box");
    EXPECT_TRUE(d.m_bInBounds);
}
