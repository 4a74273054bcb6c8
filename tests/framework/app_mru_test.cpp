// SPDX-License-Identifier: Apache-2.0
// The recent-file list: four entries, kept in the settings store, shown in the File menu.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>

#include "tests/framework/AppFixture.h"
#include "framework/Menu.h"
#include "framework/RecentFileList.h"
#include "framework/Settings.h"
#include "framework/WinApp.h"
#include "tests/framework/SettingsBlocker.h"

namespace {
using RecentFiles = CAppFixture;

// The fixture asks for four entries, so opening five files pushes 1.mp4 out. Opening 2.mp4 again
// while it is still open must not move it to the front: the order expected below is still 5, 4, 3,
// 2.
TEST_F(RecentFiles, KeepsFourNewestFirstInTheSettings)
{
    std::vector<std::string> paths;
    for (const char* name : {"1.mp4", "2.mp4", "3.mp4", "4.mp4", "5.mp4"}) {
        paths.push_back(WriteFile(name, "x"));
        ASSERT_NE(m_pApp->OpenDocumentFile(paths.back().c_str()), nullptr);
    }
    // Opening an open file again makes no second document.
    ASSERT_NE(m_pApp->OpenDocumentFile(paths[1].c_str()), nullptr);
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 5);
    CRecentFileList* pList = m_pApp->m_pRecentFileList;
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetCount(), 4);
    const char* expected[] = {"5.mp4", "4.mp4", "3.mp4", "2.mp4"};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE((*pList)[i].str().find(expected[i]) != std::string::npos) << i;
    // Stored under the registry key and the application name, in the temporary folder.
    QSettings s(m_dir.filePath("Local AppWizard-Generated Applications/Tessery.ini"), QSettings::IniFormat);
    // The entries are numbered from 1 in the store, while the list itself is indexed from 0:
    // (*pList)[0] is File1 and (*pList)[3] is File4.
    EXPECT_TRUE(s.value("Recent File List/File1").toString().endsWith("5.mp4"));
    EXPECT_TRUE(s.value("Recent File List/File4").toString().endsWith("2.mp4"));
    EXPECT_FALSE(s.contains("Recent File List/File5"));
    // A new application object reads the same list back.
    m_pApp->CloseAllDocuments(FALSE);
    // This second list shares nothing with the application's list but the section name, the entry
    // format and the size, so whatever ReadList finds must have come from the store.
    CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
    list.ReadList();
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list[0].str(), (*pList)[0].str());
}

TEST_F(RecentFiles, MenuShowsTheEntriesInPlaceOfThePlaceholder)
{
    CMenu* pFile = m_pFrame->GetMenu()->FindPopupOf(ID_FILE_MRU_FILE1);
    ASSERT_NE(pFile, nullptr);
    // No menu is popped up in a test, so the signal that comes before showing is emitted by hand.
    // With no file opened yet, the placeholder must stay grey and keep its own text.
    emit pFile->GetQMenu()->aboutToShow();
    QAction* pFirst = pFile->FindAction(ID_FILE_MRU_FILE1);
    EXPECT_FALSE(pFirst->isEnabled());
    EXPECT_EQ(pFirst->text().toStdString(), "最近文件");
    std::string a = WriteFile("a.mp4", "x"), b = WriteFile("b.mp4", "y");
    ASSERT_NE(m_pApp->OpenDocumentFile(a.c_str()), nullptr);
    ASSERT_NE(m_pApp->OpenDocumentFile(b.c_str()), nullptr);
    m_pApp->CloseAllDocuments(FALSE);
    // The menus registered for the main frame and for documents both hold this ID, so the popup is
    // looked up again after documents have been opened and closed.
    pFile = m_pFrame->GetMenu()->FindPopupOf(ID_FILE_MRU_FILE1);
    emit pFile->GetQMenu()->aboutToShow();
    QList<QAction*> acts = pFile->GetQMenu()->actions();
    int i = (int)acts.indexOf(pFile->FindAction(ID_FILE_MRU_FILE1));
    ASSERT_GE(i, 0);
    // The entries are checked by position, starting at the first entry's action. This assertion
    // keeps acts[i + 1] within the list if the second entry was not added.
    ASSERT_LT(i + 1, acts.size());
    EXPECT_TRUE(acts[i]->isEnabled());
    EXPECT_TRUE(acts[i]->text().startsWith("&1 ") && acts[i]->text().endsWith("b.mp4"));
    EXPECT_TRUE(acts[i + 1]->text().startsWith("&2 ") && acts[i + 1]->text().endsWith("a.mp4"));
    // Choosing the second entry opens that file again (once the menu is done with it).
    acts[i + 1]->trigger();
    // The command is still waiting in the event queue after trigger(), so the queue is emptied
    // before the documents are counted.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(m_pApp->GetOpenDocumentCount(), 1);
    EXPECT_TRUE(m_pFrame->GetActiveDocument()->GetPathName().str().find("a.mp4") != std::string::npos);
}

TEST(DesktopSetting, AbsentUntilSetAndReadThroughTheRegistryCalls)
{
    QTemporaryDir dir;
    AfxSetSettingsFolder(dir.path().toUtf8().constData());
    auto read = []() -> std::string {
        HKEY hKey = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
            return "<no key>";
        unsigned char buf[4] = {};
        unsigned long n = sizeof(buf), type = 0;
        LSTATUS r = RegQueryValueEx(hKey, "DragfullWindows", nullptr, &type, buf, &n);
        RegCloseKey(hKey);
        return r == ERROR_SUCCESS ? std::string((char*)buf) : "<no value>";
    };
    EXPECT_EQ(read(), "<no key>");
    ASSERT_TRUE(AfxWriteDesktopValue("Control Panel\\desktop", "DragfullWindows", "1"));
    EXPECT_EQ(read(), "1");
    ASSERT_TRUE(AfxWriteDesktopValue("Control Panel\\desktop", "DragfullWindows", "1234"));
    EXPECT_EQ(read(), "<no value>");   // does not fit the 4-byte buffer with its zero
    AfxSetSettingsFolder(nullptr);
}

// Start-up reads a pipe, a folder or a socket in the settings file's place
// as no recent files, at once.
TEST_P(SettingsBlockerTest, StartUpLoadsNoRecentFilesFromIt)
{
    Place("Local AppWizard-Generated Applications/Tessery.ini");
    std::string str = WithoutWaiting([] {
        CWinApp app("Tessery");
        app.SetRegistryKey(kKey);
        app.LoadStdProfileSettings(4);
        return app.GetProfileString("Recent File List", "File1", "空").str();
    });
    EXPECT_EQ(str, "空");
}

INSTANTIATE_TEST_SUITE_P(InTheWay, SettingsBlockerTest, SETTINGS_BLOCKERS);

}  // namespace
