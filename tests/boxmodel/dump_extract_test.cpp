// SPDX-License-Identifier: Apache-2.0
// tessery-dump --extract when it cannot finish: the disk failing inside the
// box, a folder or a box cut short at the output's name; each exit 1 with
// nothing left behind. What it writes takes the mode the umask leaves, and
// an output that only shares the input's inode number on another file
// system is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/DumpRun.h"

using namespace fixture;

namespace {

// ftyp, moov, then a last mdat of 1 MiB: the scan reads only the first
// 4 KiB, the extraction of /2 reads on to the end.
const size_t kMdat = 1 << 20;
std::string Film()
{
    return Box("ftyp", "isom" + U32(0) + "isom") + Box("moov", Box("mvhd", Zeros(100))) +
           Box("mdat", std::string(kMdat, 'm'));
}
const int64_t kMdatAt = 20 + 116;

// A folder of its own, removed with all it holds.
struct CFolder {
    CFolder()
    {
        char sz[] = "/tmp/tessery-extract-XXXXXX";
        m_str = mkdtemp(sz) ? sz : "";
        std::ofstream(*this / "in.mp4", std::ios::binary) << Film();
    }
    ~CFolder() { (void)!std::system(("rm -rf " + ShellQuote(m_str)).c_str()); }
    std::string operator/(const std::string& strName) const { return m_str + "/" + strName; }
    // The names in it, hidden ones too, one a line, sorted.
    std::string List() const { return RunShell("ls -A " + ShellQuote(m_str)).strOut; }
    std::string m_str;
};

std::string Read(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The read shim before the tool: a sanitized build's runtime need not come first.
std::string Shimmed(const std::string& strEnv)
{
    return "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" LD_PRELOAD=" +
           ShellQuote(TESSERY_READ_SHIM) + " " + strEnv + " ";
}

}  // namespace

TEST(DumpExtract, WhatCannotBeFinishedIsExitOneWithNothingLeftBehind)
{
    struct Case {
        const char* pszName;
        std::string strPrefix;   // before the tool in the shell
        const char* pszArgs;     // with $d the folder
        const char* pszWhy;      // the end of the message on standard error
        const char* pszLeft;     // what the folder holds afterwards
    } cases[] = {
        {"the disk fails in the middle of the box", Shimmed("TESSERY_READ_SHIM_FAIL_AT=" + std::to_string(kMdatAt + 300000)),
         "--extract /2 \"$d/out\" \"$d/in.mp4\"", "/in.mp4: cannot read the box: Input/output error\n", "in.mp4\n"},
        {"the disk fails in the middle of the box, under --iso",
         Shimmed("TESSERY_READ_SHIM_FAIL_AT=" + std::to_string(kMdatAt + 300000)),
         "--iso --extract /2 \"$d/out\" \"$d/in.mp4\"", "/in.mp4: cannot read the box: Input/output error\n",
         "in.mp4\n"},
        {"a folder at the output's name", "mkdir \"$d/out\" && ", "--extract /2 \"$d/out\" \"$d/in.mp4\"",
         "/out: Is a directory\n", "in.mp4\nout\n"},
        {"a folder named by a trailing slash", "", "--extract /2 \"$d/\" \"$d/in.mp4\"", "/: Is a directory\n",
         "in.mp4\n"},
    };
    for (const Case& c : cases) {
        CFolder folder;
        CRun run = RunShell("d=" + ShellQuote(folder.m_str) + "; " + c.strPrefix + TESSERY_DUMP_TOOL + " " + c.pszArgs);
        EXPECT_EQ(run.nStatus, 1) << c.pszName << "\n" << run.strErr;
        EXPECT_EQ(run.strOut, "") << c.pszName;
        const std::string strWhy = c.pszWhy;
        EXPECT_TRUE(run.strErr.size() >= strWhy.size() &&
                    run.strErr.compare(run.strErr.size() - strWhy.size(), strWhy.size(), strWhy) == 0)
            << c.pszName << ": " << run.strErr;
        EXPECT_EQ(folder.List(), c.pszLeft) << c.pszName;   // no temporary file either
        EXPECT_EQ(Read(folder / "in.mp4"), Film()) << c.pszName;
    }
}

TEST(DumpExtract, ABoxExtractedWholeThroughTheShimIsAllThere)
{
    // The shim counts and passes reads through: the failure above is its doing.
    CFolder folder;
    CRun run = RunShell(Shimmed("TESSERY_READ_SHIM_LOG=" + ShellQuote(folder / "reads")) + TESSERY_DUMP_TOOL +
                        " --extract /2 " + ShellQuote(folder / "out") + " " + ShellQuote(folder / "in.mp4"));
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_TRUE(Read(folder / "out") == Film().substr((size_t)kMdatAt)) << Read(folder / "out").size();
    long long nCalls = 0, nLargest = 0;
    std::ifstream(folder / "reads") >> nCalls >> nLargest;
    EXPECT_GT(nCalls, 1) << Read(folder / "reads");
    EXPECT_LE(nLargest, 1 << 20);
}

TEST(DumpExtract, ANewFileTakesTheModeTheUmaskLeavesAndAnOldOneKeepsItsOwn)
{
    struct Case {
        const char* pszUmask;
        int nOldMode;   // -1: no file there before
        int nMode;
    } cases[] = {
        {"022", -1, 0644},
        {"077", -1, 0600},
        {"027", -1, 0640},
        {"000", -1, 0666},
        {"077", 0664, 0664},
        {"000", 0600, 0600},
    };
    for (const Case& c : cases) {
        CFolder folder;
        const std::string strOut = folder / "out";
        if (c.nOldMode >= 0) {
            std::ofstream(strOut) << "old";
            ASSERT_EQ(chmod(strOut.c_str(), (mode_t)c.nOldMode), 0);
        }
        CRun run = RunShell(std::string("umask ") + c.pszUmask + "; " + TESSERY_DUMP_TOOL + " --extract /1 " +
                            ShellQuote(strOut) + " " + ShellQuote(folder / "in.mp4"));
        EXPECT_EQ(run.nStatus, 0) << run.strErr;
        struct stat st;
        ASSERT_EQ(stat(strOut.c_str(), &st), 0) << c.pszUmask;
        EXPECT_EQ(st.st_mode & 07777, (mode_t)c.nMode) << "umask " << c.pszUmask << ", old mode " << c.nOldMode;
        EXPECT_EQ(Read(strOut), Film().substr(20, 116)) << c.pszUmask;
        EXPECT_EQ(folder.List(), "in.mp4\nout\n") << c.pszUmask;
    }
}

TEST(DumpExtract, AnOutputWithTheInputsInodeNumberOnAnotherFileSystemIsWritten)
{
    // Two fresh file systems number their first files alike: the input is
    // the first of one, the old output the first of the other.
    CFolder folder;
    const std::string strScript =
        "d=" + ShellQuote(folder.m_str) + "; mkdir \"$d/a\" \"$d/b\" && "
        "mount -t tmpfs tmpfs \"$d/a\" 2>/dev/null && mount -t tmpfs tmpfs \"$d/b\" 2>/dev/null || exit 77\n"
        "cp \"$d/in.mp4\" \"$d/a/in.mp4\"; printf old > \"$d/b/out\"\n"
        "[ \"$(stat -c %i \"$d/a/in.mp4\")\" = \"$(stat -c %i \"$d/b/out\")\" ] || exit 78\n" +
        TESSERY_DUMP_TOOL + " --extract /1 \"$d/b/out\" \"$d/a/in.mp4\"; echo \"status $?\"\n"
        "od -An -c -N8 \"$d/b/out\" | tr -s ' '\n"
        // The input itself is still refused, by another name too.
        "ln \"$d/a/in.mp4\" \"$d/a/same.mp4\"\n" +
        TESSERY_DUMP_TOOL + " --extract /1 \"$d/a/same.mp4\" \"$d/a/in.mp4\"; echo \"status $?\"\n"
        "cmp -s \"$d/in.mp4\" \"$d/a/in.mp4\" && echo whole\n";
    CRun run = RunShell("unshare -m sh -c " + ShellQuote(strScript));
    if (run.nStatus == 77) GTEST_SKIP() << "no tmpfs can be mounted in a private mount namespace here";
    if (run.nStatus == 78) GTEST_SKIP() << "the two file systems numbered their first files apart";
    EXPECT_EQ(run.strOut, "status 0\n \\0 \\0 \\0 t m o o v\nstatus 1\nwhole\n") << run.strErr;
    EXPECT_NE(run.strErr.find("the output is the input file; it is not written"), std::string::npos) << run.strErr;
}
