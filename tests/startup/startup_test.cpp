// SPDX-License-Identifier: Apache-2.0
// The application's start-up where it cannot finish: the embedding layer does
// not start (message 100, then the end), or the main frame cannot be created
// (the end, quietly). The resources and the application object are the
// process's, so the case without the tool bar comes first.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "framework/FrameWnd.h"
#include "framework/MsgBox.h"
#include "app/MyTesseryApp.h"
#include "res/ResourceParts.h"
#include "framework/Settings.h"
#include "tests/framework/TestUiSeam.h"

CMyTesseryApp theApp;

namespace {

struct FailedStartCase {
    const char* pszName;
    BOOL bOleStarts;
    bool bToolBar;                       // the tool bar resource, without which the main frame fails
    std::vector<std::string> messages;   // what the user is told
    size_t nTemplates;                   // document templates added before the end
};

class FailedStartTest : public ::testing::TestWithParam<FailedStartCase> {};

TEST_P(FailedStartTest, EndsTheProgramWithNoWindowLeft)
{
    const FailedStartCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AfxSetSettingsFolder(dir.path().toUtf8().constData());
    CTestUiSeam seam;   // answers and keeps any message box
    std::vector<UINT> types;
    seam.m_fnAnswer = [&](const char*, UINT nType) {
        types.push_back(nType);
        return IDOK;
    };
    seam.m_bOleStarts = c.bOleStarts;
    RegisterAppStrings();
    RegisterAppMenus();
    RegisterAppAccelerators();
    RegisterAppIcons();
    RegisterAppDialogs();
    if (c.bToolBar) RegisterAppToolBar();

    size_t nTemplatesBefore = theApp.GetDocTemplates().size();
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_EQ(seam.m_messages, c.messages);
    EXPECT_EQ(types, std::vector<UINT>(c.messages.size(), (UINT)MB_OK));
    EXPECT_EQ(theApp.GetDocTemplates().size() - nTemplatesBefore, c.nTemplates);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(CFrameWnd::GetTopLevelFrames().empty());
    EXPECT_EQ(theApp.ExitInstance(), 0);
    AfxSetSettingsFolder(nullptr);
}

// With every resource there, nothing but the embedding layer stops the start.
INSTANTIATE_TEST_SUITE_P(
    Causes, FailedStartTest,
    ::testing::Values(FailedStartCase{"MainFrameCannotBeCreated", TRUE, false, {}, 1},
                      FailedStartCase{"OleDoesNotStart", FALSE, true,
                                      {"OLE 程序初始化失败。请确认 OLE 库程序是正确的版本。"}, 0}),
    [](const ::testing::TestParamInfo<FailedStartCase>& tpi) { return std::string(tpi.param.pszName); });

}  // namespace
