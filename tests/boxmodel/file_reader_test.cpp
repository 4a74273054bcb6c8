// SPDX-License-Identifier: Apache-2.0
// The file reader's failures and its read window: what is no regular file,
// a disk that fails in the middle of a file, reads cut short or interrupted,
// and the window's growth while a large box is read through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "boxmodel/Box.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/ScanFile.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/ReadSeam.h"
#include "tests/boxmodel/TempFile.h"
#include "tools/dump/Extract.h"

using namespace fixture;

namespace {

std::string U64(uint64_t n) { return U32((uint32_t)(n >> 32)) + U32((uint32_t)n); }

// A film with a large mdat between its ftyp and moov: the headers after
// nMdat bytes of media are read only once the scan gets there.
std::string Film(size_t nMdat)
{
    return Box("ftyp", "isom" + U32(0) + "isom") + Box("mdat", std::string(nMdat, '\x01')) +
           Box("moov", Box("mvhd", Zeros(100)) + Box("trak", Box("tkhd", Zeros(84))));
}

}  // namespace

TEST(FileReader, WhatIsNoRegularFileIsRefusedWithItsOwnCauseAndWithoutWaiting)
{
    char szDir[] = "/tmp/tessery-reader-XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    std::string strDir = szDir, strFifo = strDir + "/film.mp4", strFolder = strDir + "/folder.mp4";
    ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(strFolder.c_str(), 0700), 0);
    struct Case {
        std::string strPath;
        CFileByteSource::EProblem eProblem;
        const char* pszCause;
    } cases[] = {
        {strFifo, CFileByteSource::NotRegular, "not a regular file"},
        {strFolder, CFileByteSource::IsFolder, "Is a directory"},
        {"/dev/null", CFileByteSource::NotRegular, "not a regular file"},
        {strDir + "/missing.mp4", CFileByteSource::NotFound, "No such file or directory"},
        {strDir + "/film.mp4/inside", CFileByteSource::NotFound, "Not a directory"},
    };
    for (const Case& c : cases) {
        // A pipe with no writer must not be waited on: a hang fails here, and
        // a writer opened then lets it go.
        CFileByteSource source;
        std::string strError;
        std::future<bool> opened = std::async(std::launch::async, [&] { return source.Open(c.strPath, &strError); });
        if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << c.strPath << " is waited on";
            int fd = open(c.strPath.c_str(), O_WRONLY);
            if (fd >= 0) close(fd);
        }
        EXPECT_FALSE(opened.get()) << c.strPath;
        EXPECT_EQ(source.GetProblem(), c.eProblem) << c.strPath;
        EXPECT_EQ(strError, c.pszCause) << c.strPath;
        EXPECT_FALSE(source.IsOpen()) << c.strPath;
    }
    // A descriptor of a pipe handed over is refused the same way.
    int fd = open(strFifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    CFileByteSource attached;
    std::string strError;
    EXPECT_FALSE(attached.Attach(fd, &strError));
    EXPECT_EQ(strError, "not a regular file");
    close(fd);
    std::remove(strFifo.c_str());
    rmdir(strFolder.c_str());
    rmdir(strDir.c_str());
}

TEST(FileReader, AReadThatFailsInTheMiddleIsAFailureWithItsCauseAndNoTree)
{
    CTempFile file(Film(600 * 1024));
    for (EScanRules eRules : {EScanRules::Own, EScanRules::Standard}) {
        for (int nErrno : {EIO, ENXIO}) {
            CTestReadSeam seam;
            seam.m_nFailFrom = 512 * 1024;
            seam.m_nErrno = nErrno;
            CFileByteSource source;
            ASSERT_TRUE(source.Open(file.m_strPath));
            SCAN_RESULT scan = ScanFile(source, eRules);
            EXPECT_EQ(scan.eFailure, EScanFailure::CannotRead) << nErrno;
            EXPECT_EQ(scan.strReadError, std::strerror(nErrno));
            EXPECT_EQ(scan.pTree, nullptr);
            EXPECT_EQ(source.GetProblem(), CFileByteSource::ReadFailed);
        }
    }
    // Bytes before the failure read as they are; the read that reaches it
    // gives what came before it and says why.
    CTestReadSeam seam;
    seam.m_nFailFrom = 8000;
    CFileByteSource source;
    ASSERT_TRUE(source.Open(file.m_strPath));
    unsigned char b[16];
    EXPECT_EQ(source.ReadAt(20, b, 8), 8u);
    EXPECT_EQ(std::string((const char*)b + 4, 4), "mdat");
    EXPECT_FALSE(source.HasReadError());
    std::string strBig(20000, '\0');
    EXPECT_LT(source.ReadAt(0, &strBig[0], 20000), 8000u);
    EXPECT_TRUE(source.HasReadError());
    EXPECT_EQ(source.GetReadError(), "Input/output error");
}

TEST(FileReader, InterruptedAndShortReadsAreReadOn)
{
    std::string strBytes = Film(300 * 1024);
    for (size_t i = 0; i < strBytes.size(); i += 97) strBytes[i] = (char)(i / 97);
    CTempFile file(strBytes);
    CTestReadSeam seam;
    seam.m_bInterrupt = true;
    seam.m_nLongest = 1000;
    CFileByteSource source;
    ASSERT_TRUE(source.Open(file.m_strPath));
    // One read of the whole file gives all of it.
    std::string strRead(strBytes.size(), '\0');
    EXPECT_EQ(source.ReadAt(0, &strRead[0], (uint32_t)strRead.size()), strBytes.size());
    EXPECT_TRUE(strRead == strBytes);
    EXPECT_FALSE(source.HasReadError());
    EXPECT_EQ(source.GetBytesRead(), (int64_t)strBytes.size());
}

TEST(FileReader, TheWindowGrowsAndStaysBoundedWhileA400MegabyteBoxIsExtracted)
{
    // A sparse file: ftyp, a 400 MB mdat of no disk space, a moov.
    const int64_t nMdat = (int64_t)400 << 20;
    std::string strHead = Box("ftyp", "isom" + U32(0) + "isom") + Header(1, "mdat") + U64((uint64_t)nMdat);
    std::string strMoov = Box("moov", Box("mvhd", Zeros(100)));
    CTempFile file(strHead);
    int fd = open(file.m_strPath.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, strMoov.data(), strMoov.size(), (off_t)(20 + nMdat)), (ssize_t)strMoov.size());
    close(fd);

    CFileByteSource source;
    ASSERT_TRUE(source.Open(file.m_strPath, nullptr, INT64_MAX));
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    ASSERT_TRUE(scan.Succeeded());
    const CBox* pMdat = scan.pTree->GetRoot()->FindByPath("/1");
    ASSERT_NE(pMdat, nullptr);
    ASSERT_EQ(pMdat->GetSize64(), nMdat);

    CTestReadSeam seam;
    DUMP_FAILURE failure;
    ASSERT_TRUE(ExtractBox(pMdat, source, file.m_strPath, "/dev/null", &failure, false, nullptr))
        << failure.strFile << ": " << failure.strWhy;
    EXPECT_EQ(source.GetBytesRead() >= nMdat, true);
    // Growing, the window takes the box in a few thousand reads; bounded, no
    // read asks for much of it at once.
    EXPECT_LE(seam.m_nCalls, nMdat / (128 << 10) + 16) << seam.m_nCalls << " reads";
    EXPECT_GE(seam.m_nLargest, 64 << 10);
    EXPECT_LE(seam.m_nLargest, 1 << 20);
}
