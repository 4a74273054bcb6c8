// SPDX-License-Identifier: Apache-2.0
// The viewer only ever reads the files it shows: a file opened, saved through
// every command that could store it, and closed keeps its bytes and its
// modification time.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

#include "tests/app/AppEnvironment.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "framework/Idle.h"
#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "document/MyTesseryDoc.h"
#include "tests/boxmodel/TempFile.h"
#include "framework/WndTypes.h"

using namespace fixture;

namespace {

using NeverWrites = CAppTest;

struct FILE_STATE {
    std::string strBytes;
    struct timespec tmModified;
};

FILE_STATE StateOf(const std::string& strPath)
{
    FILE_STATE s{};
    std::ifstream in(strPath, std::ios::binary);
    s.strBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    struct stat st{};
    stat(strPath.c_str(), &st);
    s.tmModified = st.st_mtim;
    return s;
}

}  // namespace

TEST_F(NeverWrites, SavingThroughEveryCommandLeavesTheFileAsItWas)
{
    CTempFile file(Box("ftyp", "isom" + Zeros(8)) + Box("moov", Box("trak")) + Box("mdat", Zeros(64)));
    FILE_STATE before = StateOf(file.m_strPath);
    // Save As is answered with the file itself, as a user might.
    Seam().m_fnFileName = [&](CString& rName, BOOL bOpen) {
        rName = CString(file.m_strPath);
        return !bOpen;
    };
    CMyTesseryDoc* pDoc = dynamic_cast<CMyTesseryDoc*>(theApp.OpenDocumentFile(file.m_strPath.c_str()));
    ASSERT_NE(pDoc, nullptr);
    // The menu's Save and Save As are disabled, so their commands do nothing;
    // the ways a save would go run as well, as if they were not.
    EXPECT_TRUE(pDoc->DoFileSave());
    EXPECT_TRUE(pDoc->DoSave(nullptr));
    for (UINT nCommand : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_SAVE, ID_FILE_CLOSE}) {
        Frame()->SendMessage(WM_COMMAND, nCommand, 0);
        AfxRunIdle();
    }
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());
    theApp.SaveAllModified();
    FILE_STATE after = StateOf(file.m_strPath);
    EXPECT_EQ(after.strBytes, before.strBytes);
    EXPECT_EQ(after.tmModified.tv_sec, before.tmModified.tv_sec);
    EXPECT_EQ(after.tmModified.tv_nsec, before.tmModified.tv_nsec);
    EXPECT_TRUE(m_messages.empty());
}
