// SPDX-License-Identifier: Apache-2.0
// Opening documents: the archive reads the file's own bytes; failures show
// the standard message and leave no document and no window.
#include <QFile>
#include <QFileInfo>

#include "tests/framework/AppFixture.h"
#include "framework/Document.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/Menu.h"
#include "framework/RecentFileList.h"

namespace {
using DocOpen = CAppFixture;

TEST_F(DocOpen, SerializeReadsTheFileAndNothingIsWritten)
{
    // The length is given because the data begins with zero bytes, at which a plain C string would
    // end. The literal is split after \x18 because the f of "ftyp" is a hex digit and would
    // otherwise be read as part of the escape.
    std::string strPath = WriteFile("movie.3gp", std::string("\0\0\0\x18" "ftyp3gp4", 12));
    // Taken before the open, so that a write by either the open or the save would show as a
    // changed time.
    QDateTime before = QFileInfo(QString::fromStdString(strPath)).lastModified();
    CTestDoc* pDoc = dynamic_cast<CTestDoc*>(m_pApp->OpenDocumentFile(strPath.c_str()));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->m_nLength, 12);
    EXPECT_EQ(pDoc->m_strHead, std::string("\0\0\0\x18" "ftyp", 8));
    EXPECT_EQ(pDoc->GetTitle().str(), "movie.3gp");
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_NE(m_pFrame->MDIGetActive(), nullptr);
    // Saving keeps the media file as it is.
    pDoc->OnFileSave();
    QFile f(QString::fromStdString(strPath));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().size(), 12);
    EXPECT_EQ(QFileInfo(QString::fromStdString(strPath)).lastModified(), before);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DocOpen, EmptyFileStillLoads)
{
    CTestDoc* pDoc = dynamic_cast<CTestDoc*>(m_pApp->OpenDocumentFile(WriteFile("empty", "").c_str()));
    ASSERT_NE(pDoc, nullptr);
    // Serialize must run once even when there is nothing to read.
    EXPECT_EQ(pDoc->m_nSerialized, 1);
    EXPECT_EQ(pDoc->m_nLength, 0);
}

TEST_F(DocOpen, FailureShowsMessageAndLeavesNothing)
{
    std::string strPath = WriteFile("bad.mp4", "abcdefgh");
    struct Case {
        const char* pszPath;
        // Case 0 fails because the path does not exist. The others open a real file and let
        // CTestDoc fail in the way s_nThrow selects.
        int nThrow;
    } cases[] = {{"/nonexistent/none.mp4", 0}, {strPath.c_str(), 1}, {strPath.c_str(), 2}, {strPath.c_str(), 3}};
    for (const Case& c : cases) {
        m_messages.clear();
        // A static switch, since the document that is to fail does not exist yet when the test
        // picks the failure.
        CTestDoc::s_nThrow = c.nThrow;
        EXPECT_EQ(m_pApp->OpenDocumentFile(c.pszPath), nullptr) << c.nThrow;
        ASSERT_EQ(m_messages.size(), 1u) << c.nThrow;
        // rfind with position 0 matches only at the start, so the message may go on after the
        // standard sentence.
        EXPECT_EQ(m_messages[0].rfind("无法打开文档。", 0), 0u) << m_messages[0];
        EXPECT_EQ(CTestDoc::s_nLive, 0) << c.nThrow;
        EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);
        EXPECT_TRUE(m_pFrame->GetMDIChildren().empty()) << c.nThrow;
        EXPECT_EQ(m_pFrame->GetMenu()->GetResourceID(), 128u);
    }
}

TEST_F(DocOpen, ACancelledLoadFailsWithoutAMessageAndLeavesNothing)
{
    std::string strPath = WriteFile("cancelled.mp4", "abcdefgh");
    // Unlike values 1 to 3, this one ends the load without any message.
    CTestDoc::s_nThrow = 4;
    EXPECT_EQ(m_pApp->OpenDocumentFile(strPath.c_str()), nullptr);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(CTestDoc::s_nLive, 0);
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);
    EXPECT_TRUE(m_pFrame->GetMDIChildren().empty());
    // A load that was cancelled must not enter the recent file list either.
    EXPECT_EQ(m_pApp->m_pRecentFileList->GetCount(), 0);
}

TEST(File, ReadOnlyWithSeeksAndErrors)
{
    QTemporaryDir dir;
    QString strPath = dir.filePath("f.bin");
    QFile out(strPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("0123456789");
    out.close();
    CFile file;
    CFileException fe;
    // The file exists and was just written by the test, so the refusal comes from the mode: CFile
    // opens for reading only.
    EXPECT_FALSE(file.Open(strPath.toUtf8().constData(), 1 /* modeWrite */, &fe));
    EXPECT_EQ(fe.m_cause, CFileException::accessDenied);
    ASSERT_TRUE(file.Open(strPath.toUtf8().constData(), CFile::modeRead, &fe));
    EXPECT_EQ(file.GetLength(), 10);
    // Three bytes before the end of ten is position 7, which leaves "789" for the read.
    EXPECT_EQ(file.Seek(-3, CFile::end), 7);
    char buf[8] = {};
    EXPECT_EQ(file.Read(buf, 8), 3u);
    EXPECT_EQ(std::string(buf, 3), "789");
    // Reading at the end returns 0 and does not throw.
    EXPECT_EQ(file.Read(buf, 8), 0u);
    EXPECT_EQ(file.Seek(2, CFile::begin), 2);
    EXPECT_EQ(file.Seek(1, CFile::current), 3);
    bool bThrown = false;
    try {
        // The position is 3 after the two seeks above, so this would lead to -1.
        file.Seek(-4, CFile::current);
    } catch (CFileException* e) {
        bThrown = e->m_cause == CFileException::badSeek;
        // Thrown by pointer, so the handler has to free it.
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}
}  // namespace
