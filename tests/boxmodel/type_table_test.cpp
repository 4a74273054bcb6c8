// SPDX-License-Identifier: Apache-2.0
// The box type table: which class each type text makes.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "boxmodel/AudioSampleEntry.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "boxmodel/BoxCatalogue.h"
#include "boxmodel/BoxParser.h"
#include "boxmodel/BoxTypeTable.h"
#include "boxmodel/ChunkOffsetBox.h"
#include "boxmodel/FullBox.h"
#include "boxmodel/H263SpecificBox.h"
#include "boxmodel/HandlerBox.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/MovieHeaderBox.h"
#include "tests/boxmodel/ParsedFile.h"
#include "boxmodel/SampleDescriptionBox.h"
#include "boxmodel/SampleSizeBox.h"
#include "boxmodel/SampleToChunkBox.h"
#include "boxmodel/VisualSampleEntry.h"

namespace {

// Fixes which class the own rules give to each type text: 44 texts are tied to a class, and the
// others tried here make a plain CBox. ClassOf makes one box and reports its dynamic class, which
// the tests compare with OwnRows, with the catalogue's rows and with near misses. A scanned file
// and CBoxParser must arrive at the same classes.
std::type_index ClassOf(const char* pszType)
{
    CBoxTree tree;
    // The box is made in the tree's arena, so tree has to live until typeid has looked at it; the
    // type_index returned does not need the box.
    CBox* p = CreateBoxOfType(pszType, tree.GetArena());
    return std::type_index(typeid(*p));
}

// The own rules' 44 rows: type text and class.
struct OWN_ROW {
    const char* pszType;
    std::type_index cls;
};
const std::vector<OWN_ROW>& OwnRows()
{
    const std::type_index full = typeid(CFullBox);
    // Built once, on the first call, and then shared by reference.
    static const std::vector<OWN_ROW> rows = {
        {"stsd", typeid(CSampleDescriptionBox)}, {"stsz", typeid(CSampleSizeBox)},
        {"stsc", typeid(CSampleToChunkBox)},     {"stco", typeid(CChunkOffsetBox)},
        {"co64", typeid(CChunkOffsetBox)},       {"mvhd", typeid(CMovieHeaderBox)},
        {"hdlr", typeid(CHandlerBox)},           {"s263", typeid(CVisualSampleEntry)},
        {"samr", typeid(CAudioSampleEntry)},     {"sawb", typeid(CAudioSampleEntry)},
        {"d263", typeid(CH263SpecificBox)},      {"smhd", full}, {"stss", full}, {"stsh", full},
        {"stdp", full}, {"sdtp", full}, {"sbgp", full}, {"sgpd", full}, {"stsl", full}, {"subs", full},
        {"schm", full}, {"srpp", full}, {"bxml", full}, {"ctts", full}, {"cprt", full}, {"dref", full},
        {"elst", full}, {"hmhd", full}, {"iloc", full}, {"ipro", full}, {"mdhd", full}, {"mehd", full},
        {"meta", full}, {"mfro", full}, {"nmhd", full}, {"padb", full}, {"pitm", full}, {"pdin", full},
        {"tkhd", full}, {"trex", full}, {"vmhd", full}, {"url ", full}, {"urn ", full}, {"xml ", full},
    };
    return rows;
}

}  // namespace

TEST(TypeTable, EveryRowMakesItsClass)
{
    // A set, so a text listed twice would leave fewer than 44 and fail the count below.
    std::set<std::string> texts;
    for (const OWN_ROW& r : OwnRows()) {
        texts.insert(r.pszType);
        EXPECT_EQ(ClassOf(r.pszType), r.cls) << r.pszType;
    }
    EXPECT_EQ(texts.size(), 44u);
}

TEST(TypeTable, EveryOtherCatalogueCodeMakesAPlainBox)
{
    // The catalogue knows many more codes; the own rules' rows stay these 44.
    std::set<std::string> own;
    for (const OWN_ROW& r : OwnRows()) own.insert(r.pszType);
    size_t nOwn = 0;
    for (const BOX_ROW& row : GetBoxRows()) {
        std::string strType(row.szType, 4);
        if (own.count(strType)) {
            // Counts catalogue rows, not texts: an own type missing from the catalogue leaves the
            // number short, a doubled one makes it too high.
            ++nOwn;
            continue;
        }
        // The catalogue's column and the class really made are checked separately, so the two
        // cannot drift apart.
        EXPECT_EQ(row.eOwnClass, EOwnClass::Box) << strType;
        EXPECT_EQ(ClassOf(strType.c_str()), typeid(CBox)) << strType;
    }
    EXPECT_EQ(nOwn, own.size());
}

TEST(TypeTable, OnlyTheExactWholeTextMatches)
{
    const struct Case {
        const char* pszName;
        std::string strText;   // the bytes before the terminating zero
    } cases[] = {
        {"upper case", "STSD"},
        {"mixed case", "Stsd"},
        {"no trailing space", "url"},
        {"other trailing byte", "url\t"},
        {"shared prefix stsy", "stsy"},
        {"shared prefix mvhx", "mvhx"},
        {"three characters of a row", "sts"},
        {"one character", "s"},
        {"empty text", ""},
        {"longer than a row", "stsdx"},
        {"types without a row", "stts"},
        {"mp4a", "mp4a"},
        {"moov", "moov"},
    };
    // Case, length and the trailing space all count: STSD, stsdx and url without its space miss
    // their rows. stts has no row, though ctts has one.
    for (const Case& c : cases) EXPECT_EQ(ClassOf(c.strText.c_str()), typeid(CBox)) << c.pszName;
    // A null text is accepted and makes a plain box.
    EXPECT_EQ(ClassOf(nullptr), typeid(CBox));
}

TEST(TypeTable, AZeroAmongTheFourBytesEndsTheText)
{
    // The four bytes as the scan hands them over, zero byte after them.
    const char* cases[] = {"url\0", "\0tsd", "st\0d", "\0\0\0\0"};
    for (const char* psz : cases) {
        // Copied byte by byte, since a string copy would stop at the first zero. In the third case
        // the text ends after st, which matches no row.
        char buf[5] = {psz[0], psz[1], psz[2], psz[3], 0};
        EXPECT_EQ(ClassOf(buf), typeid(CBox));
    }
    // And in a scanned file: "url\0" is a plain box, "url " a full box.
    fixture::CParsedBytes scan(fixture::FullBox(std::string("url\0", 4), 0, 1) + fixture::FullBox("url ", 0, 1) +
                               fixture::Box("free"));
    // Three children show that the scan went on past the type with a zero in it.
    ASSERT_EQ(scan.m_pRoot->GetChildCount(), 3);
    EXPECT_EQ(std::type_index(typeid(*scan.At("/0"))), typeid(CBox));
    EXPECT_EQ(std::type_index(typeid(*scan.At("/1"))), typeid(CFullBox));
}

TEST(TypeTable, ParserCreateBoxUsesTheTable)
{
    // The source is empty, so the class can come from the text alone.
    CMemoryByteSource source("", 0);
    CBoxParser parser(&source);
    CBoxTree tree;
    CBox* pFull = parser.CreateBox("co64", tree.GetArena());
    CBox* pPlain = parser.CreateBox("CO64", tree.GetArena());
    EXPECT_EQ(std::type_index(typeid(*pFull)), typeid(CChunkOffsetBox));
    EXPECT_EQ(std::type_index(typeid(*pPlain)), typeid(CBox));
    // Made in the state the constructor leaves: nothing set.
    EXPECT_STREQ(pFull->GetType(), "");
    // The cast relies on co64 making a class derived from CFullBox; it would be wrong for pPlain.
    EXPECT_EQ(static_cast<CFullBox*>(pFull)->GetVersion(), 0);
    EXPECT_EQ(static_cast<CFullBox*>(pFull)->GetFlags(), 0u);
}
