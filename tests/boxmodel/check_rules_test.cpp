// SPDX-License-Identifier: Apache-2.0
// The rule catalogue of the checks, and what bounds them: a file that is no
// ISO file gives no finding, a million faulty boxes list a bounded number.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "boxmodel/BoxCatalogue.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/checks/BoxChecks.h"
#include "boxmodel/checks/CheckedRows.h"
#include "tests/boxmodel/BoxBuilder.h"

using namespace fixture;

namespace {

// A movie header with timescale 1000 and next_track_ID 2.
std::string Mvhd()
{
    return FullBox("mvhd", 0, 0, Zeros(8) + U32(1000) + Zeros(84) + U32(2));
}
const std::string kFtyp = Box("ftyp", "isom" + U32(0) + "isom");

// The findings point into the tree: it lives as long as they do.
struct CHECKED {
    CMemoryByteSource source;
    SCAN_RESULT scan;
    CHECK_RESULT result;
    explicit CHECKED(const std::string& strBytes) : source(strBytes)
    {
        scan = ScanFile(source, EScanRules::Standard);
        result = CheckBoxTree(scan.pTree->GetRoot(), &source);
    }
};

TEST(CheckRules, EachRuleHasItsNameClauseAndWords)
{
    std::set<std::string> ids;
    for (const CHECK_RULE& rule : GetCheckRules()) {
        EXPECT_TRUE(ids.insert(rule.pszId).second) << rule.pszId;
        EXPECT_EQ(&GetCheckRule(rule.eCheck), &rule);
        EXPECT_NE(std::string(rule.pszMessage), "");
        EXPECT_NE(std::string(rule.pszEnglish), "");
        if (rule.eCheck != ECheck::Unlisted) {
            EXPECT_NE(std::string(rule.pszClause), "") << rule.pszId;
        }
    }
    EXPECT_EQ(ids.size(), (size_t)ECheck::Unlisted + 1);
    EXPECT_STREQ(SeverityName(ESeverity::Error), "error");
    EXPECT_STREQ(SeverityName(ESeverity::Warning), "warning");
    EXPECT_STREQ(SeverityName(ESeverity::Info), "info");
}

// The rows a finding is an error by were checked against the standard: each
// is in the catalogue, and each container it names is the top level or a
// code the catalogue knows.
TEST(CheckRules, CheckedRowsAreCatalogueRows)
{
    for (const char* p : {"moov", "trak", "stbl", "tfhd", "trun", "mfro"}) EXPECT_TRUE(IsCheckedRow(p)) << p;
    for (const char* p : {"senc", "meta", "udta", "frma", "free"}) EXPECT_FALSE(IsCheckedRow(p)) << p;
    int nChecked = 0;
    for (const BOX_ROW& row : GetBoxRows()) {
        if (!IsCheckedRow(row.szType)) continue;
        ++nChecked;
        ForEachContainer(row, [&](const char* pIn, size_t n) {
            std::string strIn(pIn, n);
            EXPECT_TRUE(strIn == "root" || (n == 4 && FindBoxRow(pIn))) << row.szType << " in " << strIn;
        });
    }
    EXPECT_EQ(nChecked, 41);
}

TEST(CheckRules, AFileOfNoIsoBoxesGivesNoFinding)
{
    // What the standard puts nowhere at the top level (and free space, which goes anywhere).
    EXPECT_TRUE(CHECKED(Box("stsz", Zeros(12)) + Box("free") + Box("zzzz")).result.arrProblems.empty());
    // With a moov it is one: the stsz is misplaced.
    CHECKED checked(kFtyp + Box("moov", Mvhd()) + Box("stsz", Zeros(12)));
    const CHECK_RESULT& r = checked.result;
    ASSERT_EQ(r.arrProblems.size(), 1u);
    EXPECT_EQ(r.arrProblems[0].eCheck, ECheck::Misplaced);
}

TEST(CheckRules, AMillionFaultsListABoundedNumber)
{
    std::string strTkhds;
    for (int i = 0; i < 30000; ++i) strTkhds += Box("tkhd", Zeros(4));
    CHECKED checked(kFtyp + Box("moov", Mvhd() + strTkhds));
    const CHECK_RESULT& r = checked.result;
    EXPECT_EQ(r.nErrors, 30000);
    ASSERT_EQ(r.arrProblems.size(), (size_t)kListedPerRule + 1);
    const BOX_PROBLEM& last = r.arrProblems.back();
    EXPECT_EQ(last.eCheck, ECheck::Unlisted);
    EXPECT_EQ(last.pBox->GetParent(), nullptr);
    EXPECT_EQ(last.strDetail, "20000 (at most 10000 of a rule listed)");
}

}  // namespace
