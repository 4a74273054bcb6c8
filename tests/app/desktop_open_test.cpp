// SPDX-License-Identifier: Apache-2.0
// Files from the desktop: named after --open on the command line, or dropped
// on the main window; both open as File Open does, each in its own window.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "tests/app/AppEnvironment.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/Idle.h"
#include "framework/RecentFileList.h"
#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "document/MyTesseryDoc.h"
#include "app/ViewerCommandLine.h"
#include "framework/WinApp.h"

namespace {

// Tests the switch parser by itself, then the ways a path reaches the running application. The
// parser tests feed CViewerCommandLineInfo by hand, the help test runs the viewer as a child
// process, and the DesktopOpen tests drive the fixture's main frame with built drag events and
// menu commands. Results are read back through OpenPaths, the count of MDI children and the
// messages gathered in m_messages. Tests of failures first provoke a message with OpenDocumentFile
// as a reference, so m_messages has to be cleared before the real trial. AfxRunIdle runs after
// opening or closing and before the state is read.
std::string Sample(const char* pszName) { return std::string(TESSERY_SAMPLES_DIR) + "/" + pszName; }

// Lists template by template, then in each template's document order. Callers compare the whole
// vector, so a wrong order or a file opened twice fails as well as a missing one.
std::vector<std::string> OpenPaths()
{
    std::vector<std::string> arrPaths;
    for (CDocTemplate* pTemplate : AfxGetApp()->GetDocTemplates())
        for (CDocument* pDoc : pTemplate->GetDocuments()) arrPaths.push_back(pDoc->GetPathName().str());
    return arrPaths;
}

TEST(ViewerCommandLine, FilesAfterOpenAreKeptAndAFileAloneIsNot)
{
    struct Case {
        // The first dash of an option is already gone: --open arrives as "-open", and -open as
        // "open".
        std::vector<std::pair<const char*, BOOL>> params;   // as ParseCommandLine hands them: text, is an option
        std::vector<std::string> arrOpen;
        const char* pszFileName;                            // the file named alone
    } cases[] = {
        {{{"a.mp4", FALSE}}, {}, "a.mp4"},
        {{{"-open", TRUE}, {"a.mp4", FALSE}, {"b.3gp", FALSE}}, {"a.mp4", "b.3gp"}, ""},
        {{{"x.mp4", FALSE}, {"-open", TRUE}, {"/m/y z.mov", FALSE}}, {"/m/y z.mov"}, "x.mp4"},
        {{{"-open", TRUE}}, {}, ""},
        {{{"open", TRUE}, {"a.mp4", FALSE}}, {}, "a.mp4"},   // one dash is not the switch
    };
    for (const Case& c : cases) {
        CViewerCommandLineInfo info;
        // With this preset a file named alone must leave the command as it is; under the default
        // preset it turns into FileOpen, as a later test checks.
        info.m_nShellCommand = CCommandLineInfo::FileNothing;
        // The third argument marks the last parameter: with two parameters, i = 1 gives 2 == 2.
        for (size_t i = 0; i < c.params.size(); ++i)
            info.ParseParam(c.params[i].first, c.params[i].second, i + 1 == c.params.size());
        std::vector<std::string> arrOpen;
        for (const CString& str : info.m_arrOpenFiles) arrOpen.push_back(str.str());
        EXPECT_EQ(arrOpen, c.arrOpen) << c.params.size();
        EXPECT_EQ(info.m_strFileName, c.pszFileName);
        EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileNothing);
    }
}

TEST(ViewerCommandLine, HelpAndVersionAnswerWithoutAWindowOrADisplay)
{
    struct Case {
        const char* pszArgs;
        std::string strStart;
    } cases[] = {
        {"--help", "usage: tessery [--open FILE...]\n"},
        {"-h", "usage: tessery [--open FILE...]\n"},
        {"--open a.mp4 --help", "usage: tessery [--open FILE...]\n"},
        {"--version", std::string("tessery ") + TESSERY_VERSION + "\n"},
    };
    for (const Case& c : cases) {
        // No display of any kind: a window could not even be tried.
        std::string strCommand = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 ") +
                                 TESSERY_VIEWER + " " + c.pszArgs + " 2>&1";
        // The shell's 2>&1 puts error output in the same pipe, so a warning printed ahead of the
        // answer breaks the prefix check below.
        FILE* p = popen(strCommand.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string strOut;
        char buf[4096];
        // Reads up to end of file before pclose, so the child cannot block on a full pipe.
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) strOut.append(buf, n);
        // This is a wait status, not an exit code. A run stopped by timeout exits with 124 and so
        // fails the check.
        int nStatus = pclose(p);
        EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << c.pszArgs << ": " << nStatus << strOut;
        EXPECT_EQ(strOut.rfind(c.strStart, 0), 0u) << c.pszArgs << ": " << strOut;
    }
}

// The last-parameter flag comes with b.mp4, which follows the switch, yet the command must still
// become FileOpen for a.mp4.
TEST(ViewerCommandLine, TheFileNewPresetStillOpensAFileNamedAlone)
{
    CViewerCommandLineInfo info;
    info.ParseParam("a.mp4", FALSE, FALSE);
    info.ParseParam("-open", TRUE, FALSE);
    info.ParseParam("b.mp4", FALSE, TRUE);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_EQ(info.m_strFileName, "a.mp4");
}

using DesktopOpen = CAppTest;

TEST_F(DesktopOpen, EachFileGetsItsOwnWindowAndAFailureIsReportedAsFileOpenReportsIt)
{
    // The message of a failed File Open, for comparison.
    EXPECT_EQ(theApp.OpenDocumentFile("/nonexistent/c.mp4"), nullptr);
    // Asserted, since the next line indexes the first message.
    ASSERT_EQ(m_messages.size(), 1u);
    const std::string strOpenMessage = m_messages[0];
    m_messages.clear();

    // The missing file stands in the middle to show that a failure does not keep the files after
    // it from opening.
    theApp.OpenDocumentFiles({CString(Sample("mpeg4_aac.mp4")), CString("/nonexistent/c.mp4"), CString(Sample("h263_amr.3gp"))});
    AfxRunIdle();
    EXPECT_EQ(Frame()->GetMDIChildren().size(), 2u);
    EXPECT_EQ(OpenPaths(), (std::vector<std::string>{Sample("mpeg4_aac.mp4"), Sample("h263_amr.3gp")}));
    EXPECT_EQ(m_messages, std::vector<std::string>{strOpenMessage});
}

// Drags mime data over the main window and drops it there, as the desktop
// does, offering eActions (Shift held proposes a move); the action taken.
Qt::DropAction DropOnMainWindow(CMainFrame* pFrame, QMimeData* pData,
                                Qt::DropActions eActions = Qt::CopyAction | Qt::MoveAction,
                                Qt::KeyboardModifiers eKeys = Qt::NoModifier)
{
    QWidget* pWidget = pFrame->GetWidget();
    QPoint pt(pWidget->width() / 2, pWidget->height() / 2);
    QDragEnterEvent enter(pt, eActions, pData, Qt::LeftButton, eKeys);
    QApplication::sendEvent(pWidget, &enter);
    // A target that refuses the enter event gets no drop, so none is sent.
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDropEvent drop(QPointF(pt), eActions, pData, Qt::LeftButton, eKeys);
    // Checks the setup itself: Qt derives the proposal from the offered actions and the keys.
    EXPECT_EQ(drop.proposedAction(), eKeys & Qt::ShiftModifier ? Qt::MoveAction : Qt::CopyAction);
    QApplication::sendEvent(pWidget, &drop);
    QApplication::processEvents();
    AfxRunIdle();
    // dropAction starts out as the proposed action. With Shift held, a handler that merely
    // accepted would return MoveAction here, so CopyAction shows that it was set explicitly.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

TEST_F(DesktopOpen, DroppedFilesOpenInTheirOwnWindows)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Sample("mpeg4_aac.mp4"))),
                  QUrl::fromLocalFile(QString::fromStdString(Sample("h263_aac.3gp")))});
    // A move is proposed; the viewer only ever takes a copy.
    ASSERT_EQ(DropOnMainWindow(Frame(), &data, Qt::MoveAction | Qt::CopyAction, Qt::ShiftModifier), Qt::CopyAction);
    EXPECT_EQ(OpenPaths(), (std::vector<std::string>{Sample("mpeg4_aac.mp4"), Sample("h263_aac.3gp")}));
    EXPECT_EQ(Frame()->GetMDIChildren().size(), 2u);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DesktopOpen, ADropWithoutLocalFilesOrWithoutACopyIsRefused)
{
    // Plain text that happens to be a sample's name is still no file.
    QMimeData text;
    text.setText("mpeg4_aac.mp4");
    EXPECT_EQ(DropOnMainWindow(Frame(), &text), Qt::IgnoreAction);
    QMimeData remote;
    remote.setUrls({QUrl("https://example.invalid/a.mp4")});
    EXPECT_EQ(DropOnMainWindow(Frame(), &remote), Qt::IgnoreAction);
    // The same sample opens in the test above, so only the lack of an offered copy can explain
    // this refusal.
    QMimeData moveOnly;
    moveOnly.setUrls({QUrl::fromLocalFile(QString::fromStdString(Sample("mpeg4_aac.mp4")))});
    EXPECT_EQ(DropOnMainWindow(Frame(), &moveOnly, Qt::MoveAction), Qt::IgnoreAction);
    EXPECT_TRUE(OpenPaths().empty());
}

TEST_F(DesktopOpen, ADroppedFileThatFailsIsReportedAsFileOpenReportsIt)
{
    EXPECT_EQ(theApp.OpenDocumentFile("/nonexistent/d.mp4"), nullptr);
    ASSERT_EQ(m_messages.size(), 1u);
    const std::vector<std::string> arrExpected = m_messages;
    m_messages.clear();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/nonexistent/d.mp4")});
    // The drop counts as taken even though the file cannot be opened; the failure shows only in
    // the messages.
    EXPECT_EQ(DropOnMainWindow(Frame(), &data), Qt::CopyAction);
    EXPECT_EQ(m_messages, arrExpected);
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());
}

// A sample under a name that is no UTF-8: 测试 in GBK, as an old archive has it.
struct CGbkNamedFile {
    CGbkNamedFile()
    {
        // Two bytes for each character. The dot ends the last hex escape, as it is no hex digit.
        m_strPath = m_dir.path().toStdString() + "/\xb2\xe2\xca\xd4.3gp";
        std::ifstream in(Sample("h263_amr.3gp"), std::ios::binary);
        // The temporary stream closes at the end of this statement, so the copy is complete on
        // disk before a test opens it.
        std::ofstream(m_strPath, std::ios::binary) << in.rdbuf();
    }
    // Qt cannot name it to remove it with its folder: it goes by its bytes.
    ~CGbkNamedFile() { std::remove(m_strPath.c_str()); }
    // Destroyed after the destructor's body has run, so the folder is already empty when Qt
    // removes it.
    QTemporaryDir m_dir;
    std::string m_strPath;
};

// The open documents' box counts, one for each.
std::vector<int32_t> BoxCounts()
{
    // Documents of another class add no entry.
    std::vector<int32_t> arrCounts;
    for (CDocTemplate* pTemplate : AfxGetApp()->GetDocTemplates())
        for (CDocument* pDoc : pTemplate->GetDocuments())
            if (auto* p = dynamic_cast<CMyTesseryDoc*>(pDoc)) arrCounts.push_back(p->GetBoxCount());
    return arrCounts;
}

// Closes everything between the ways in, so that each must open the file afresh. Messages are
// checked once, at the end, for all of them.
TEST_F(DesktopOpen, AFileNamedInGbkOpensFromEveryWayIn)
{
    CGbkNamedFile file;
    const std::vector<std::string> arrExpected{file.m_strPath};
    auto fnCloseAll = [] {
        theApp.CloseAllDocuments(TRUE);
        AfxRunIdle();
    };
    // From the command line, as the program's arguments.
    AfxSetCommandLine({"tessery", "--open", file.m_strPath});
    CViewerCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FileNothing;
    theApp.ParseCommandLine(info);
    // Emptied once parsed, so these arguments do not linger for later code.
    AfxSetCommandLine({});
    theApp.OpenDocumentFiles(info.m_arrOpenFiles);
    AfxRunIdle();
    EXPECT_EQ(OpenPaths(), arrExpected);
    // The count shows that the content was read, not just the name kept.
    EXPECT_EQ(BoxCounts(), std::vector<int32_t>{40});
    fnCloseAll();
    // File Open.
    Seam().m_fnFileName = [&](CString& rName, BOOL) {
        rName = file.m_strPath;
        return TRUE;
    };
    Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    AfxRunIdle();
    EXPECT_EQ(OpenPaths(), arrExpected);
    fnCloseAll();
    // The recent-file list, as read back from the settings.
    theApp.m_pRecentFileList->ReadList();
    // Guards the index below. The entry comes from the openings above.
    ASSERT_GT(theApp.m_pRecentFileList->GetCount(), 0);
    // Compared byte for byte: the name must survive being written to the settings and read back.
    // ID_FILE_MRU_FILE1 then opens this entry, index 0.
    EXPECT_EQ((*theApp.m_pRecentFileList)[0].str(), file.m_strPath);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1, 0);
    AfxRunIdle();
    EXPECT_EQ(OpenPaths(), arrExpected);
    fnCloseAll();
    // A drop, whose URI list escapes the bytes.
    QMimeData data;
    // Built as raw data because a QString cannot carry these bytes. The name becomes
    // %B2%E2%CA%D4.3gp, and the "/" argument keeps the path's slashes unescaped.
    data.setData("text/uri-list",
                 "file://" + QByteArray(file.m_strPath.c_str()).toPercentEncoding("/") + "\r\n");
    EXPECT_EQ(DropOnMainWindow(Frame(), &data), Qt::CopyAction);
    EXPECT_EQ(OpenPaths(), arrExpected);
    // front() is evaluated only when the check fails, that is, when there is a message to show.
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

}  // namespace
