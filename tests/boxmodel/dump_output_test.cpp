// SPDX-License-Identifier: Apache-2.0
// What the dump tool writes to: never destroyed, whatever stands at the name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "boxmodel/Box.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/FileByteSource.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/DumpRun.h"
#include "tools/dump/Extract.h"
#include "tools/dump/SafeOutput.h"

using namespace fixture;

namespace {

// A folder of its own, with the input film in it, removed with all it holds.
struct CFolder {
    // mkdtemp writes the finished name into its argument, so the template is a local array and not
    // a string literal. The film is put in last, since Put builds its path from m_str.
    CFolder()
    {
        char sz[] = "/tmp/tessery-output-XXXXXX";
        m_str = mkdtemp(sz) ? sz : "";
        Put("in.mp4", Film());
    }
    // The folder goes when the test's scope ends, also when an ASSERT or a skip returns early.
    // Links in it are removed as links, not followed.
    ~CFolder() { (void)!std::system(("rm -rf " + ShellQuote(m_str)).c_str()); }
    std::string operator/(const std::string& strName) const { return m_str + "/" + strName; }
    void Put(const std::string& strName, const std::string& strBytes) const
    {
        std::ofstream(*this / strName, std::ios::binary) << strBytes;
    }
    // The names in it, one a line, sorted.
    std::string List() const { return RunShell("ls -A " + ShellQuote(m_str)).strOut; }
    // Two boxes at the top: moov (20 bytes) is /0 with the 12-byte trak as /0/0, and free is /1
    // with 70008 bytes. The free box is larger than a Linux pipe's usual 64 KiB, so writing it to
    // a pipe needs a reader at work.
    static std::string Film() { return Box("moov", Box("trak", "abcd")) + Box("free", std::string(70000, 'x')); }

    std::string m_str;
};

// A file that cannot be opened reads as an empty string, so comparing with expected bytes also
// proves that the file is there.
std::string Read(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

// A script run as root in a private mount namespace; false (the test
// skipped) where mounts cannot be made.
bool RunUnshared(const std::string& strScript, CRun* pRun)
{
    *pRun = RunShell("unshare -m sh -c " + ShellQuote(strScript));
    // The scripts exit 77 themselves when their mounts fail. The other statuses count as a run
    // whose output the test then judges.
    return pRun->nStatus != 77;
}

}  // namespace

// The tool needs room for the new bytes while the old file still stands. A tool that truncated the
// old file before it wrote would lose both here.
TEST(DumpOutput, AFullDiskFailsAndLeavesTheOldFileWhole)
{
    CFolder folder;
    std::string strTool = TESSERY_DUMP_TOOL, strIn = ShellQuote(folder / "in.mp4");
    // $d stays unexpanded in these strings; the script's own shell sets it to the small disk. The
    // input lies outside that disk, so reading it does not depend on the room there.
    std::vector<std::string> arrRuns = {"--extract /1 \"$d/out\" " + strIn};
#if TESSERY_DRAWING
    arrRuns.push_back("--png \"$d/out\" --size 400x300 " + strIn);
#endif
    // The mount ends with its namespace, which leaves an empty folder here. It is removed after
    // each round, because the next round's mkdir would otherwise fail and its script would exit
    // 77, a skip.
    for (const std::string& strArgs : arrRuns) {
        CRun run;
        // A small file system, filled to the last block, with the old file in it.
        std::string strScript = "d=" + ShellQuote(folder / "disk") + "; mkdir \"$d\" && "
                                "mount -t tmpfs -o size=256k tmpfs \"$d\" 2>/dev/null || exit 77\n"
                                "printf 'the old file' > \"$d/out\"\n"
                                "cat /dev/zero > \"$d/fill\" 2>/dev/null\n" +
                                strTool + " " + strArgs + "; echo \"status $?\"\n"
                                "cat \"$d/out\"; echo; ls -A \"$d\"\n";
        if (!RunUnshared(strScript, &run)) GTEST_SKIP() << "no tmpfs can be mounted in a private mount namespace here";
        // After the status come the old file's bytes, a line end from echo, and the disk's names.
        // Just fill and out are expected, so a temporary file left on the disk fails this too.
        EXPECT_EQ(run.strOut, "status 1\nthe old file\nfill\nout\n") << strArgs << "\n" << run.strErr;
        EXPECT_NE(run.strErr.find("/disk/out: No space left on device\n"), std::string::npos) << run.strErr;
        (void)!std::system(("rmdir " + ShellQuote(folder / "disk")).c_str());
    }
}

TEST(DumpOutput, ALinkIsFollowedAndItsTargetWrittenWhole)
{
    CFolder folder;
    folder.Put("target.bin", "the old target");
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so a mode taken
    // from the umask shows.
    ASSERT_EQ(chmod((folder / "target.bin").c_str(), 0640), 0);
    // Both targets are relative, so they are resolved from the folder the link stands in, not from
    // the directory the tool runs in. The second has no file behind it yet; the run has to create
    // new.bin.
    ASSERT_EQ(symlink("target.bin", (folder / "link").c_str()), 0);
    ASSERT_EQ(symlink("new.bin", (folder / "dangling").c_str()), 0);
    std::string strIn = " " + ShellQuote(folder / "in.mp4");
    const std::string strBox = Box("trak", "abcd");
    for (const char* pszLink : {"link", "dangling"}) {
        CRun run = RunDump("--extract /0/0 " + ShellQuote(folder / pszLink) + strIn);
        EXPECT_EQ(run.nStatus, 0) << run.strErr;
        char szTarget[64] = {0};
        // readlink fails with -1 on anything but a symbolic link, so a link replaced by a plain
        // file is caught here.
        EXPECT_GT(readlink((folder / pszLink).c_str(), szTarget, sizeof szTarget - 1), 0) << pszLink;
    }
    // The old target holds 14 bytes and the box 12. Writing over it without shortening it would
    // leave two old bytes at the end.
    EXPECT_EQ(Read(folder / "target.bin"), strBox);
    EXPECT_EQ(Read(folder / "new.bin"), strBox);
    struct stat st;
    ASSERT_EQ(stat((folder / "target.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);   // the old file's mode
    // umask can be read only by setting it, so the old value is put back at once. The tool
    // inherits the same mask: with 022 the new file gets 0666 & ~022 = 0644.
    mode_t nMask = umask(0);
    umask(nMask);
    ASSERT_EQ(stat((folder / "new.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u & ~nMask);   // a new file's
    EXPECT_EQ(folder.List(), "dangling\nin.mp4\nlink\nnew.bin\ntarget.bin\n");
    // A link to the input is the input.
    ASSERT_EQ(symlink("in.mp4", (folder / "to-input").c_str()), 0);
    CRun self = RunDump("--extract /0/0 " + ShellQuote(folder / "to-input") + strIn);
    EXPECT_EQ(self.nStatus, 1);
    EXPECT_NE(self.strErr.find("the output is the input file"), std::string::npos) << self.strErr;
    EXPECT_EQ(Read(folder / "in.mp4"), CFolder::Film());
}

TEST(DumpOutput, APipeIsWrittenStraightThrough)
{
    CFolder folder;
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::string strFifo = ShellQuote(folder / "fifo"), strIn = " " + ShellQuote(folder / "in.mp4");
    std::vector<std::pair<std::string, std::string>> arrRuns = {{"--extract /1 " + strFifo + strIn, ""}};
#if TESSERY_DRAWING
    arrRuns.push_back({"--png " + strFifo + " --size 50x40" + strIn, kPngSignature});
#endif
    // The reader runs in the background because opening a pipe for writing waits for a reader. The
    // tool's status is kept in s, since the wait that lets cat finish the copy overwrites $?.
    for (const auto& run : arrRuns) {
        // The reader gives up after a while, should the pipe have become a file.
        CRun r = RunShell("timeout 20 cat " + strFifo + " > " + ShellQuote(folder / "got") + " & " + TESSERY_DUMP_TOOL + " " +
                          run.first + "; s=$?; wait; exit $s");
        EXPECT_EQ(r.nStatus, 0) << run.first << r.strErr;
        std::string strGot = Read(folder / "got");
        // An empty second string marks the extraction, whose bytes are compared whole; a picture
        // is checked by its signature. EXPECT_TRUE keeps a failure from printing 70000 bytes.
        if (run.second.empty()) EXPECT_TRUE(strGot == Box("free", std::string(70000, 'x'))) << strGot.size();
        else EXPECT_EQ(strGot.substr(0, 8), run.second);
        struct stat st;
        // lstat looks at the name itself, so the pipe must still stand there and not a link or a
        // file put in its place.
        ASSERT_EQ(lstat((folder / "fifo").c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
    EXPECT_EQ(folder.List(), "fifo\ngot\nin.mp4\n");
}

TEST(DumpOutput, StandardOutputByDashAndByName)
{
    CFolder folder;
    std::string strIn = " " + ShellQuote(folder / "in.mp4");
    // Run in the folder: no file named "-" may appear there.
    CRun dash = RunShell("cd " + ShellQuote(folder.m_str) + " && " + TESSERY_DUMP_TOOL + " --extract /0/0 -" + strIn);
    EXPECT_EQ(dash.nStatus, 0) << dash.strErr;
    // The comparison is exact: a message of the tool mixed into standard output would spoil the
    // box's bytes.
    EXPECT_EQ(dash.strOut, Box("trak", "abcd"));
#if TESSERY_DRAWING
    CRun png = RunShell("cd " + ShellQuote(folder.m_str) + " && " + TESSERY_DUMP_TOOL + " --png - --size 50x40" + strIn);
    EXPECT_EQ(png.nStatus, 0) << png.strErr;
    EXPECT_EQ(png.strOut.substr(0, 8), kPngSignature);
    // IEND is the type of a PNG's last chunk, so the picture came through to its end.
    EXPECT_NE(png.strOut.find("IEND"), std::string::npos);
#endif
    EXPECT_EQ(folder.List(), "in.mp4\n");
    // Standard output appended to the input is the input.
    CRun self = RunShell(std::string(TESSERY_DUMP_TOOL) + " --extract /0/0 -" + strIn + " >>" + strIn);
    // The shell opens the input with >>, which leaves its bytes alone; a plain > would have
    // emptied it before the tool started.
    EXPECT_EQ(self.nStatus, 1);
    EXPECT_EQ(Read(folder / "in.mp4"), CFolder::Film());
}

TEST(DumpOutput, DevicesAndTheirLinksStayWhatTheyAre)
{
    // /dev/null and /dev/stdout of a private /dev: a fault here must not
    // turn the system's own into files.
    CFolder folder;
    std::string strIn = " " + ShellQuote(folder / "in.mp4");
    std::string strTool = TESSERY_DUMP_TOOL;
    CRun run;
    // Character device 1, 3 is Linux's null device. /proc/self/fd/1 leads each process to its own
    // standard output, which is the file got in the second run.
    std::string strScript = "mount -t tmpfs tmpfs /dev 2>/dev/null && mknod /dev/null c 1 3 && "
                            "ln -s /proc/self/fd/1 /dev/stdout || exit 77\n" +
                            strTool + " --extract /1 /dev/null" + strIn + "; echo \"null $?\"\n" + strTool +
                            " --extract /0/0 /dev/stdout" + strIn + " > " + ShellQuote(folder / "got") +
                            "; echo \"stdout $?\"\n"
                            "test -c /dev/null && echo 'a device'; test -L /dev/stdout && echo 'a link'; ls -A /dev\n";
    if (!RunUnshared(strScript, &run)) GTEST_SKIP() << "no private /dev can be mounted here";
    // The last two names are the whole of /dev: no temporary file was left beside the devices.
    EXPECT_EQ(run.strOut, "null 0\nstdout 0\na device\na link\nnull\nstdout\n") << run.strErr;
    EXPECT_EQ(Read(folder / "got"), Box("trak", "abcd"));
}

#if TESSERY_DRAWING && !defined(__SANITIZE_ADDRESS__)   // a memory limit leaves the sanitizer no room
TEST(DumpOutput, AnImageTooLargeForTheMemoryIsSaidSo)
{
    // 16384x16384 is 268435456 pixels. ulimit -v counts units of 1024 bytes, so the tool has about
    // 717 MB, less than three bytes for each pixel.
    CFolder folder;
    CRun run = RunDump("--png " + ShellQuote(folder / "out.png") + " --size 16384x16384 " +
                           ShellQuote(folder / "in.mp4"),
                       "ulimit -v 700000; ");
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_NE(run.strErr.find("out.png: cannot make an image of 16384x16384: out of memory\n"), std::string::npos)
        << run.strErr;
    EXPECT_EQ(folder.List(), "in.mp4\n");
}
#endif

namespace {
// The hook is handed just the temporary name, so the link's target reaches it through this global,
// which must be set before the output is begun.
std::string g_strVictim;
// Another user's move: our temporary name becomes a link to their choice.
void PlantLink(const std::string& strTemp)
{
    // symlink fails on a name that exists, so our file has to leave it first.
    unlink(strTemp.c_str());
    (void)!symlink(g_strVictim.c_str(), strTemp.c_str());
}
}  // namespace

TEST(SafeOutput, ALinkPlantedOnTheTemporaryNameIsNeitherFollowedNorRenamed)
{
    CFolder folder;
    folder.Put("victim", "someone's file");
    folder.Put("out", "the old output");
    g_strVictim = folder / "victim";
    CSafeOutput::SetTempMadeHook(PlantLink);
    std::string strError;
    bool bCommitted = false;
    {
        // The inner block ends the output's life before the checks below, so they also see what
        // its destructor leaves behind.
        CSafeOutput output;
        bool bBegun = output.Begin(folder / "out", -1, &strError);
        // The hook is set on the class, not on one output. It is cleared before the ASSERT, which
        // may return from the test, so that it cannot act on a later one.
        CSafeOutput::SetTempMadeHook(nullptr);
        ASSERT_TRUE(bBegun) << strError;
        EXPECT_TRUE(output.Write("new bytes", 9, &strError)) << strError;
        bCommitted = output.Commit(&strError);
    }
    // The write still succeeds after the swap; it is Commit that reports it.
    EXPECT_FALSE(bCommitted);
    EXPECT_NE(strError.find("was replaced while it was written; nothing is written"), std::string::npos) << strError;
    EXPECT_EQ(Read(folder / "victim"), "someone's file");
    EXPECT_EQ(Read(folder / "out"), "the old output");
    // What was planted is theirs and stays; no file of ours is left.
    CRun files = RunShell("cd " + ShellQuote(folder.m_str) + " && find . -type f | sort");
    // find -type f leaves symbolic links out, so the planted link is not in this list.
    EXPECT_EQ(files.strOut, "./in.mp4\n./out\n./victim\n");
}

TEST(Extract, AFileThatShrinksIsItsOwnFailure)
{
    CFolder folder;
    const std::string strIn = folder / "big.mp4";
    folder.Put("big.mp4", Box("mdat", std::string(2 << 20, 'm')) + Box("free"));
    CFileByteSource source;
    ASSERT_TRUE(source.Open(strIn));
    // The scan comes before the truncation, so the box keeps the place and size it had in the
    // whole file. The boxes belong to scan.pTree, which has to outlive their use below.
    SCAN_RESULT scan = ScanFile(source, EScanRules::Own);
    const CBox* pRoot = scan.pTree->GetRoot();
    ASSERT_NE(pRoot->GetFirstChild(), nullptr);
    ASSERT_EQ(truncate(strIn.c_str(), 1000), 0);
    DUMP_FAILURE failure;
    EXPECT_FALSE(ExtractBox(pRoot->GetFirstChild(), source, strIn, folder / "out.bin", &failure));
    EXPECT_EQ(failure.strFile, strIn);
    // The old length is the whole file's: 8 + 2097152 for mdat and 8 for free make 2097168. The
    // failure names the input, although it is the output that is not written.
    EXPECT_EQ(failure.strWhy, "the file shrank while it was read (its length went from 2097168 to 1000 bytes); "
                              "nothing is written");
    EXPECT_EQ(folder.List(), "big.mp4\nin.mp4\n");
}
