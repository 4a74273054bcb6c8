// SPDX-License-Identifier: Apache-2.0
// The document's announcements: "tree replaced" and "selection changed", in
// the order the observers began, what each carries, the old tree living on in
// those that hold it; and a rescan that fails, which keeps the tree, announces
// nothing and says which rules the tree still follows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "boxmodel/Box.h"
#include "document/BoxDocObserver.h"
#include "document/MyTesseryDoc.h"
#include "framework/Document.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/TempFile.h"
#include "tests/boxmodel/TreeFixture.h"
#include "tests/framework/TestUiSeam.h"

using namespace fixture;

namespace {

// Writes what it hears to a log shared with others, and holds it as a bar does.
class CRecorder final : public CBoxDocObserver {
public:
    CRecorder(std::vector<std::string>& log, const char* pszName) : m_log(log), m_strName(pszName) {}
    void OnTreeReplaced(const CBoxTreeRef& pTree) override
    {
        m_pTree = pTree;
        m_box = nullptr;
        m_log.push_back(m_strName + " tree " + (pTree ? std::to_string(pTree->GetBoxCount()) : "none") +
                        (GetObservedDoc() ? "" : " unobserved"));
    }
    void OnSelectionChanged(const CBoxRef& box) override
    {
        m_box = box;
        m_log.push_back(m_strName + " selection " + (box ? box->GetPath() : "none"));
    }

    CBoxTreeRef m_pTree;
    CBoxRef m_box;

private:
    std::vector<std::string>& m_log;
    std::string m_strName;
};

// In mdat the viewer's own rules find a box, the standard's nothing: 4 boxes or 3.
std::string TwoRulesFile() { return Box("moov", Box("trak")) + Box("mdat", Box("free")); }

std::unique_ptr<CMyTesseryDoc> OpenDoc(const std::string& strPath)
{
    auto pDoc = std::make_unique<CMyTesseryDoc>();
    if (!pDoc->OnOpenDocument(strPath.c_str())) return nullptr;
    pDoc->SetPathName(strPath.c_str(), FALSE);   // as the template names it
    return pDoc;
}

std::string FileName(const std::string& strPath) { return strPath.substr(strPath.rfind('/') + 1); }

}  // namespace

TEST(DocumentAnnouncements, ComeInOrderAndCarryWhatTheyTell)
{
    CTempFile file(TwoRulesFile());
    CTestUiSeam seam;
    std::unique_ptr<CMyTesseryDoc> pDoc = OpenDoc(file.m_strPath);
    ASSERT_NE(pDoc, nullptr);
    std::vector<std::string> log;
    CRecorder a(log, "a"), b(log, "b");
    // Observing begins with the tree there is.
    a.Observe(pDoc.get());
    b.Observe(pDoc.get());
    EXPECT_EQ(log, (std::vector<std::string>{"a tree 4", "b tree 4"}));
    EXPECT_EQ(a.m_pTree, pDoc->GetTree());

    // A selection, the same again (nothing), a box of another tree (none here).
    log.clear();
    const CBox* pTrak = pDoc->m_pRoot->FindByPath("/0/0");
    pDoc->SetBoxSelection(MakeBoxRef(pDoc->GetTree(), pTrak));
    pDoc->SetBoxSelection(MakeBoxRef(pDoc->GetTree(), pTrak));
    CTestTree other;
    pDoc->SetBoxSelection(MakeBoxRef(other.ref(), AddBox(other.get(), "trak")));
    EXPECT_EQ(log, (std::vector<std::string>{"a selection /0/0", "b selection /0/0", "a selection none",
                                             "b selection none"}));
    EXPECT_EQ(pDoc->GetBoxSelection(), nullptr);

    // An observer gone hears nothing more; one that began again hears after the others.
    {
        CRecorder c(log, "c");
        c.Observe(pDoc.get());
    }
    a.Observe(pDoc.get());
    log.clear();
    pDoc->SetBoxSelection(MakeBoxRef(pDoc->GetTree(), pTrak));
    EXPECT_EQ(log, (std::vector<std::string>{"b selection /0/0", "a selection /0/0"}));

    // A rescan: one "tree replaced" each, the selections gone with the old
    // tree, which lives on while anyone holds a box of it.
    CBoxRef kept = pDoc->GetBoxSelection();
    std::weak_ptr<const CBoxTree> pOld = pDoc->GetTree();
    pDoc->m_pSelectedBox = pDoc->m_pRoot->FindByPath("/1");
    log.clear();
    ASSERT_TRUE(pDoc->Rescan(EScanRules::Standard));
    EXPECT_EQ(log, (std::vector<std::string>{"b tree 3", "a tree 3"}));
    EXPECT_TRUE(pDoc->FollowsStandardRules());
    EXPECT_EQ(pDoc->m_pRoot, pDoc->GetTree()->GetRoot());
    EXPECT_EQ(pDoc->GetBoxCount(), 3);
    EXPECT_EQ(pDoc->GetBoxSelection(), nullptr);
    EXPECT_EQ(pDoc->m_pSelectedBox, nullptr);
    ASSERT_FALSE(pOld.expired());
    EXPECT_EQ(kept->GetPath(), "/0/0");
    EXPECT_STREQ(kept->GetType(), "trak");
    kept.reset();
    EXPECT_TRUE(pOld.expired());

    // Closing: those that observe hear that there is no tree, observing nothing already.
    b.Observe(nullptr);
    log.clear();
    std::weak_ptr<const CBoxTree> pLast = pDoc->GetTree();
    pDoc.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"a tree none unobserved"}));
    EXPECT_EQ(a.GetObservedDoc(), nullptr);
    EXPECT_TRUE(pLast.expired());
    EXPECT_TRUE(seam.m_messages.empty());
}

TEST(DocumentAnnouncements, AnObserverHearsNoMoreOnceItObservesAnother)
{
    CTempFile first(TwoRulesFile()), second(Box("free"));
    CTestUiSeam seam;
    std::unique_ptr<CMyTesseryDoc> pFirst = OpenDoc(first.m_strPath), pSecond = OpenDoc(second.m_strPath);
    ASSERT_TRUE(pFirst && pSecond);
    std::vector<std::string> log;
    CRecorder a(log, "a");
    a.Observe(pFirst.get());
    a.Observe(pSecond.get());
    log.clear();
    ASSERT_TRUE(pFirst->Rescan(EScanRules::Standard));
    pFirst->SetBoxSelection(MakeBoxRef(pFirst->GetTree(), pFirst->m_pRoot->GetFirstChild()));
    pFirst.reset();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a.GetObservedDoc(), pSecond.get());
    EXPECT_EQ(a.m_pTree, pSecond->GetTree());
}

namespace {

struct RescanFailure {
    const char* pszName;
    EScanRules eFrom;   // the rules the tree follows
    EScanRules eTo;     // the rules asked for, which the rescan cannot follow
    bool bDelete;       // the file is deleted; else it grows past 2 GiB
    const char* pszMark;
    const char* pszNote;
    const char* pszCause;
};

void PrintTo(const RescanFailure& c, std::ostream* pOut) { *pOut << c.pszName; }

class RescanFailureTest : public ::testing::TestWithParam<RescanFailure> {};

}  // namespace

TEST_P(RescanFailureTest, KeepsTheTreeAnnouncesNothingAndSaysWhichRulesItFollows)
{
    const RescanFailure& c = GetParam();
    CTempFile file(TwoRulesFile());
    CTestUiSeam seam;
    std::unique_ptr<CMyTesseryDoc> pDoc = OpenDoc(file.m_strPath);
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(pDoc->FollowRules(c.eFrom));
    const std::string strName = FileName(file.m_strPath);
    EXPECT_EQ(pDoc->GetTitle(), strName);
    EXPECT_EQ(pDoc->GetScanNote(), "");
    std::vector<std::string> log;
    CRecorder a(log, "a");
    a.Observe(pDoc.get());
    pDoc->SetBoxSelection(MakeBoxRef(pDoc->GetTree(), pDoc->m_pRoot->GetFirstChild()));
    log.clear();
    const CBoxTree* pTree = pDoc->GetTree().get();
    const int32_t nCount = pDoc->GetBoxCount();

    if (c.bDelete) ASSERT_EQ(unlink(file.m_strPath.c_str()), 0);
    else ASSERT_EQ(truncate(file.m_strPath.c_str(), (off_t)3 << 30), 0);
    EXPECT_FALSE(pDoc->FollowRules(c.eTo));
    ASSERT_EQ(seam.m_messages.size(), 1u);
    EXPECT_EQ(seam.m_messages[0].find(AFX_TEXT_FAILED_TO_OPEN_DOC), 0u) << seam.m_messages[0];
    EXPECT_NE(seam.m_messages[0].find(c.pszCause), std::string::npos) << seam.m_messages[0];
    // The tree as it was, its selection too, and no word to the observers.
    EXPECT_EQ(pDoc->GetTree().get(), pTree);
    EXPECT_EQ(pDoc->m_pRoot, pTree->GetRoot());
    EXPECT_EQ(pDoc->GetBoxCount(), nCount);
    EXPECT_EQ(pDoc->GetTree()->GetRules(), c.eFrom);
    EXPECT_NE(pDoc->GetBoxSelection(), nullptr);
    EXPECT_TRUE(log.empty());
    // The document says which rules its tree still follows.
    EXPECT_FALSE(pDoc->FollowsRulesAskedFor());
    EXPECT_EQ(pDoc->GetTitle(), strName + c.pszMark);
    EXPECT_EQ(pDoc->GetScanNote(), std::string("注意：") + c.pszNote);

    // Back to the rules the tree follows: nothing to scan, nothing to say.
    EXPECT_TRUE(pDoc->FollowRules(c.eFrom));
    EXPECT_EQ(seam.m_messages.size(), 1u);
    EXPECT_EQ(pDoc->GetTree().get(), pTree);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(pDoc->FollowsRulesAskedFor());
    EXPECT_EQ(pDoc->GetTitle(), strName);
    EXPECT_EQ(pDoc->GetScanNote(), "");

    // Asked again, it tries again and tells again.
    EXPECT_FALSE(pDoc->FollowRules(c.eTo));
    EXPECT_EQ(seam.m_messages.size(), 2u);
    EXPECT_EQ(pDoc->GetTitle(), strName + c.pszMark);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RescanFailureTest,
    ::testing::Values(RescanFailure{"Deleted", EScanRules::Own, EScanRules::Standard, true, "（仍按本程序自己的规则解析）",
                                    "未能按标准结构重新解析，这个文件仍按本程序自己的规则解析", "找不到该文件"},
                      RescanFailure{"TooLarge", EScanRules::Standard, EScanRules::Own, false, "（仍按标准结构解析）",
                                    "未能按本程序自己的规则重新解析，这个文件仍按标准结构解析", "文件太大"}),
    [](const auto& tpi) { return std::string(tpi.param.pszName); });

TEST(DocumentAnnouncements, ANewDocumentFollowsAnyRulesAndHasNoTreeToAnnounce)
{
    CMyTesseryDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetTitle("MyTess1");
    std::vector<std::string> log;
    CRecorder a(log, "a");
    a.Observe(&doc);
    EXPECT_TRUE(doc.FollowRules(EScanRules::Standard));
    EXPECT_TRUE(doc.FollowsRulesAskedFor());
    EXPECT_EQ(doc.GetTitle(), "MyTess1");
    EXPECT_EQ(log, std::vector<std::string>{"a tree none"});
}
