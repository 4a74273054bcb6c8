// Start-up with a main frame that cannot be created: the application ends
// quietly, with no window left and no message of its own.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "FrameWnd.h"
#include "MsgBox.h"
#include "MyTesseryApp.h"
#include "ResourceParts.h"
#include "Settings.h"
#include "TestUiSeam.h"

CMyTesseryApp theApp;

TEST(StartUp, AMainFrameThatCannotBeCreatedEndsTheStartQuietly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AfxSetSettingsFolder(dir.path().toUtf8().constData());
    CTestUiSeam seam;   // answers and keeps any message box
    // Every resource but the tool bar, so that the main frame's creation fails there.
    RegisterAppStrings();
    RegisterAppMenus();
    RegisterAppAccelerators();
    RegisterAppIcons();
    RegisterAppDialogs();

    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(CFrameWnd::GetTopLevelFrames().empty());
    EXPECT_TRUE(seam.m_messages.empty());
    EXPECT_EQ(theApp.ExitInstance(), 0);
    AfxSetSettingsFolder(nullptr);
}
