// SPDX-License-Identifier: Apache-2.0
// The document: loading through the framework's open path, the byte source,
// storing nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "boxmodel/Box.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/HugeTable.h"
#include "document/MyTesseryDoc.h"
#include "framework/StringTable.h"
#include "tests/boxmodel/TempFile.h"
#include "tests/framework/TestUiSeam.h"

using namespace fixture;

// Drives a real CMyTesseryDoc with small temporary files and checks the tree in m_pRoot, the box
// count and the messages that CTestUiSeam collects in place of message boxes. Most tests load
// through OnOpenDocument, which reports failure by its result and a message. Others call Serialize
// directly, where failure arrives as an exception, or use the document as a CByteSource with no
// file behind it.
TEST(Document, LoadsTheBoxTree)
{
    CTempFile file(Box("ftyp", Zeros(16)) + Box("moov", Box("mvhd", Zeros(4)) + Box("trak")) + Box("mdat"));
    CMyTesseryDoc doc;
    CTestUiSeam seam;
    ASSERT_TRUE(doc.OnOpenDocument(file.m_strPath.c_str()));
    ASSERT_NE(doc.m_pRoot, nullptr);
    EXPECT_STREQ(doc.m_pRoot->GetType(), "root");
    // The root's size is the file's length: ftyp 8 + 16, moov 8 + 12 + 8 and mdat 8 make 60.
    EXPECT_EQ(doc.m_pRoot->GetSize(), 60);
    EXPECT_EQ(doc.m_pRoot->GetChildCount(), 3);
    // The root is not counted: ftyp, moov, mvhd, trak and mdat make 5.
    EXPECT_EQ(doc.GetBoxCount(), 5);
    EXPECT_EQ(doc.m_pSelectedBox, nullptr);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_pFile, nullptr);   // the file belongs to the load only
    EXPECT_TRUE(seam.m_messages.empty());
}

TEST(Document, EmptyAndZeroSizedFilesLoadWithoutBoxes)
{
    // Neither an empty file nor a first header with size 0 is an error: the load succeeds with a
    // root that has no children.
    for (const std::string& bytes : {std::string(), Header(0, "moov") + Zeros(8)}) {
        CTempFile file(bytes);
        CMyTesseryDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(file.m_strPath.c_str()));
        ASSERT_NE(doc.m_pRoot, nullptr);
        EXPECT_EQ(doc.m_pRoot->GetChildCount(), 0);
        EXPECT_EQ(doc.GetBoxCount(), 0);
    }
}

TEST(Document, AFileThatCannotBeOpenedFailsWithTheStandardMessageAndItsCause)
{
    CTempFile big("");
    // One byte over the limit of 2147483647. truncate sets the length without writing data, and
    // the cast comes before the shift because 1 << 31 does not fit an int.
    ASSERT_EQ(truncate(big.m_strPath.c_str(), (off_t)1 << 31), 0);
    std::string strFifo = big.m_strPath + ".fifo";
    ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
    struct Case {
        std::string strPath;
        const char* pszCause;
    } cases[] = {
        {"/nonexistent/tessery/a.mp4", "找不到该文件"},
        {"/tmp", "这是一个文件夹"},
        {strFifo, "管道"},   // refused at once: opening a pipe must not wait for a writer
        {big.m_strPath, "2147483647 字节（2 GiB 减 1 字节）的文件。按标准结构解析（查看菜单）可以打开"},
    };
    for (const Case& c : cases) {
        CMyTesseryDoc doc;
        // A new seam for each case, so the count of one message below covers this open alone.
        CTestUiSeam seam;
        EXPECT_FALSE(doc.OnOpenDocument(c.strPath.c_str())) << c.strPath;
        EXPECT_EQ(doc.m_pRoot, nullptr);
        ASSERT_EQ(seam.m_messages.size(), 1u);
        const std::string& strText = seam.m_messages[0];
        EXPECT_EQ(strText.find(AFX_TEXT_FAILED_TO_OPEN_DOC), 0u) << strText;
        EXPECT_NE(strText.find(c.strPath), std::string::npos) << strText;
        EXPECT_NE(strText.find(c.pszCause), std::string::npos) << strText;
        EXPECT_EQ(strText.find("未知错误"), std::string::npos) << strText;
    }
    std::remove(strFifo.c_str());
}

TEST(Document, ASecondLoadKeepsTheFirstTree)
{
    CTempFile first(Box("moov") + Box("free"));
    CTempFile second(Box("mdat") + Box("free") + Box("skip"));
    CMyTesseryDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(first.m_strPath.c_str()));
    CBox* pRoot = doc.m_pRoot;
    ASSERT_TRUE(doc.OnOpenDocument(second.m_strPath.c_str()));
    EXPECT_EQ(doc.m_pRoot, pRoot);
    // The pointer alone could match if a freed root's address were used again; "moov" instead of
    // "mdat" shows that the content is still the first file's. The second open returns true all
    // the same.
    EXPECT_STREQ(doc.m_pRoot->GetFirstChild()->GetType(), "moov");
}

TEST(Document, BytesPastTheEndOfTheFileReadAsZero)
{
    // moov's last child begins six bytes before the end: its type is two
    // bytes of the file and two that are not there. The next header of the
    // top level begins one byte before the end: its size is past the end too.
    std::string strBytes = U32(13) + "moov" + U32(8) + "ab";
    // moov covers offsets 0 to 12 and its child starts at 8, so the child's type needs offsets 12
    // to 15 while the file ends after 13. The next top-level header starts at 13: 'b' and three
    // zeros give a size of 0x62000000, and no box comes of it.
    ASSERT_EQ(strBytes.size(), 14u);
    CTempFile file(strBytes);
    CMyTesseryDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(file.m_strPath.c_str()));
    const CBox* pChild = doc.m_pRoot->FindByPath("/0/0");
    ASSERT_NE(pChild, nullptr);
    // Compared over four bytes, since a C string comparison would stop after "ab" and not check
    // the two zeros.
    EXPECT_EQ(std::string(pChild->GetTypeBytes(), 4), std::string("ab\0\0", 4));
    EXPECT_EQ(doc.m_pRoot->GetChildCount(), 1);
    EXPECT_EQ(doc.GetBoxCount(), 2);
}

TEST(Document, ByteSourceWithoutAFile)
{
    CMyTesseryDoc doc;
    CByteSource* pSource = &doc;
    EXPECT_EQ(pSource->ReadInt32BE(), -1);
    EXPECT_EQ(pSource->ReadInt16BE(), -1);
    EXPECT_EQ(pSource->ReadInt8(), -1);
    EXPECT_EQ(pSource->GetLength(), -1);
    char buf[4] = {'a', 'b', 'c', 'd'};
    // The count is unsigned, so failure is -1 in 32 bits; the buffer must stay untouched, as the
    // next check shows.
    EXPECT_EQ(pSource->ReadBytes(buf, 4), 0xFFFFFFFFu);
    EXPECT_EQ(std::string(buf, 4), "abcd");
    pSource->SeekTo(10);   // does nothing
    pSource->SeekToEnd();
    EXPECT_TRUE(doc.OnNewDocument());
    // A new document has no root at all, unlike an empty file that was loaded, and GetBoxCount
    // must cope with that null.
    EXPECT_EQ(doc.m_pRoot, nullptr);
    EXPECT_EQ(doc.GetBoxCount(), 0);
}

TEST(Document, AFileThatChangesWhileItIsReadFailsTheLoad)
{
    std::string strBytes = Box("moov", Box("trak")) + Box("mdat", Zeros(100));
    CTempFile file(strBytes);
    CFile f;
    CFileException fe;
    ASSERT_TRUE(f.Open(file.m_strPath.c_str(), CFile::modeRead, &fe));
    ASSERT_EQ(truncate(file.m_strPath.c_str(), 20), 0);   // shrinks after the open, before the scan
    CMyTesseryDoc doc;
    CArchive ar(&f, CArchive::load);
    std::string strWhy;
    try {
        doc.Serialize(ar);
    } catch (CException* e) {
        CString str;
        e->GetErrorMessage(str);
        strWhy = str.str();
        e->Delete();
    }
    EXPECT_EQ(doc.m_pRoot, nullptr);
    EXPECT_NE(strWhy.find("文件在读取时被改动了：长度由 124 字节变为 20 字节"), std::string::npos) << strWhy;
}

#if !defined(__SANITIZE_ADDRESS__)   // a memory limit leaves the sanitizer no room
TEST(Document, ATableLeftOutForWantOfMemoryLeavesTheLoadWhole)
{
    // A sparse file just under 2 GiB whose stco claims entries to its end: 2 GB
    // of table, which the process, limited for the load, cannot keep. The
    // table is left out and the file opens with its whole tree, no message.
    CHugeTableFile file;
    ASSERT_TRUE(file.m_bMade);
    CMyTesseryDoc doc;
    CTestUiSeam seam;
    CMemoryLimit limit;
    ASSERT_TRUE(limit.m_bSet);
    BOOL bOpened = doc.OnOpenDocument(file.m_strPath.c_str());
    ASSERT_TRUE(limit.Lift());
    ASSERT_TRUE(bOpened);
    EXPECT_TRUE(seam.m_messages.empty());
    ASSERT_NE(doc.m_pRoot, nullptr);
    EXPECT_EQ(doc.GetBoxCount(), 3);
    EXPECT_STREQ(doc.m_pRoot->FindByPath("/1")->GetType(), "stco");
    EXPECT_TRUE(doc.HasTableLeftOut());
    // The status bar tells of it.
    EXPECT_EQ(doc.GetScanNote().str(), "注意：内存不足，有样本表没有保留，节点都在");

    CMyTesseryDoc small;
    CTempFile good(Box("moov", Box("trak")));
    ASSERT_TRUE(small.OnOpenDocument(good.m_strPath.c_str()));
    EXPECT_FALSE(small.HasTableLeftOut());
    EXPECT_EQ(small.GetScanNote().str(), "");
}
#endif
