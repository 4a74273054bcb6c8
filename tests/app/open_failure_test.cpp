// SPDX-License-Identifier: Apache-2.0
// A file that fails on the way in: a read that fails during the load and an
// open the system refuses each show the failed-open message with its cause,
// and leave no document and no window behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "document/MyTesseryDoc.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/File.h"
#include "tests/app/AppEnvironment.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/ReadSeam.h"
#include "tests/boxmodel/TempFile.h"

using namespace fixture;

namespace {

size_t OpenDocuments()
{
    size_t n = 0;
    for (CDocTemplate* pTemplate : AfxGetApp()->GetDocTemplates()) n += pTemplate->GetDocuments().size();
    return n;
}

// The system refusing to open one name, as it refuses a user who may not read it.
class CRefusingOpen final : public CFileOpenSeam {
public:
    explicit CRefusingOpen(std::string strName) : m_strName(std::move(strName)), m_pPrevious(AfxSetFileOpenSeam(this)) {}
    ~CRefusingOpen() { AfxSetFileOpenSeam(m_pPrevious); }
    CRefusingOpen(const CRefusingOpen&) = delete;
    CRefusingOpen& operator=(const CRefusingOpen&) = delete;

    int Open(const char* pszFileName, int nFlags) override
    {
        if (m_strName == pszFileName) {
            errno = EACCES;
            return -1;
        }
        return ::open(pszFileName, nFlags);
    }

private:
    std::string m_strName;
    CFileOpenSeam* m_pPrevious;
};

// A film whose moov lies past 600 KB of media data.
std::string Film()
{
    return Box("ftyp", "isom" + U32(0) + "isom") + Box("mdat", std::string(600 * 1024, '\x01')) +
           Box("moov", Box("mvhd", Zeros(100)));
}

}  // namespace

using OpenFailure = CAppTest;

TEST_F(OpenFailure, AReadThatFailsDuringTheLoadShowsTheFailedOpenMessageAndLeavesNoDocument)
{
    CTempFile file(Film());
    for (BOOL bStandard : {FALSE, TRUE}) {
        CMyTesseryDoc::SetStandardRules(bStandard);
        m_messages.clear();
        {
            CTestReadSeam seam;
            seam.m_nFailFrom = 512 * 1024;
            EXPECT_EQ(theApp.OpenDocumentFile(file.m_strPath.c_str()), nullptr) << bStandard;
        }
        ASSERT_EQ(m_messages.size(), 1u) << bStandard;
        const std::string& strText = m_messages[0];
        EXPECT_EQ(strText.find(AFX_TEXT_FAILED_TO_OPEN_DOC), 0u) << strText;
        EXPECT_NE(strText.find(file.m_strPath), std::string::npos) << strText;
        EXPECT_NE(strText.find("读写时发生硬件错误"), std::string::npos) << strText;
        EXPECT_NE(strText.find(std::strerror(EIO)), std::string::npos) << strText;
        EXPECT_EQ(OpenDocuments(), 0u) << bStandard;
        EXPECT_TRUE(Frame()->GetMDIChildren().empty()) << bStandard;
    }
    CMyTesseryDoc::SetStandardRules(FALSE);
    // The same file opens once the disk reads again.
    m_messages.clear();
    EXPECT_NE(theApp.OpenDocumentFile(file.m_strPath.c_str()), nullptr);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(OpenFailure, AnOpenTheSystemRefusesNamesTheCause)
{
    CTempFile file(Film());
    {
        CRefusingOpen refusing(file.m_strPath);
        EXPECT_EQ(theApp.OpenDocumentFile(file.m_strPath.c_str()), nullptr);
    }
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].find(AFX_TEXT_FAILED_TO_OPEN_DOC), 0u) << m_messages[0];
    EXPECT_NE(m_messages[0].find(file.m_strPath), std::string::npos) << m_messages[0];
    EXPECT_NE(m_messages[0].find("没有读取该文件的权限"), std::string::npos) << m_messages[0];
    EXPECT_EQ(OpenDocuments(), 0u);
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());
    // Where the tests do not run as root, the file system says the same itself.
    if (geteuid() != 0) {
        m_messages.clear();
        ASSERT_EQ(chmod(file.m_strPath.c_str(), 0), 0);
        EXPECT_EQ(theApp.OpenDocumentFile(file.m_strPath.c_str()), nullptr);
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_NE(m_messages[0].find("没有读取该文件的权限"), std::string::npos) << m_messages[0];
    }
}
