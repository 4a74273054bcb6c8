// SPDX-License-Identifier: Apache-2.0
// Byte sources: big-endian reads, positions, reads past the end, the file source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "boxmodel/FileByteSource.h"
#include "boxmodel/MemoryByteSource.h"
#include "tests/boxmodel/TempFile.h"

using fixture::CTempFile;

TEST(ByteSource, BigEndianValues)
{
    // The two 16-bit values are the upper and lower half of the same four bytes, and the 8-bit
    // value is the first byte, all signed: ff fe 7f 01 gives -2, then 0x7f01, then -1 for the
    // single ff.
    struct Case {
        std::string strBytes;
        int32_t n32;
        int16_t n16a, n16b;
        int8_t n8;
    } cases[] = {
        {std::string("\x00\x00\x01\x00", 4), 256, 0, 256, 0},
        {std::string("\x00\x00\x00\x18", 4), 24, 0, 24, 0},
        {std::string("\xff\xff\xff\xff", 4), -1, -1, -1, -1},
        {std::string("\x80\x00\x00\x00", 4), INT32_MIN, INT16_MIN, 0, -128},
        {std::string("\xff\xfe\x7f\x01", 4), (int32_t)0xfffe7f01, -2, 0x7f01, -1},
    };
    for (const Case& c : cases) {
        CMemoryByteSource source(c.strBytes);
        EXPECT_EQ(source.ReadInt32BE(), c.n32);
        // The read before left the position at 4, so without going back the 16-bit reads would
        // start past the end and give zeros.
        source.SeekToBegin();
        EXPECT_EQ(source.ReadInt16BE(), c.n16a);
        EXPECT_EQ(source.ReadInt16BE(), c.n16b);
        source.SeekTo(0);
        EXPECT_EQ(source.ReadInt8(), c.n8);
    }
}

TEST(ByteSource, ReadsMoveThePosition)
{
    // The length is passed because the text begins with zero bytes; built from a plain C string it
    // would be empty.
    CMemoryByteSource source(std::string("\x00\x00\x00\x10moovrest", 12));
    EXPECT_EQ(source.ReadInt32BE(), 16);
    char type[4];
    EXPECT_EQ(source.ReadBytes(type, 4), 4u);
    EXPECT_EQ(std::string(type, 4), "moov");
    EXPECT_EQ(source.GetLength(), 12);
    source.SeekToEnd();
    EXPECT_EQ(source.GetPosition(), 12);
}

TEST(ByteSource, PastTheEndReadsZero)
{
    CMemoryByteSource source(std::string("\x01\x02", 2));
    // The bytes that exist keep their high places: 01 02 reads as 0x01020000 and not as 0x0102.
    EXPECT_EQ(source.ReadInt32BE(), 0x01020000);   // missing bytes are zero
    source.SeekTo(100);
    EXPECT_EQ(source.ReadInt32BE(), 0);
    // The buffer starts out filled with 'x', so the zeros found below must have been written by
    // ReadBytes, although it reports 0 bytes read.
    char buf[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(source.ReadBytes(buf, 4), 0u);
    EXPECT_EQ(std::string(buf, 4), std::string(4, '\0'));
    // A negative position is taken like one past the end: the read gives zero and does not fall
    // back to the first bytes.
    source.SeekTo(-5);
    EXPECT_EQ(source.ReadInt16BE(), 0);
}

TEST(FileByteSource, ReadsAcrossItsWindow)
{
    // Larger than the read window, with a value straddling its boundary.
    std::string bytes(600 * 1024, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = (char)(i * 7);
    CTempFile file(bytes);
    CFileByteSource source;
    ASSERT_TRUE(source.Open(file.m_strPath));
    EXPECT_EQ(source.GetLength(), (int32_t)bytes.size());
    // 262142 and 524286 lie two bytes before a multiple of 262144, so their values cross it. The
    // file is 614400 bytes long: 614396 reads its last four bytes, and 614398 finds only two, f2
    // and f9, and so gives 0xf2f90000.
    for (int64_t pos : {0LL, 262142LL, 262144LL, 524286LL, 614396LL, 614398LL}) {
        source.SeekTo((int32_t)pos);
        int32_t expected = 0;
        for (int k = 0; k < 4; ++k) {
            // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended
            // and spoiling the higher bytes of the expected value.
            unsigned char b = pos + k < (int64_t)bytes.size() ? (unsigned char)bytes[(size_t)(pos + k)] : 0;
            expected = (int32_t)(((uint32_t)expected << 8) | b);
        }
        EXPECT_EQ(source.ReadInt32BE(), expected) << pos;
    }
    source.SeekTo(10);
    std::string buf(300 * 1024, '\0');
    // One call for 307200 bytes, starting off any round boundary, must still come back whole and
    // in order.
    EXPECT_EQ(source.ReadBytes(&buf[0], (uint32_t)buf.size()), buf.size());
    EXPECT_EQ(buf, bytes.substr(10, buf.size()));
}

// Blocks and small reads mixed, in and out of the window, up to the end:
// each gives the file's bytes, as many as there are.
TEST(FileByteSource, BlocksAndSmallReadsGiveTheFilesBytes)
{
    std::string bytes(40000, '\0');
    // The i / 256 term moves the pattern on by one every 256 bytes, so bytes taken from 256 places
    // away would not match.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = (char)(i * 13 + i / 256);
    CTempFile file(bytes);
    CFileByteSource source;
    ASSERT_TRUE(source.Open(file.m_strPath));
    // One open source serves these reads in this order, so each meets the state the earlier ones
    // left. Some go on where another ended (100 + 4 = 104, 30000 + 600 = 30600), others jump back.
    const struct {
        int64_t nAt;
        uint32_t nCount;
    } reads[] = {{100, 4}, {30000, 600}, {30600, 8}, {104, 2000}, {5000, 511}, {5000, 512}, {39800, 1000}, {39990, 4},
                 {40000, 600}, {0, 40000}};
    for (const auto& r : reads) {
        std::string buf(r.nCount, '\x55');
        // The count is cut at the end of the file: 1000 bytes asked for at 39800 give 200, and 600
        // at 40000 give 0.
        uint32_t nWant = (uint32_t)std::max<int64_t>(0, std::min<int64_t>(r.nCount, (int64_t)bytes.size() - r.nAt));
        ASSERT_EQ(source.ReadAt(r.nAt, &buf[0], r.nCount), nWant) << r.nAt;
        EXPECT_EQ(buf.substr(0, nWant), bytes.substr((size_t)std::min<int64_t>(r.nAt, (int64_t)bytes.size()), nWant))
            << r.nAt;
    }
}

TEST(FileByteSource, RefusesWhatItCannotRead)
{
    CFileByteSource source;
    std::string strError;
    EXPECT_FALSE(source.Open("/nonexistent/tessery/file.mp4", &strError));
    EXPECT_NE(strError.find("No such file"), std::string::npos) << strError;
    // A directory can be opened read-only on Linux, so success of the system call alone does not
    // make a path readable as a file.
    EXPECT_FALSE(source.Open("/tmp", &strError));
    EXPECT_FALSE(strError.empty());
}

TEST(FileByteSource, RefusesFilesOfTwoGigabytes)
{
    // Lengths are given as int32_t, whose top is 2147483647. The first size, 1 << 31, is one byte
    // more and is refused; one byte less is accepted and reads back as INT32_MAX.
    CTempFile file("");
    // A sparse file: no disk space is used.
    ASSERT_EQ(truncate(file.m_strPath.c_str(), (off_t)1 << 31), 0);
    CFileByteSource source;
    std::string strError;
    EXPECT_FALSE(source.Open(file.m_strPath, &strError));
    EXPECT_NE(strError.find("file too large"), std::string::npos);
    EXPECT_NE(strError.find("2147483647"), std::string::npos);
    ASSERT_EQ(truncate(file.m_strPath.c_str(), ((off_t)1 << 31) - 1), 0);
    EXPECT_TRUE(source.Open(file.m_strPath, &strError));
    EXPECT_EQ(source.GetLength(), INT32_MAX);
}

TEST(FileByteSource, OpensReadOnly)
{
    CTempFile file("abcd");
    CFileByteSource source;
    ASSERT_TRUE(source.Open(file.m_strPath));
    // The descriptor behind the source refuses writes.
    std::string strFd = "/proc/self/fd/";
    bool bFound = false;
    // The search goes through the process's own descriptors, past the three standard ones, for the
    // link that names the file. readlink adds no final zero, hence the spare byte in the buffer.
    for (int fd = 3; fd < 1024 && !bFound; ++fd) {
        char link[4096];
        ssize_t n = readlink((strFd + std::to_string(fd)).c_str(), link, sizeof link - 1);
        if (n <= 0) continue;
        link[n] = 0;
        if (file.m_strPath == link) {
            bFound = true;
            // F_GETFL returns other flags as well, so the access mode has to be masked out before
            // it is compared.
            EXPECT_EQ(fcntl(fd, F_GETFL) & O_ACCMODE, O_RDONLY);
        }
    }
    // Without this the test would pass without checking anything if no descriptor matched.
    EXPECT_TRUE(bFound);
}

TEST(FileByteSource, TellsAFileThatChangedWhileItWasRead)
{
    CTempFile file(std::string(100, 'x'));
    CFileByteSource source;
    ASSERT_TRUE(source.Open(file.m_strPath));
    EXPECT_EQ(source.GetLengthNow(), 100);
    ASSERT_EQ(truncate(file.m_strPath.c_str(), 40), 0);
    // GetSize keeps the length found on opening, while GetLengthNow follows the file; comparing
    // the two shows the change.
    EXPECT_EQ(source.GetSize(), 100);   // as opened
    EXPECT_EQ(source.GetLengthNow(), 40);
    // What is no longer there reads as zero.
    source.SeekTo(60);
    // Position 60 is within the opened length of 100 but past the present 40, so the read meets
    // the end of the file early.
    EXPECT_EQ(source.ReadInt32BE(), 0);
}
