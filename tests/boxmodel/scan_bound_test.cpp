// SPDX-License-Identifier: Apache-2.0
// The viewer's own rules accept a box that runs past its parent; its children
// are looked for only inside the parent, where the level above goes on.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boxmodel/BoxWalk.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/MultiplyingFile.h"
#include "tests/boxmodel/ParsedFile.h"

using namespace fixture;

TEST(ScanBound, ChildrenOfABoxRunningPastItsParentAreLookedForInsideTheParent)
{
    // A (0..32) holds B (8..36), which runs past A; B's last child D
    // (24..36) would hold E at 32, past A's end. E is the root's, where the
    // root goes on when A is done, and F after it.
    CParsedBytes scan(Header(32, "aaaa") + Header(28, "bbbb") + Box("cccc") + Header(12, "dddd") + Box("eeee") +
                      Box("ffff"));
    EXPECT_EQ(Shape(scan.m_pRoot), "aaaa(bbbb(cccc dddd)) eeee ffff");
    EXPECT_EQ(scan.m_scan.pTree->GetBoxCount(), 6);
    // B's children all lie inside A; D's E is left out, so D is noted.
    EXPECT_EQ(scan.m_scan.nCutLevels, 1);
    EXPECT_EQ(scan.m_scan.nFirstCutOffset, 24);
}

TEST(ScanBound, OverrunsThatListNothingTwiceStayAsTheyWere)
{
    struct Case {
        const char* pszName;
        std::string strBytes;
        const char* pszShape;
        int64_t nCuts;
    } cases[] = {
        // The last child runs past its parent, and nothing would be listed
        // past the parent's end before the root goes on there.
        {"overrun without children", Header(16, "aaaa") + Header(12, "bbbb") + Box("cccc", Zeros(8)),
         "aaaa(bbbb) cccc", 0},
        // Boxes of 1 to 7 bytes: the next header is that many bytes on.
        {"small sizes", U32(4) + U32(4) + Box("bbbb"), "- - bbbb", 0},
        {"nested", Box("moov", Box("trak", Box("mdia")) + Box("udta")) + Box("mdat", Zeros(8)),
         "moov(trak(mdia) udta) mdat", 0},
    };
    for (const Case& c : cases) {
        CParsedBytes scan(c.strBytes);
        EXPECT_EQ(scan.m_scan.nCutLevels, c.nCuts) << c.pszName;
        EXPECT_EQ(Shape(scan.m_pRoot), c.pszShape) << c.pszName;
    }
}

TEST(ScanBound, AFileBuiltToMultiplyBoxesGivesNoMoreThanItsHeaders)
{
    // About 200 KB: 35 million boxes as the rules once read it.
    std::string strBytes = MakeMultiplyingFile(8333);
    ASSERT_GT(strBytes.size(), 200000u);
    CParsedBytes scan(strBytes);
    EXPECT_LE((size_t)scan.m_scan.pTree->GetBoxCount(), strBytes.size() / 8);
    EXPECT_EQ(CountDescendants(scan.m_pRoot), scan.m_scan.pTree->GetBoxCount());
    EXPECT_GT(scan.m_scan.nCutLevels, 0);
}

TEST(ScanBound, EverySampleAndTestFileScansWithoutACut)
{
    // Their trees are those of the rules without the bound.
    std::vector<std::string> arrFiles;
    for (const std::string& strFolder :
         {std::string(TESSERY_SAMPLES_DIR), std::string(TESSERY_SAMPLES_DIR) + "/iso", std::string(TESSERY_SAMPLES_DIR) + "/index",
          std::string(TESSERY_TEST_DIR) + "/../fields/corpus", std::string(TESSERY_TEST_DIR) + "/../fuzz/corpus"}) {
        DIR* d = opendir(strFolder.c_str());
        ASSERT_NE(d, nullptr) << strFolder;
        while (dirent* e = readdir(d)) {
            struct stat st;
            std::string strFile = strFolder + "/" + e->d_name;
            if (stat(strFile.c_str(), &st) == 0 && S_ISREG(st.st_mode)) arrFiles.push_back(strFile);
        }
        closedir(d);
    }
    size_t nScanned = 0;
    for (const std::string& strFile : arrFiles) {
        std::ifstream in(strFile, std::ios::binary);
        std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        CParsedBytes scan(strBytes);
        EXPECT_EQ(scan.m_scan.nCutLevels, 0) << strFile;
        ++nScanned;
    }
    EXPECT_GT(nScanned, 80u);
}
