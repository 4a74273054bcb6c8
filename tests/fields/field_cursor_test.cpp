// SPDX-License-Identifier: Apache-2.0
// The bounded cursor and the value texts of the box details.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <cstring>

#include "tests/fields/FieldsFixture.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "boxmodel/fields/FieldCursor.h"
#include "boxmodel/fields/FieldText.h"
#include "tests/fields/GuardedReader.h"

TEST(FieldCursor, ReadsStayInsideTheBoxAndTheFile)
{
    // Bytes 0..15; the box is [4, 12), the file 16 long.
    std::string strBytes;
    for (int i = 0; i < 16; ++i) strBytes += (char)i;
    CGuardedReader reader(strBytes, 4, 12);
    CFieldCursor cur(&reader, 4, 12);
    uint64_t n = 0;
    ASSERT_TRUE(cur.ReadUnsigned(4, n));
    EXPECT_EQ(n, 0x04050607u);
    EXPECT_EQ(cur.GetLeft(), 4);
    // Six bytes do not fit in the four left: nothing is read, and the cursor
    // is at its end, so nothing after it is read either.
    EXPECT_FALSE(cur.ReadUnsigned(6, n));
    EXPECT_TRUE(cur.AtEnd());
    EXPECT_FALSE(cur.ReadUnsigned(1, n));
    EXPECT_FALSE(reader.HasStrayed());

    // A box past the end of the file reads up to the file's end only.
    CGuardedReader small(strBytes, 10, 16);
    CFieldCursor past(&small, 10, 40);
    EXPECT_EQ(past.GetEnd(), 16);
    EXPECT_TRUE(past.Skip(4));
    EXPECT_TRUE(past.IsCutByFile(4));    // 14 + 4 lies in the box, past the file
    EXPECT_FALSE(past.IsCutByFile(40));  // past the box itself
    EXPECT_FALSE(past.ReadUnsigned(4, n));
    EXPECT_FALSE(small.HasStrayed());
}

TEST(FieldCursor, TakeAndWindowAreCutToTheRange)
{
    std::string strBytes(32, 'x');
    CGuardedReader reader(strBytes, 0, 32);
    CFieldCursor cur(&reader, 8, 20);
    CFieldCursor part = cur.Take(100);
    EXPECT_EQ(part.GetStart(), 8);
    EXPECT_EQ(part.GetEnd(), 20);
    EXPECT_TRUE(cur.AtEnd());
    CFieldCursor w = part.Window(16, 10);
    EXPECT_EQ(w.GetStart(), 16);
    EXPECT_EQ(w.GetEnd(), 20);
    CFieldCursor before = part.Window(0, 4);   // before the range: moved into it
    EXPECT_EQ(before.GetStart(), 8);
    EXPECT_EQ(before.GetEnd(), 12);
    // Negative starts and sizes give empty ranges.
    CFieldCursor bad(&reader, -5, -1);
    EXPECT_TRUE(bad.AtEnd());
    EXPECT_FALSE(part.SeekTo(4));
    EXPECT_TRUE(part.AtEnd());
}

TEST(FieldText, NumbersTimesAndCodes)
{
    const struct {
        std::string strGot;
        const char* pszWant;
    } cases[] = {
        {FixedText(0x00010000, 16), "1"},
        {FixedText(0x00480000, 16), "72"},
        {FixedText(0x00008000, 16), "0.5"},
        {FixedText(-0x00014000, 16), "-1.25"},
        {FixedText(0x0100, 8), "1"},
        {FixedText(0x0001, 8), "0.003906"},
        {FixedText(0x40000000, 30), "1"},
        {SecondsText(1500, 1000), " (1.500 s)"},
        {SecondsText(1, 3), " (0.333 s)"},
        {SecondsText(5, 0), ""},
        {DateText(0), "0"},
        {DateText(2082844800), "2082844800 (1970-01-01 00:00:00 UTC)"},
        {DateText(UINT64_MAX), "18446744073709551615"},
        {FourCCText("avc1"), "avc1"},
        {FourCCText("\xa9nam"), "\xc2\xa9nam"},
        // A backslash is doubled, as the dump tool writes types: "\x01" is one byte.
        {FourCCText(std::string("a\0\x01\\", 4).c_str()), "a\\x00\\x01\\\\"},
        {FourCCText("\\x01"), "\\\\x01"},
        {FourCCText("\x80\x9f\xa0\xff"), "\\x80\\x9f\xc2\xa0\xc3\xbf"},
        {HexText(0xf, 6), "0x00000f"},
        {PrintableText("ok \xe4\xb8\xad \x01\xff"), "ok \xe4\xb8\xad \\x01\\xff"},
        {PrintableText("C:\\x01 \\"), "C:\\\\x01 \\\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.strGot, c.pszWant);
    const unsigned char b[3] = {1, 2, 255};
    EXPECT_EQ(BytesText(b, 3, 2), "3 bytes: 01 02 ...");
    EXPECT_EQ(BytesText(b, 1, 16), "1 byte: 01");
}

namespace {

// A file of nSize bytes that holds strBytes at nAt and zeros elsewhere, without
// keeping the zeros.
class CSparseReader final : public CByteReader {
public:
    CSparseReader(int64_t nSize, int64_t nAt, std::string strBytes) : m_nSize(nSize), m_nAt(nAt), m_str(strBytes) {}
    uint32_t ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount) override
    {
        if (nPosition < 0 || nPosition >= m_nSize) return 0;
        uint32_t n = (uint32_t)std::min<int64_t>(nCount, m_nSize - nPosition);
        for (uint32_t i = 0; i < n; ++i) {
            int64_t k = nPosition + i - m_nAt;
            ((char*)pBuffer)[i] = k >= 0 && k < (int64_t)m_str.size() ? m_str[(size_t)k] : '\0';
        }
        return n;
    }
    int64_t GetSize() const override { return m_nSize; }

private:
    int64_t m_nSize, m_nAt;
    std::string m_str;
};

}  // namespace

TEST(FieldCursor, BoxesBeyondFourGibibytes)
{
    using namespace fixture;
    const int64_t nAt = (int64_t)5 << 30;
    std::string strBox = FullBox("co64", 0, 0, U32(2) + U64(nAt) + U64(nAt + 100));
    CSparseReader reader(nAt + (int64_t)strBox.size(), nAt, strBox);
    FIELD_BOX box;
    std::memset(&box, 0, sizeof box);
    std::memcpy(box.type, "co64", 4);
    box.nOffset = nAt;
    box.nSize = (int64_t)strBox.size();
    box.nHeaderSize = 8;
    FIELD_RESULT r = DecodeBoxFields(&reader, box);
    ASSERT_NE(FindField(r, "entry[1]"), nullptr);
    EXPECT_EQ(FindField(r, "entry[1]")->strValue, "chunk_offset 5368709220");
    EXPECT_EQ(FindField(r, "entry[1]")->nOffset, nAt + 24);
    EXPECT_EQ(r.strStop, "");

    // A box whose size reaches past the end of a large file: cut to the file.
    box.nSize = (int64_t)1 << 40;
    FIELD_RESULT cut = DecodeBoxFields(&reader, box);
    EXPECT_EQ(FindField(cut, "entry[1]")->strValue, "chunk_offset 5368709220");
}

TEST(FieldText, OneStopMessageTwoTexts)
{
    // The dump writes the English, the viewer shows the Chinese.
    struct Case {
        FIELD_STOP stop;
        const char* pszEnglish;
        const char* pszChinese;
    } cases[] = {
        {{EFieldStop::FieldPastBox, "entry_count", 0, 0}, "stopped at offset 40: entry_count runs past the box",
         "在偏移 40 处中止：entry_count 超出节点末尾"},
        {{EFieldStop::EntryPastFile, "", 3, 10}, "stopped at offset 40: entry 3 of 10 runs past the end of the file",
         "在偏移 40 处中止：第 3 个条目（共 10 个）超出文件末尾"},
        {{EFieldStop::VersionUnknown, "", 2, 0}, "stopped at offset 40: version 2 is not known",
         "在偏移 40 处中止：版本 2 未知"},
        {{EFieldStop::GroupingSizeUnknown, "abcd", 0, 0},
         "stopped at offset 40: the entries of grouping type 'abcd' have no known size",
         "在偏移 40 处中止：分组类型 'abcd' 的条目大小未知"},
        {{EFieldStop::None, "", 0, 0}, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFieldStop(c.stop, 40, ETextLanguage::English), c.pszEnglish);
        EXPECT_EQ(FormatFieldStop(c.stop, 40, ETextLanguage::Chinese), c.pszChinese);
    }
}
