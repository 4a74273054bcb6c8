// SPDX-License-Identifier: Apache-2.0
// What the tree cannot show of a scan is said in the status bar: levels the
// viewer's own rules stopped where they came back to bytes already listed.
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

TEST_F(ScanNote, TheStatusBarSaysWhereALevelStoppedAndForgetsItForAnotherFile)
{
    using namespace fixture;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A (0..32) holds B, which runs past it; the root comes back to 32, where B's E stands.
    std::string strPath = dir.path().toStdString() + "/overrun.mp4";
    std::ofstream(strPath, std::ios::binary) << Header(32, "aaaa") + Header(28, "bbbb") + Box("cccc") +
                                                    Header(12, "dddd") + Box("eeee") + Box("ffff");
    ASSERT_NE(theApp.OpenDocumentFile(strPath.c_str()), nullptr);
    AfxRunIdle();
    EXPECT_EQ(Frame()->GetMessageText().str(),
              "注意：有节点超出了父节点的范围；为免把同一段字节再列一遍，扫描在 1 处停下了一层（第一处在偏移 32）");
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
