// SPDX-License-Identifier: Apache-2.0
// tessery-dump run as a program: its outputs and exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/HugeTable.h"
#include "tests/boxmodel/DumpRun.h"
#include "tests/boxmodel/TempFile.h"

using namespace fixture;

namespace {
// The high half comes first, as in the 64-bit size that follows a box header whose size field is
// 1.
std::string U64(uint64_t n) { return U32((uint32_t)(n >> 32)) + U32((uint32_t)n); }
}  // namespace

TEST(DumpTool, TsvListsEveryNodeDepthFirst)
{
    // The literal is split before the a, because a hex escape would take that letter as one more
    // digit. The sizes are 24 for ftyp, 8 + 12 + 8 = 28 for moov and 12 for the last box, 64 in
    // all.
    CTempFile file(Box("ftyp", Zeros(16)) + Box("moov", Box("mvhd", Zeros(4)) + Box("tr\\k")) +
                   Box(std::string("\x01\xff" "a", 3) + std::string(1, '\0'), Zeros(4)));
    CRun run = RunDump("--tsv " + ShellQuote(file.m_strPath));
    EXPECT_EQ(run.nStatus, 0);
    // The columns are path, type, offset, size and number of children; the root's path is empty. A
    // backslash in a type is doubled, and the zero byte that closes the last type is not shown.
    EXPECT_EQ(run.strOut,
              "\troot\t0\t64\t3\n"
              "/0\tftyp\t0\t24\t0\n"
              "/1\tmoov\t24\t28\t2\n"
              "/1/0\tmvhd\t32\t12\t0\n"
              "/1/1\ttr\\\\k\t44\t8\t0\n"
              "/2\t\\x01\\xffa\t52\t12\t0\n");
    EXPECT_EQ(run.strErr, "");
}

TEST(DumpTool, TreeAndJson)
{
    CTempFile file(Box("moov", Box("trak")) + Box("free"));
    CRun tree = RunDump(ShellQuote(file.m_strPath));
    EXPECT_EQ(tree.nStatus, 0);
    // Each level is indented by two spaces. The closing line counts the boxes without the root,
    // here 3.
    EXPECT_EQ(tree.strOut,
              "root  offset 0  size 24\n"
              "  moov  offset 0  size 16\n"
              "    trak  offset 8  size 8\n"
              "  free  offset 16  size 8\n"
              "This File has 3 boxes\n");
    CRun json = RunDump("--json " + ShellQuote(file.m_strPath));
    EXPECT_EQ(json.nStatus, 0);
    // The format number stands on the outermost object alone. Each box carries its children as a
    // list, empty for a leaf, so nesting takes the place of paths.
    EXPECT_EQ(json.strOut,
              "{\"format\":1,\"type\":\"root\",\"offset\":0,\"size\":24,\"children\":["
              "{\"type\":\"moov\",\"offset\":0,\"size\":16,\"children\":["
              "{\"type\":\"trak\",\"offset\":8,\"size\":8,\"children\":[]}]},"
              "{\"type\":\"free\",\"offset\":16,\"size\":8,\"children\":[]}]}\n");
}

TEST(DumpTool, TheTreeShowsTypesAsTheViewerDoes)
{
    // A (c) item and a type with control bytes: the tree shows them as the
    // viewer does, TSV keeps escaping every byte outside printable ASCII.
    CTempFile file(Box("\xa9too", Zeros(4)) + Box(std::string("a\x01\\\xff", 4)));
    CRun tree = RunDump(ShellQuote(file.m_strPath));
    EXPECT_EQ(tree.nStatus, 0);
    // A high byte is shown as the Latin-1 character it stands for, in UTF-8: a9 becomes c2 a9 and
    // ff becomes c3 bf. The control byte is written as an escape, while the backslash stays
    // single, unlike in TSV below.
    EXPECT_EQ(tree.strOut,
              "root  offset 0  size 20\n"
              "  \xc2\xa9too  offset 0  size 12\n"
              "  a\\x01\\\xc3\xbf  offset 12  size 8\n"
              "This File has 2 boxes\n");
    CRun tsv = RunDump("--tsv " + ShellQuote(file.m_strPath));
    EXPECT_EQ(tsv.strOut,
              "\troot\t0\t20\t2\n"
              "/0\t\\xa9too\t0\t12\t0\n"
              "/1\ta\\x01\\\\\\xff\t12\t8\t0\n");
}

TEST(DumpTool, CaptionForms)
{
    // One case for each wording: none, the plural and the singular. In the third case the eight
    // zero bytes after the box end the list and are not counted as a box. A file without a box is
    // still no failure.
    struct Case {
        std::string strBytes;
        const char* pszLast;
    } cases[] = {
        {"", "This File has none box\n"},
        {Box("free") + Box("skip"), "This File has 2 boxes\n"},
        {Box("free") + Zeros(8), "This File has 1 box\n"},
    };
    for (const Case& c : cases) {
        CTempFile file(c.strBytes);
        CRun run = RunDump(ShellQuote(file.m_strPath));
        EXPECT_EQ(run.nStatus, 0);
        // Stops the test when the output is shorter than the caption: the unsigned subtraction
        // below would wrap round and substr would throw.
        ASSERT_GE(run.strOut.size(), std::string(c.pszLast).size());
        EXPECT_EQ(run.strOut.substr(run.strOut.size() - std::string(c.pszLast).size()), c.pszLast);
    }
}

TEST(DumpTool, AMissingFileIsNamedInOneLine)
{
    CRun missing = RunDump("/nonexistent/tessery.mp4");
    EXPECT_EQ(missing.nStatus, 1);
    EXPECT_EQ(missing.strOut, "");
    EXPECT_NE(missing.strErr.find("/nonexistent/tessery.mp4"), std::string::npos);
    EXPECT_NE(missing.strErr.find("No such file"), std::string::npos);
    // One line end means one line: the name and the reason stand together, with no usage text
    // after them.
    EXPECT_EQ(std::count(missing.strErr.begin(), missing.strErr.end(), '\n'), 1);

    // Usage mistakes: tests/boxmodel/dump_call_test.cpp.
}

TEST(DumpTool, HelpAndVersionGoToStandardOutput)
{
    // Help is given without a file, also when a mode stands before it.
    for (const char* pszArgs : {"--help", "-h", "--tsv --help"}) {
        CRun help = RunDump(pszArgs);
        EXPECT_EQ(help.nStatus, 0) << pszArgs;
        EXPECT_EQ(help.strErr, "") << pszArgs;
        // rfind with position 0 can match only at the start, so this asks that the text begins
        // with the usage line.
        EXPECT_EQ(help.strOut.rfind("usage: tessery-dump", 0), 0u) << pszArgs;
        EXPECT_NE(help.strOut.find("--version"), std::string::npos) << pszArgs;
    }
    CRun version = RunDump("--version");
    EXPECT_EQ(version.nStatus, 0);
    EXPECT_EQ(version.strErr, "");
    EXPECT_EQ(version.strOut, std::string("tessery-dump ") + TESSERY_VERSION + "\n");
}

TEST(DumpTool, DeepFileDumpsWithBoundedIndentation)
{
    // Each header claims itself and all that lies inside it: the outermost 800000 bytes, the
    // innermost 8 at offset 799992. The eight zero bytes come after the outermost box and belong
    // to none.
    const int kDepth = 100000;
    std::string bytes;
    for (int i = 0; i < kDepth; ++i) bytes += Header((uint32_t)((kDepth - i) * 8), "nest");
    CTempFile file(bytes + Zeros(8));
    CRun run = RunDump(ShellQuote(file.m_strPath));
    EXPECT_EQ(run.nStatus, 0);
    // A box this deep has its depth written as a number in place of the indentation.
    EXPECT_NE(run.strOut.find("[depth 100000] nest  offset 799992  size 8\n"), std::string::npos);
    EXPECT_NE(run.strOut.find("This File has 100000 boxes\n"), std::string::npos);
    // Two spaces a level down to depth 100000 would come to about 10 GB of blanks. The limit of
    // 200 bytes a box allows 20 MB.
    EXPECT_LT(run.strOut.size(), (size_t)kDepth * 200);
}

TEST(DumpTool, FieldsShowWhatTheParsersRead)
{
    CRun run = RunDump("--fields " + ShellQuote(std::string(TESSERY_SAMPLES_DIR) + "/h263_amr.3gp"));
    EXPECT_EQ(run.nStatus, 0);
    // The texts are looked for anywhere in the output, so the deeper lines are given without their
    // indentation.
    for (const char* pszLine : {"    mvhd  offset 32  size 108  version 0 flags 0x000000\n",
                                "samr  offset 895  size 53  data_reference_index 1 sample_rate 8000\n",
                                "This File has 40 boxes\n",
                                "visual data_reference_index 1 width 176 height 144\n"})
        EXPECT_NE(run.strOut.find(pszLine), std::string::npos) << pszLine;
    // The TSV output is not touched by the field texts.
    CRun tsv = RunDump("--tsv " + ShellQuote(std::string(TESSERY_SAMPLES_DIR) + "/h263_amr.3gp"));
    EXPECT_EQ(tsv.strOut.find("version"), std::string::npos);
}

TEST(DumpTool, StandardRulesInEveryTextMode)
{
    // A 64-bit size, a type with a zero byte, and a box past its parent.
    CTempFile file(Header(1, "free") + U64(24) + Zeros(8) + Box("moov", Box(std::string("a\0bc", 4)) +
                                                                   Header(40, "trak")));
    std::string strFile = ShellQuote(file.m_strPath);
    CRun tsv = RunDump("--iso --tsv " + strFile);
    EXPECT_EQ(tsv.nStatus, 0);
    // Under --iso a sixth column holds the damage and is empty for a sound box. The free box reads
    // its size, 24, from the eight bytes after its header. The trak at 40 claims to reach 80 while
    // moov ends at 48, which is 32 bytes past it. A zero byte inside a type is escaped.
    EXPECT_EQ(tsv.strOut,
              "\troot\t0\t48\t2\t\n"
              "/0\tfree\t0\t24\t0\t\n"
              "/1\tmoov\t24\t24\t2\t\n"
              "/1/0\ta\\x00bc\t32\t8\t0\t\n"
              "/1/1\ttrak\t40\t40\t0\truns 32 bytes past its parent\n");
    CRun tree = RunDump("--iso " + strFile);
    EXPECT_NE(tree.strOut.find("    trak  offset 40  size 40  damaged: runs 32 bytes past its parent\n"),
              std::string::npos);
    CRun json = RunDump("--iso --json " + strFile);
    EXPECT_NE(json.strOut.find("{\"type\":\"trak\",\"offset\":40,\"size\":40,\"damage\":\"runs 32 bytes past its "
                               "parent\",\"children\":[]}"),
              std::string::npos);
    // The viewer's own rules read the same file their way: size 1 is a box of one byte.
    CRun own = RunDump("--tsv " + strFile);
    // The first line ends right after the child count: without --iso there is no damage column.
    EXPECT_EQ(own.strOut.substr(0, 18), "\troot\t0\t48\t1\n/0\tfr");
}

TEST(DumpTool, JsonFollowsTheFilesSizeOnADeepFile)
{
    // The same nest of headers as in the test of the deep tree, one box in each level.
    const int kDepth = 100000;
    std::string bytes;
    for (int i = 0; i < kDepth; ++i) bytes += Header((uint32_t)((kDepth - i) * 8), "nest");
    CTempFile file(bytes + Zeros(8));
    CRun run = RunDump("--json " + ShellQuote(file.m_strPath));
    // With a path on each box, level n would carry about 2n bytes of it, some 10 GB over the whole
    // file. The limit is 6 MB.
    EXPECT_EQ(run.nStatus, 0);
    // No path per box: each level is its own few dozen bytes.
    EXPECT_LT(run.strOut.size(), (size_t)kDepth * 60);
    EXPECT_EQ(run.strOut.find("path"), std::string::npos);
}

#if TESSERY_DRAWING
TEST(DumpTool, ThePictureIsNeverWrittenOverTheInput)
{
    // A folder of its own, so that nothing else's files stand beside these.
    char szFolder[] = "/tmp/tessery-png-XXXXXX";
    ASSERT_NE(mkdtemp(szFolder), nullptr);
    const std::string strFolder = szFolder;
    // The destructor removes the film also when an ASSERT below returns from the test early.
    struct CFile {
        std::string m_strPath;
        ~CFile() { std::remove(m_strPath.c_str()); }
    } file{strFolder + "/in.mp4"};
    std::string strBefore = Box("moov", Box("trak")) + Box("free");
    std::ofstream(file.m_strPath, std::ios::binary) << strBefore;
    // A symbolic link has a file of its own that leads to the input; a hard link is the input
    // under a second name. Comparing names would miss both.
    std::string strLink = file.m_strPath + ".link", strHard = file.m_strPath + ".hard";
    ASSERT_EQ(symlink(file.m_strPath.c_str(), strLink.c_str()), 0);
    ASSERT_EQ(link(file.m_strPath.c_str(), strHard.c_str()), 0);
    for (const std::string& strOut : {file.m_strPath, strLink, strHard}) {
        CRun run = RunDump("--png " + ShellQuote(strOut) + " --size 50x40 " + ShellQuote(file.m_strPath));
        EXPECT_EQ(run.nStatus, 1) << strOut;
        EXPECT_NE(run.strErr.find("the output is the input file"), std::string::npos) << run.strErr;
        std::ifstream in(file.m_strPath, std::ios::binary);
        // Read again after each of the three names, so a refusal that came after the input was
        // opened for writing would show as changed bytes.
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), strBefore);
    }
    // Both links go before the folder is listed at the end, where the film alone is expected.
    std::remove(strLink.c_str());
    std::remove(strHard.c_str());
    // A picture that cannot be written leaves no half file; one that can replaces the old one whole.
    std::string strPng = file.m_strPath + ".png";
    // The folder in this path does not exist, so there is no place for the picture nor for a
    // temporary file.
    CRun bad = RunDump("--png /nonexistent/folder/x.png --size 50x40 " + ShellQuote(file.m_strPath));
    EXPECT_EQ(bad.nStatus, 1);
    CRun good = RunDump("--png " + ShellQuote(strPng) + " --size 50x40 " + ShellQuote(file.m_strPath));
    EXPECT_EQ(good.nStatus, 0) << good.strErr;
    std::ifstream png(strPng, std::ios::binary);
    std::string strHead(8, '\0');
    // The first eight bytes are a PNG's signature, which tells the picture from an empty or a text
    // file.
    png.read(&strHead[0], 8);
    EXPECT_EQ(strHead, "\x89PNG\r\n\x1a\n");
    std::remove(strPng.c_str());
    // Nothing is left beside them: no temporary file of a picture.
    FILE* p = popen(("ls -A " + ShellQuote(strFolder)).c_str(), "r");
    // The buffer starts as zeros and one byte less than its size is read, so the text ends in a
    // zero whatever ls prints.
    char buf[256] = {0};
    if (p) {
        (void)!fread(buf, 1, sizeof buf - 1, p);
        pclose(p);
    }
    EXPECT_EQ(std::string(buf), "in.mp4\n");
    // rmdir takes only an empty folder, so the film is removed here by hand. The destructor runs
    // after this and then finds nothing to remove.
    std::remove(file.m_strPath.c_str());
    rmdir(szFolder);
}
#endif

#if !defined(__SANITIZE_ADDRESS__)   // a memory limit leaves the sanitizer no room
TEST(DumpTool, ATableTooLargeForTheMemoryIsAFailureNamed)
{
    // A sparse file just under 2 GiB whose stco claims entries to its end:
    // 2 GB of table, which a process limited to 600 MB cannot keep.
    CHugeTableFile file;
    // Without the file the run would fail for another reason, and the check of the message would
    // mislead.
    ASSERT_TRUE(file.m_bMade);
    // ulimit -v counts units of 1024 bytes. The limit is set in the shell that starts the tool, so
    // the test's own process keeps its memory.
    CRun run = RunDump("--tsv " + ShellQuote(file.m_strPath), "ulimit -v 600000; ");
    EXPECT_EQ(run.nStatus, 1) << run.strErr;
    EXPECT_NE(run.strErr.find(file.m_strPath + ": out of memory"), std::string::npos) << run.strErr;
}
#endif

TEST(DumpTool, DetailsOfEveryBoxAndOfOneBox)
{
    std::string strSample = ShellQuote(std::string(TESSERY_SAMPLES_DIR) + "/h263_amr.3gp");
    CRun fields = RunDump("--fields " + strSample);
    EXPECT_EQ(fields.nStatus, 0);
    // The details stand one a line under their box, four spaces further in than its own line. A
    // duration is given in the file's units and in seconds: 1000 at a timescale of 1000 is 1.000
    // s.
    for (const char* pszLine : {"  ftyp  offset 0  size 24\n      size: 24\n      type: ftyp\n      major_brand: 3gp4\n",
                                "        timescale: 1000\n        duration: 1000 (1.000 s)\n",
                                "This File has 40 boxes\n"})
        EXPECT_NE(fields.strOut.find(pszLine), std::string::npos) << pszLine;
    // One box and what lies below it: the movie header alone, and the first
    // track with its full paths in TSV.
    CRun one = RunDump("--fields --path /1/0 " + strSample);
    // The chosen box becomes the top of the output: no root line comes before it and it has no
    // indentation. 42 is the length of the expected text.
    EXPECT_EQ(one.strOut.substr(0, 42), "mvhd  offset 32  size 108  version 0 flags");
    EXPECT_EQ(one.strOut.find("trak"), std::string::npos);
    CRun tsv = RunDump("--tsv --box /1/1 " + strSample);
    // --box chooses a box as --path does. The paths still count from the file's root, so a line
    // can be used as the path of a further call.
    EXPECT_EQ(tsv.strOut.substr(0, tsv.strOut.find('\n')), "/1/1\ttrak\t140\t486\t2");
    EXPECT_NE(tsv.strOut.find("\n/1/1/1/2/2/0/0\ts263\t413\t101\t1\n"), std::string::npos) << tsv.strOut;
    // The second track is a sibling of the chosen box, not below it, and so must not be listed.
    EXPECT_EQ(tsv.strOut.find("\n/1/2"), std::string::npos);
    CRun none = RunDump("--tsv --path /7 " + strSample);
    // The path is well formed but leads to no box in this file: that is a failure, exit 1, and not
    // the usage mistake, exit 2.
    EXPECT_EQ(none.nStatus, 1);
    EXPECT_NE(none.strErr.find("no box at /7"), std::string::npos);
    // JSON with details: each object's fields, with the bytes they stand in.
    CRun json = RunDump("--json --fields --path /0 " + strSample);
    EXPECT_EQ(json.nStatus, 0);
    // The offset counts from the start of the file: the brand is the four bytes right after the
    // eight of ftyp's header.
    EXPECT_NE(json.strOut.find("{\"name\":\"major_brand\",\"value\":\"3gp4\",\"offset\":8,\"size\":4}"),
              std::string::npos)
        << json.strOut;
    // The TSV columns have no place for details, so the two options together are refused as a
    // usage mistake.
    CRun usage = RunDump("--tsv --fields " + strSample);
    EXPECT_EQ(usage.nStatus, 2);
}

TEST(DumpTool, ExtractWritesOneBoxsBytesAndNeverTheInput)
{
    // moov takes 20 bytes, and its child trak begins at 8 with 12 bytes, header included. Those
    // are the bytes expected in the output.
    std::string strBytes = Box("moov", Box("trak", Zeros(4))) + Box("free", "abcd");
    CTempFile file(strBytes);
    std::string strOut = file.m_strPath + ".box";
    CRun run = RunDump("--extract /0/0 " + ShellQuote(strOut) + " " + ShellQuote(file.m_strPath));
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    std::ifstream in(strOut, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              strBytes.substr(8, 12));
    std::remove(strOut.c_str());
    // Output and input are one name here. Reading the film back below shows that it was refused
    // before a byte of it was lost.
    CRun self = RunDump("--extract /1 " + ShellQuote(file.m_strPath) + " " + ShellQuote(file.m_strPath));
    EXPECT_EQ(self.nStatus, 1);
    std::ifstream again(file.m_strPath, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), strBytes);
}

TEST(DumpTool, BoxPathsAreReadStrictly)
{
    std::string strSample = ShellQuote(std::string(TESSERY_SAMPLES_DIR) + "/h263_amr.3gp");
    // Each malformed path is a usage mistake, named; nothing is written.
    std::string strOut = "/tmp/tessery-path-" + std::to_string(getpid()) + ".bin";
    // Among them are an index without its slash, a slash at the end, a sign, a space, a leading
    // zero, a letter after the digits, and a type where an index has to stand.
    for (const char* pszPath : {"foo/", "1", "/1/", "/1/-1", "/ 1", "/+1", "/01", "/1x", "/moov"}) {
        // Listing and extraction take the same paths, so both have to refuse each of them in the
        // same words.
        for (const std::string& strArgs : {"--tsv --path " + ShellQuote(pszPath) + " " + strSample,
                                           "--extract " + ShellQuote(pszPath) + " " + strOut + " " + strSample}) {
            CRun run = RunDump(strArgs);
            EXPECT_EQ(run.nStatus, 2) << strArgs;
            EXPECT_EQ(run.strOut, "") << strArgs;
            EXPECT_EQ(run.strErr.rfind(std::string("tessery-dump: malformed box path '") + pszPath + "': ", 0), 0u)
                << run.strErr;
            // access fails where there is no file, so not even an empty output was made.
            EXPECT_NE(access(strOut.c_str(), F_OK), 0) << strArgs;
        }
    }
    // A path of types names the box its indexes name.
    CRun byType = RunDump("--tsv --path moov/trak[1]/mdia " + strSample);
    // The number in brackets counts from 0 among the boxes of that type, the plain index among all
    // children. In moov the header is child 0 and the first track child 1, so trak[1] is child 2.
    CRun byIndex = RunDump("--tsv --path /1/2/1 " + strSample);
    EXPECT_EQ(byType.nStatus, 0) << byType.strErr;
    EXPECT_EQ(byType.strOut, byIndex.strOut);
    // The output gives paths by index, also when the box was asked for by types.
    EXPECT_EQ(byType.strOut.rfind("/1/2/1\tmdia\t", 0), 0u) << byType.strOut;
    // The path is well formed and the box is missing, so the status is 1. The message repeats the
    // path as it was typed.
    CRun none = RunDump("--tsv --path moov/trak[2] " + strSample);
    EXPECT_EQ(none.nStatus, 1);
    EXPECT_NE(none.strErr.find("no box at moov/trak[2]"), std::string::npos) << none.strErr;
}

TEST(DumpTool, ChildrenLookedForOnlyInsideTheParentAreNoted)
{
    // B and its child D run past A (see scan_bound_test).
    CTempFile file(Header(32, "aaaa") + Header(28, "bbbb") + Box("cccc") + Header(12, "dddd") + Box("eeee") +
                   Box("ffff"));
    CRun run = RunDump("--tsv " + ShellQuote(file.m_strPath));
    EXPECT_EQ(run.nStatus, 0);
    // Seven lines are the root and the six boxes: the box looked at only in part is still listed,
    // and so is what follows it.
    EXPECT_EQ(std::count(run.strOut.begin(), run.strOut.end(), '\n'), 7);
    // aaaa ends at 32, while bbbb (from 8) and dddd (from 24) both claim to reach 36. The note
    // counts one box and gives the offset of dddd. It goes to standard error, so the TSV lines
    // stay as they are.
    EXPECT_EQ(run.strErr, "tessery-dump: " + file.m_strPath +
                              ": note: 1 box runs past its parent; its children were looked for only up to the "
                              "parent's end (the first box at offset 24)\n");
    // Under --iso the note is not given.
    CRun iso = RunDump("--iso --tsv " + ShellQuote(file.m_strPath));
    EXPECT_EQ(iso.strErr, "");
}

TEST(DumpTool, AnEntryBeforeItsTracksHandlerHasTheHandlersFields)
{
    // The handler says the entry is visual, but comes after it in the file:
    // the entry's details and everything after them wait for it, in order.
    std::string strEntry = Box("zzzz", Zeros(6) + U16(1) + Zeros(16) + U16(176) + U16(144) + Zeros(50));
    // minf, which holds the entry, is put before hdlr on purpose. A reader going straight through
    // meets the entry while the track's kind is still unknown.
    std::string strTrak =
        Box("trak", Box("mdia", Box("minf", Box("stbl", FullBox("stsd", 0, 0, U32(1) + strEntry))) +
                                    FullBox("hdlr", 0, 0, U32(0) + "vide" + Zeros(13))));
    CTempFile file(Box("ftyp", "isom" + U32(0)) + Box("moov", strTrak) + Box("free"));
    for (const char* pszMode : {"--fields", "--iso --fields", "--json --fields"}) {
        CRun run = RunDump(std::string(pszMode) + " " + ShellQuote(file.m_strPath));
        EXPECT_EQ(run.nStatus, 0) << pszMode;
        // The same field is looked for in the form its mode gives it: an object in JSON, a line of
        // its own in the text modes.
        size_t nWidth = run.strOut.find(std::string(pszMode).find("json") != std::string::npos
                                            ? "{\"name\":\"width\",\"value\":\"176\""
                                            : "width: 176\n");
        size_t nEntry = run.strOut.find("zzzz");
        size_t nHandler = run.strOut.find("vide");
        EXPECT_NE(nWidth, std::string::npos) << pszMode << "\n" << run.strOut;
        // Width after the entry and before the handler means that the details stand in their own
        // place, not added at the end once the handler was known.
        EXPECT_LT(nEntry, nWidth) << pszMode;
        EXPECT_LT(nWidth, nHandler) << pszMode;
        // The last box of the file comes after the track, so output that was held back has to be
        // let go in full.
        EXPECT_NE(run.strOut.find("free"), std::string::npos) << pszMode;
    }
}

TEST(DumpTool, ExtractOfABoxCutShortIsAnErrorUnlessPartialBytesAreAskedFor)
{
    // The moov claims 100 bytes; the file ends 60 bytes into it.
    std::string strBytes = Box("ftyp", "isom") + Box("free", Zeros(40)) + Header(100, "moov") + Box("mvhd", Zeros(44));
    // ftyp takes 12 bytes and free 48, so moov begins at 60. Its header and the 52 bytes of mvhd
    // make the 60 bytes there are of the 100 claimed.
    CTempFile file(strBytes);
    std::string strOut = file.m_strPath + ".box";
    for (const char* pszRules : {"", "--iso "}) {
        // The round before leaves its partial file here. It has to go first, or the check that no
        // file was written would find it.
        std::remove(strOut.c_str());
        CRun run = RunDump(std::string(pszRules) + "--extract /2 " + ShellQuote(strOut) + " " +
                           ShellQuote(file.m_strPath));
        EXPECT_EQ(run.nStatus, 1) << pszRules;
        EXPECT_NE(run.strErr.find("the box /2 is cut short: the file holds 60 of its 100 bytes"), std::string::npos)
            << run.strErr;
        // Without --partial nothing may be left at the name, not even the bytes that could be
        // read.
        EXPECT_FALSE(std::ifstream(strOut).good()) << pszRules;
        CRun partial = RunDump(std::string(pszRules) + "--extract /2 " + ShellQuote(strOut) + " --partial " +
                               ShellQuote(file.m_strPath));
        EXPECT_EQ(partial.nStatus, 0) << partial.strErr;
        // The run succeeds, but the warning is still given, so a short output does not pass for a
        // whole box.
        EXPECT_NE(partial.strErr.find("is cut short"), std::string::npos) << partial.strErr;
        std::ifstream in(strOut, std::ios::binary);
        // The partial output runs from moov's first byte at 60 to the end of the file.
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                  strBytes.substr(60));
    }
    std::remove(strOut.c_str());
    // A whole box is written as before, with or without the option.
    CRun whole = RunDump("--iso --extract /2/0 " + ShellQuote(strOut) + " --partial " + ShellQuote(file.m_strPath));
    // mvhd lies whole inside the cut moov. What counts is whether the chosen box itself is
    // complete, not its parent, so there is no warning.
    EXPECT_EQ(whole.nStatus, 0);
    EXPECT_EQ(whole.strErr, "");
    std::remove(strOut.c_str());
    // --partial says how to extract; without --extract it is a usage mistake.
    EXPECT_EQ(RunDump("--partial --tsv " + ShellQuote(file.m_strPath)).nStatus, 2);
}

TEST(DumpTool, AFilmCutInsideItsMovieListsItsHeaderAndWholeTracksInEveryMode)
{
    // A track takes 140 bytes: 8 for its header, 92 for tkhd and 40 for mdia, which holds the 32
    // of mdhd.
    std::string strTrack = Box("trak", Box("tkhd", Zeros(84)) + Box("mdia", Box("mdhd", Zeros(24))));
    std::string strFilm = Box("ftyp", "isom" + U32(0) + "isom") +
                          Box("moov", Box("mvhd", Zeros(100)) + strTrack + strTrack);
    // The film is 20 + 396 = 416 bytes and is cut to 396. The cut falls inside the last mdhd: its
    // header and 4 of its 24 bytes remain.
    CTempFile file(strFilm.substr(0, strFilm.size() - 20));
    std::string strFile = ShellQuote(file.m_strPath);
    CRun tsv = RunDump("--iso --tsv " + strFile);
    EXPECT_EQ(tsv.nStatus, 0);
    // Each box still open at the cut claims to end at 416 and is marked with the same 20 bytes.
    // The second trak fits the size moov claims, so the end it is measured against is the file's,
    // 396. Its tkhd ends at 376, before the cut, and has no damage.
    EXPECT_EQ(tsv.strOut,
              "\troot\t0\t396\t2\t\n"
              "/0\tftyp\t0\t20\t0\t\n"
              "/1\tmoov\t20\t396\t3\truns 20 bytes past its parent\n"
              "/1/0\tmvhd\t28\t108\t0\t\n"
              "/1/1\ttrak\t136\t140\t2\t\n"
              "/1/1/0\ttkhd\t144\t92\t0\t\n"
              "/1/1/1\tmdia\t236\t40\t1\t\n"
              "/1/1/1/0\tmdhd\t244\t32\t0\t\n"
              "/1/2\ttrak\t276\t140\t2\truns 20 bytes past its parent\n"
              "/1/2/0\ttkhd\t284\t92\t0\t\n"
              "/1/2/1\tmdia\t376\t40\t1\truns 20 bytes past its parent\n"
              "/1/2/1/0\tmdhd\t384\t32\t0\truns 20 bytes past its parent\n");
    CRun tree = RunDump("--iso " + strFile);
    EXPECT_NE(tree.strOut.find("    trak  offset 276  size 140  damaged: runs 20 bytes past its parent\n"
                               "      tkhd  offset 284  size 92\n"),
              std::string::npos)
        << tree.strOut;
    CRun json = RunDump("--iso --json " + strFile);
    // The two objects follow each other directly: the movie header is listed as a sound box
    // although its parent is cut.
    EXPECT_NE(json.strOut.find("{\"type\":\"mvhd\",\"offset\":28,\"size\":108,\"children\":[]},{\"type\":\"trak\""),
              std::string::npos);
    CRun map = RunDump("--iso --map 800x600 " + strFile);
    EXPECT_EQ(map.nStatus, 0) << map.strErr;
    // One box of each kind: the movie header, the whole track and the sound child of the cut one.
    // The tab after the text keeps a longer type from matching.
    for (const char* pszPath : {"/1/0\tmvhd", "/1/1\ttrak", "/1/2/0\ttkhd"})
        EXPECT_NE(map.strOut.find(std::string(pszPath) + "\t"), std::string::npos) << pszPath << map.strOut;
}
