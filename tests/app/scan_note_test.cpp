// SPDX-License-Identifier: Apache-2.0
// What the tree cannot show of a scan is said in the status bar: levels the
// viewer's own rules looked for the children of boxes running past their parent only inside it.
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "document/MyTesseryDoc.h"
#include "framework/Idle.h"
#include "framework/WndTypes.h"
#include "tests/app/AppEnvironment.h"
#include "tests/boxmodel/BoxBuilder.h"

extern CMyTesseryApp theApp;

namespace {

using ScanNote = CAppTest;

TEST_F(ScanNote, TheStatusBarSaysWhereChildrenWereCutAndForgetsItForAnotherFile)
{
    using namespace fixture;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A (0..32) holds B and B's D, which run past it; D's child E is left to the root.
    std::string strPath = dir.path().toStdString() + "/overrun.mp4";
    std::ofstream(strPath, std::ios::binary) << Header(32, "aaaa") + Header(28, "bbbb") + Box("cccc") +
                                                    Header(12, "dddd") + Box("eeee") + Box("ffff");
    ASSERT_NE(theApp.OpenDocumentFile(strPath.c_str()), nullptr);
    AfxRunIdle();
    EXPECT_EQ(Frame()->GetMessageText().str(),
              "注意：有 1 个节点超出了父节点的范围（第一个在偏移 24），只在父节点之内查找了它们的子节点");
    const std::string strNote = Frame()->GetMessageText().str();
    OpenSample("h263_amr.3gp");
    EXPECT_EQ(Frame()->GetMessageText().str(), "就绪");
    // Back to the first window: the note again, and it stays the idle text.
    std::vector<CMDIChildWnd*> arrChildren = Frame()->GetMDIChildren();
    ASSERT_EQ(arrChildren.size(), 2u);
    Frame()->MDIActivate(arrChildren[0] == Frame()->MDIGetActive() ? arrChildren[1] : arrChildren[0]);
    AfxRunIdle();
    EXPECT_EQ(Frame()->GetMessageText().str(), strNote);
    Frame()->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(Frame()->GetMessageText().str(), strNote);
}

}  // namespace
