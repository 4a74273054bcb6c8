// SPDX-License-Identifier: Apache-2.0
// tessery-dump for scripts: its options, several files and folders in one
// call, standard input, JSON lines, files scanned at once, exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/DumpRun.h"
#include "tests/boxmodel/TempFile.h"

using namespace fixture;

namespace {

// Runs tessery-dump the way a script would and compares its exit status, standard output and
// standard error with the text expected. The input is a sample film or the tiny film kSound,
// written to a temporary file or a CTempFolder that goes away when the test ends. The statuses run
// through all of it: 0 for done, 1 for something that could not be read or found, 2 for a mistake
// in the call, 3 for damage under --strict or a difference under --diff. Several tests take one
// run as the reference and want the same output from other spellings, from standard input or with
// more jobs.
std::string Sample(const char* pszName)
{
    return std::string(TESSERY_SAMPLES_DIR) + "/" + pszName;
}

// A folder of its own under /tmp, removed with all it holds.
class CTempFolder {
public:
    CTempFolder()
    {
        // mkdtemp writes the real name over the six X's, so this has to be an array that can be
        // written to and not a pointer to a literal.
        char name[] = "/tmp/tessery-call-XXXXXX";
        m_strPath = mkdtemp(name) ? name : "";
    }
    // Runs on each way out of a test, a failed ASSERT_ included, since that is a plain return.
    ~CTempFolder() { RunShell("rm -rf " + ShellQuote(m_strPath)); }
    // A copy would remove the folder at its own end, while the first object still uses it.
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // Returns the full path, ready for ShellQuote. The name may lead into a folder below, as in
    // links/plain.mp4, but that folder must exist already, because ofstream makes none.
    std::string Add(const std::string& strName, const std::string& strBytes) const
    {
        std::string strPath = m_strPath + "/" + strName;
        // The stream is a temporary: it is closed at the end of this statement, so the bytes are
        // in the file before the tool is started on it.
        std::ofstream(strPath, std::ios::binary) << strBytes;
        return strPath;
    }
    std::string m_strPath;
};

// 48 bytes in all, and the expected lines below count on each offset: ftyp at 0 with 16 bytes,
// moov at 16 with 20, its mvhd at 24 with 12, mdat at 36 with 12. A change here changes the TSV
// lines and the bytes --extract must give.
const std::string kSound = Box("ftyp", "isom" + U32(0)) + Box("moov", Box("mvhd", Zeros(4))) + Box("mdat", "abcd");

}  // namespace

TEST(DumpCall, MistakesAreOneLineWithAHint)
{
    // A file that can be read, so the complaint has to be about the options and not about the
    // input.
    CTempFile file(kSound);
    std::string f = ShellQuote(file.m_strPath);
    const struct {
        std::string strArgs;
        const char* pszWhat;
    } cases[] = {
        {"", "no file named"},
        {"--tsv", "no file named"},
        {"--bogus " + f, "unknown option '--bogus'"},
        {"-x " + f, "unknown option '-x'"},
        {"--tsv --json " + f, "--tsv and --json cannot go together"},
        {"--json " + f + " --jsonl", "--json and --jsonl cannot go together"},
        {"--map 10x10 --tsv " + f, "--map and --tsv cannot go together"},
        {"--tsv=yes " + f, "'--tsv' takes no value"},
        {"--pa /1 " + f, "ambiguous option '--pa' (--path, --partial)"},
        {f + " --path", "a value must follow '--path'"},
        {f + " -j", "a value must follow '-j'"},
        {"-j 0 " + f, "-j takes a number of files from 1 to 1024, not '0'"},
        {"--jobs=many " + f, "-j takes a number of files from 1 to 1024, not 'many'"},
        {"--map=0x10 " + f, "not a size from 1x1 to 16384x16384: '0x10'"},
        {"--png out.png " + f, "--png needs --size WIDTHxHEIGHT"},
        {"--size 10x10 " + f, "--size goes with --png"},
        {"--json " + f + " " + f, "--json writes one file; --jsonl writes a line for each of several"},
        {"--extract /0 out.bin " + f + " " + f, "--extract takes one file"},
        {"--tsv --fields " + f, "--fields goes with the tree, --json or --jsonl"},
        {"--check " + f, "--check is reserved for checks of the file against the standards, not there yet"},
        {"- -", "standard input ('-') can be read once"},
        {"--diff " + f, "--diff compares two files: name them, FILE and FILE2"},
        {"--diff " + f + " " + f + " " + f, "--diff compares two files: name them, FILE and FILE2"},
        {"-r --diff " + f + " " + f, "--diff compares two files: name them, FILE and FILE2"},
        {"--diff --tsv " + f + " " + f, "--diff and --tsv cannot go together"},
        {"--diff --path=/1 " + f + " " + f, "--diff compares whole files, with no other mode"},
        {"--diff --strict " + f + " " + f, "--diff compares whole files, with no other mode"},
        {"--diff -j 2 " + f + " " + f, "--diff compares whole files, with no other mode"},
        {"--bytes --tsv " + f, "--bytes goes with --map or --png"},
        {"--path=1 " + f, "malformed box path '1': '1' reads as an index: a path of indexes starts with '/' (as "
                          "/1/0); a type of digits is written \\x31 and so on"},
    };
    for (const auto& c : cases) {
        CRun run = RunDump(c.strArgs);
        EXPECT_EQ(run.nStatus, 2) << c.strArgs;
        // Nothing may reach standard output, so a script that pipes it on does not take half a
        // result for a whole one.
        EXPECT_EQ(run.strOut, "") << c.strArgs;
        // Compared whole, so a second line or a missing hint fails. The rows hold only the middle
        // of the message.
        EXPECT_EQ(run.strErr, "tessery-dump: " + std::string(c.pszWhat) + "; try 'tessery-dump --help'\n")
            << c.strArgs;
    }
}

TEST(DumpCall, OptionsTakeValuesEitherWayAndStandAnywhere)
{
    CTempFolder folder;
    std::string strFile = folder.Add("film.mp4", kSound);
    std::string f = ShellQuote(strFile);
    // The reference for the spellings below. It is asserted, because comparing them with a failed
    // run would prove nothing.
    CRun want = RunDump("--tsv --path /1 " + f);
    ASSERT_EQ(want.nStatus, 0);
    // The columns are path, type, offset, size and number of children. /1 is the second box at the
    // top level, the moov, and its children come with it.
    ASSERT_EQ(want.strOut, "/1\tmoov\t16\t20\t1\n/1/0\tmvhd\t24\t12\t0\n");
    // Covers a value after '=', options after the file, a file after "--", the box named by type,
    // and shortened options. --pat fits --path alone, whereas --pa would fit --partial too.
    for (const std::string& strArgs : {"--tsv --path=/1 " + f, f + " --tsv --path /1", "--path /1 " + f + " --tsv",
                                       "--tsv --box=moov -- " + f, "--ts --pat /1 " + f})
        EXPECT_EQ(RunDump(strArgs).strOut, want.strOut) << strArgs;
    // After "--" a name that begins with a dash is a file.
    std::string strDashed = folder.Add("-film.mp4", kSound);
    // Run from inside the folder so that the argument itself begins with a dash; the full path
    // would begin with a slash and show nothing.
    CRun dashed = RunShell("cd " + ShellQuote(folder.m_strPath) + " && " + TESSERY_DUMP_TOOL + " --tsv --path /1 -- -film.mp4");
    EXPECT_EQ(dashed.nStatus, 0) << dashed.strErr;
    EXPECT_EQ(dashed.strOut, want.strOut);
    // --extract takes its box and its output either way too.
    std::string strOut = folder.m_strPath + "/box.bin";
    // The box is joined with '=' and the output file is the word after it, so this one option
    // takes its two values in two ways at once.
    CRun extract = RunDump("--extract=/1/0 " + ShellQuote(strOut) + " " + f);
    EXPECT_EQ(extract.nStatus, 0) << extract.strErr;
    std::ifstream in(strOut, std::ios::binary);
    // /1/0 is the mvhd: 12 bytes from offset 24, its 8-byte header included.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              kSound.substr(24, 12));
}

TEST(DumpCall, ExitStatuses)
{
    CTempFolder folder;
    std::string strSound = ShellQuote(folder.Add("sound.mp4", kSound));
    // Its mdat claims 20 bytes where 12 are: a file cut short.
    std::string strCut = ShellQuote(folder.Add("cut.mp4", Box("ftyp", "isom" + U32(0)) + Header(20, "mdat") + "abcd"));
    // Under the own rules a box as long as its parent is none.
    std::string strWhole = ShellQuote(folder.Add("whole.mp4", Box("mdat", "abcd")));
    // 32 bytes with the newline. Read as a box size, the letters 'root' would be 1919905652, far
    // more than the file has.
    std::string strText = ShellQuote(folder.Add("notes.txt", "root:x:0:0:root:/root:/bin/bash\n"));
    std::string strEmpty = ShellQuote(folder.Add("empty.mp4", ""));
    // Never created, so opening it fails with the system's own message.
    std::string strMissing = ShellQuote(folder.m_strPath + "/missing.mp4");
    // In the cut file the mdat starts at 16 and claims 20 bytes, up to 36, but the file ends at
    // 28: 8 bytes past the end. Without --strict this leaves status 0, as the damage counts only
    // when asked for. The --diff rows use 3 for a difference, so two equal cut files give 0.
    const struct {
        std::string strArgs;
        int nStatus;
        const char* pszErr;   // a part of standard error, or "" for none at all
    } cases[] = {
        {strSound, 0, ""},
        {"--strict " + strSound, 0, ""},
        {"--strict --iso --jsonl " + strSound, 0, ""},
        {strCut, 0, ""},
        {"--iso " + strCut, 0, ""},
        {"--strict " + strCut, 3, "cut.mp4: damaged: its last box runs 8 bytes past the end of the file\n"},
        {"--strict --iso --tsv " + strCut, 3, "cut.mp4: damaged: a box of type 'mdat' at offset 16: runs 8 bytes"},
        {"--strict " + strWhole, 3, "whole.mp4: damaged: no box found in its 12 bytes\n"},
        {"--strict --iso " + strWhole, 0, ""},
        {"--strict " + strText, 3, "notes.txt: damaged: no box found in its 32 bytes\n"},
        {"--strict --iso " + strEmpty, 3, "empty.mp4: damaged: the file is empty\n"},
        {strMissing, 1, "missing.mp4: No such file or directory\n"},
        {strSound + " " + strMissing, 1, "missing.mp4: No such file or directory\n"},
        {"--strict " + strCut + " " + strMissing, 1, "missing.mp4"},   // not read outweighs damaged
        {"--strict " + strMissing + " " + strCut, 1, "cut.mp4: damaged"},
        {"--path /7 " + strSound, 1, "sound.mp4: no box at /7\n"},
        {"--jsonl " + ShellQuote(folder.m_strPath), 1, ": a folder (-r scans the files in it)\n"},
        {"--tsv --json " + strSound, 2, "cannot go together"},
        // --diff: 3 when the files differ, whatever their damage.
        {"--diff " + strSound + " " + strSound, 0, ""},
        {strCut + " --diff " + strCut, 0, ""},
        {"--diff " + strSound + " " + strCut, 3, ""},
        {"--iso --diff " + strSound + " " + strCut, 3, ""},
        {"--diff " + strSound + " " + strMissing, 1, "missing.mp4: No such file or directory\n"},
        {"--diff " + strMissing + " " + strSound, 1, "missing.mp4: No such file or directory\n"},
        {"--diff " + strSound + " " + ShellQuote(folder.m_strPath), 1, ": a folder (-r scans the files in it)\n"},
    };
    for (const auto& c : cases) {
        CRun run = RunDump(c.strArgs);
        EXPECT_EQ(run.nStatus, c.nStatus) << c.strArgs << "\n" << run.strErr;
        // A part of the message is enough, since the full text holds the temporary folder's name,
        // which changes from run to run. An empty expectation asks for no message at all.
        if (*c.pszErr)
            EXPECT_NE(run.strErr.find(c.pszErr), std::string::npos) << c.strArgs << "\n" << run.strErr;
        else
            EXPECT_EQ(run.strErr, "") << c.strArgs;
    }
}

TEST(DumpCall, AFileTooLongForTheOwnRulesPointsToIso)
{
    CTempFolder folder;
    // A size field of 1 means that the real size follows the type in 64 bits, here 0x80000000, or
    // 2147483648. With the ftyp's 16 bytes before it, the mdat ends at 2147483664.
    std::string strPath = folder.Add("big.mp4", Box("ftyp", "isom" + U32(0)) + U32(1) + "mdat" + U32(0) + U32(0x80000000u));
    // Extends the file with a hole, so no 2 GiB are written. The length must be exactly where the
    // mdat ends, or the box would not fit the file.
    ASSERT_EQ(truncate(strPath.c_str(), (off_t)0x80000010), 0);   // sparse: 2 GiB and 16 bytes
    CRun own = RunDump("--tsv " + ShellQuote(strPath));
    // The file is refused before any line is written; at 2147483664 bytes it is 17 over the limit.
    EXPECT_EQ(own.nStatus, 1);
    EXPECT_EQ(own.strOut, "");
    EXPECT_EQ(own.strErr, "tessery-dump: " + strPath +
                              ": file too large for the viewer's own rules (the limit is 2147483647 bytes, 2 GiB "
                              "less one byte); --iso reads files of any size\n");
    CRun iso = RunDump("--iso --tsv " + ShellQuote(strPath));
    EXPECT_EQ(iso.nStatus, 0) << iso.strErr;
    // The mdat's size is one more than a signed 32-bit number can hold, so a narrowed size would
    // show here. Under --iso each line has one more column at its end, empty for these boxes.
    EXPECT_EQ(iso.strOut, "\troot\t0\t2147483664\t2\t\n/0\tftyp\t0\t16\t0\t\n/1\tmdat\t16\t2147483648\t0\t\n");
}

TEST(DumpCall, StandardInputIsReadAsTheFile)
{
    for (const char* pszName : {"h263_amr.3gp", "h264_aac_frag.mp4", "iso/quicktime_aac.mov"}) {
        std::string f = ShellQuote(Sample(pszName));
        for (const char* pszMode : {"--iso", "--iso --tsv", "--fields", "--json --fields"}) {
            CRun named = RunDump(std::string(pszMode) + " " + f);
            // Asserted, so that the runs below are not compared with the output of a failed one.
            ASSERT_EQ(named.nStatus, 0);
            // Through a pipe (a temporary copy), and as a file on standard input.
            CRun piped = RunShell("cat " + f + " | " + TESSERY_DUMP_TOOL + " " + pszMode + " -");
            // Tested apart from the pipe, because a redirected file can be read at any position,
            // while a pipe gives its bytes only once and in order.
            CRun redirected = RunShell(std::string(TESSERY_DUMP_TOOL) + " " + pszMode + " - < " + f);
            EXPECT_EQ(piped.nStatus, 0) << pszName << " " << pszMode << piped.strErr;
            EXPECT_EQ(piped.strOut, named.strOut) << pszName << " " << pszMode;
            EXPECT_EQ(redirected.strOut, named.strOut) << pszName << " " << pszMode;
        }
    }
    // --diff reads it as either file.
    std::string f = ShellQuote(Sample("h264_aac_frag.mp4"));
    // Standard input takes the first place and then the second. The film is compared with itself,
    // so only the header may come out, with status 0.
    for (const std::string& strFiles : {"- " + f, f + " -"}) {
        CRun diff = RunShell("cat " + f + " | " + TESSERY_DUMP_TOOL + " --iso --diff " + strFiles);
        EXPECT_EQ(diff.nStatus, 0) << strFiles << diff.strErr;
        EXPECT_EQ(diff.strOut, "change\tpath\ttype\toffset_a\toffset_b\twhat\n") << strFiles;
    }
    // The other side of it: three bytes against a whole film must give the status for a
    // difference, so the 0 above is not just what standard input always gets.
    CRun differ = RunShell("printf 'abc' | " + std::string(TESSERY_DUMP_TOOL) + " --diff - " + f);
    EXPECT_EQ(differ.nStatus, 3) << differ.strErr;
    // Its name in the outputs is "-", in messages "standard input".
    CRun lines = RunShell(std::string("printf 'abc' | ") + TESSERY_DUMP_TOOL + " --strict --jsonl -");
    EXPECT_EQ(lines.nStatus, 3);
    EXPECT_EQ(lines.strOut.rfind("{\"format\":1,\"file\":\"-\",\"size\":3,\"rules\":\"own\",\"tree\":{", 0), 0u)
        << lines.strOut;
    EXPECT_EQ(lines.strErr, "tessery-dump: standard input: damaged: no box found in its 3 bytes\n");
}

TEST(DumpCall, SeveralFilesEachNamed)
{
    CTempFolder folder;
    std::string a = folder.Add("a.mp4", kSound);
    // A raw tab in the name would split the file column in two, so it must come out in its written
    // form.
    std::string b = folder.Add("b\tc.mp4", Box("free"));
    std::string strFiles = ShellQuote(a) + " " + ShellQuote(b);
    // TSV: a first column, the name with a tab written \x09.
    CRun tsv = RunDump("--tsv " + strFiles);
    EXPECT_EQ(tsv.nStatus, 0);
    // The doubled backslash is one in the string: the output holds the four characters \x09 and
    // not a tab.
    std::string strB = folder.m_strPath + "/b\\x09c.mp4";
    // The root's path is empty, hence two tabs after the file's name. The second file gets a root
    // line with no children, since its free box is as long as the file and the own rules take such
    // a box for none.
    EXPECT_EQ(tsv.strOut, a + "\t\troot\t0\t48\t3\n" + a + "\t/0\tftyp\t0\t16\t0\n" + a + "\t/1\tmoov\t16\t20\t1\n" + a +
                              "\t/1/0\tmvhd\t24\t12\t0\n" + a + "\t/2\tmdat\t36\t12\t0\n" + strB + "\t\troot\t0\t8\t0\n");
    // The file column follows the number of files unless told otherwise: --no-filename drops it
    // for several, and -H below adds it for one.
    EXPECT_EQ(RunDump("--tsv --no-filename " + strFiles).strOut.find(a), std::string::npos);
    EXPECT_EQ(RunDump("--tsv -H " + ShellQuote(a)).strOut.rfind(a + "\t\troot\t", 0), 0u);
    // The tree: a heading above each, an empty line between.
    CRun tree = RunDump(strFiles);
    EXPECT_EQ(tree.strOut.rfind("==> " + a + " <==\nroot  offset 0  size 48\n", 0), 0u) << tree.strOut;
    // Four are ftyp, moov, mvhd and mdat; the root is not counted.
    EXPECT_NE(tree.strOut.find("This File has 4 boxes\n\n==> " + strB + " <==\nroot  offset 0  size 8\n"),
              std::string::npos)
        << tree.strOut;
}

TEST(DumpCall, JsonLinesOverFoldersInTheirOrderWithJobs)
{
    // The test films and corpora, a folder below, a link that is not
    // followed, and a file that fails.
    CTempFolder folder;
    std::string strLinks = folder.m_strPath + "/links";
    ASSERT_EQ(mkdir(strLinks.c_str(), 0755), 0);
    // The link leads to a real film, so following it would bring its name into the output, where
    // the last checks look for it.
    ASSERT_EQ(symlink(Sample("h263_amr.3gp").c_str(), (strLinks + "/linked.3gp").c_str()), 0);
    // A plain file next to the link shows that the folder itself is entered and only the link
    // passed over.
    folder.Add("links/plain.mp4", kSound);
    folder.Add("first.mp4", kSound);
    // The missing file is named last, so its error record has to be the last line, also when eight
    // jobs finish in another order.
    std::string strDirs = ShellQuote(std::string(TESSERY_SAMPLES_DIR)) + " " +
                          ShellQuote(std::string(TESSERY_TEST_DIR) + "/../fields/corpus") + " " +
                          ShellQuote(folder.m_strPath) + " " + ShellQuote(folder.m_strPath + "/gone.mp4");
    // Each line parsed by python3's json: its file, then ok or the error.
    const std::string strCheck =
        " | python3 -c 'import json, sys\n"
        "for line in sys.stdin:\n"
        "    o = json.loads(line)\n"
        "    assert o[\"format\"] == 1\n"
        "    print(o[\"file\"], o[\"tree\"][\"type\"] == \"root\" and o[\"tree\"][\"size\"] == o[\"size\"] if \"tree\" in o else o[\"error\"][\"status\"])'";
    CRun one = RunShell(std::string(TESSERY_DUMP_TOOL) + " --jsonl -r " + strDirs + strCheck);
    // This run differs in its rules and fields as well as in its jobs. The python step keeps only
    // each file's name and result, which is what lets the two outputs be compared.
    CRun eight = RunShell(std::string(TESSERY_DUMP_TOOL) + " -j 8 --jsonl --iso --fields -r " + strDirs + strCheck);
    // The failure is said on standard error too.
    EXPECT_EQ(one.strErr, "tessery-dump: " + folder.m_strPath + "/gone.mp4: No such file or directory\n");
    EXPECT_EQ(eight.strErr, one.strErr);
    std::vector<std::string> lines;
    // Cuts the output at its newlines; text after the last newline would not be counted as a line.
    for (size_t n = 0, e; (e = one.strOut.find('\n', n)) != std::string::npos; n = e + 1)
        lines.push_back(one.strOut.substr(n, e - n));
    // Enough lines to show that the folders were really walked, before their order is looked at.
    ASSERT_GT(lines.size(), 60u) << one.strOut;
    EXPECT_EQ(eight.strOut, one.strOut);
    // Each folder's files in the order of their paths, the folders in the
    // order named; the failure last.
    EXPECT_EQ(lines.back(), folder.m_strPath + "/gone.mp4 1");
    for (const std::string& strTop :
         {std::string(TESSERY_SAMPLES_DIR) + "/", std::string(TESSERY_TEST_DIR) + "/../fields/corpus/", folder.m_strPath + "/"}) {
        std::vector<std::string> names;
        // Cuts at the last space, as the result stands after it and a path may hold spaces itself.
        // The missing file is left out, because it was named in the call and is not part of the
        // folder's sorted files.
        for (const std::string& s : lines)
            if (s.rfind(strTop, 0) == 0 && s.find("gone.mp4") == std::string::npos) names.push_back(s.substr(0, s.rfind(' ')));
        EXPECT_GT(names.size(), 1u) << strTop;
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << strTop;
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), folder.m_strPath + "/links/plain.mp4 True"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(TESSERY_SAMPLES_DIR) + "/iso/dash.mp4 True"), lines.end());
    EXPECT_EQ(one.strOut.find("linked.3gp"), std::string::npos);   // a link inside a folder
    // False would mean a tree whose top is not a root box, or whose size is not the file's.
    EXPECT_EQ(one.strOut.find(" False"), std::string::npos);
}

TEST(DumpCall, FilesScannedAtOnceWriteWhatOneByOneWrites)
{
    std::string strFiles;
    // The missing file stands in the middle, so the films after it must still be written, and its
    // failure must not upset their order.
    for (const char* pszName : {"h263_amr.3gp", "mpeg4_aac.mp4", "iso/dash.mp4", "missing.mp4", "h264_aac.mp4",
                                "iso/fragmented.mp4", "itunes.m4a"})
        strFiles += " " + ShellQuote(Sample(pszName));
    for (const char* pszMode : {"--tsv", "--fields", "--iso --jsonl --fields"}) {
        CRun one = RunDump(std::string(pszMode) + strFiles);
        // Fewer jobs than the seven files, then more of them than there are files.
        for (const char* pszJobs : {"-j 2", "-j 8", "--jobs=64"}) {
            CRun many = RunDump(std::string(pszJobs) + " " + pszMode + strFiles);
            // The missing file makes each run end with 1, however the work was divided.
            EXPECT_EQ(many.nStatus, 1) << pszJobs << " " << pszMode;
            EXPECT_EQ(many.strOut, one.strOut) << pszJobs << " " << pszMode;
            // The messages must match as well, so a failure reads the same whatever the number of
            // jobs.
            EXPECT_EQ(many.strErr, one.strErr) << pszJobs << " " << pszMode;
        }
    }
}

TEST(DumpCall, OutputsThatWaitLongPastTheirShareInMemoryWaitInTemporaryFiles)
{
    // Three batches of files; with -j 1024 a waiting output keeps 16 KiB in
    // memory, and each of these is longer.
    std::string strFiles;
    // Eight films three times over, 24 files in one call.
    for (int i = 0; i < 3; ++i)
        for (const char* pszName : {"h263_amr.3gp", "mpeg4_aac.mp4", "iso/dash.mp4", "h264_aac.mp4",
                                    "iso/fragmented.mp4", "itunes.m4a", "h264_aac_frag.mp4", "iso/quicktime_aac.mov"})
            strFiles += " " + ShellQuote(Sample(pszName));
    // Starts with a space because it is appended straight after other words in the shell lines
    // below.
    const std::string strMode = " --iso --jsonl --fields";
    CRun one = RunDump(strMode + strFiles);
    ASSERT_EQ(one.nStatus, 0) << one.strErr;
    CTempFolder folder;
    // TMPDIR puts the waiting outputs into a folder of the test's own, and that folder is removed
    // with the rest at the end.
    CRun many = RunShell("TMPDIR=" + ShellQuote(folder.m_strPath) + " " + TESSERY_DUMP_TOOL + " -j 1024" + strMode + strFiles);
    EXPECT_EQ(many.nStatus, 0) << many.strErr;
    EXPECT_EQ(many.strOut, one.strOut);
    EXPECT_EQ(many.strErr, "");
    // No temporary file to keep them in: those files fail, named, for that cause alone.
    CRun none = RunShell("TMPDIR=" + ShellQuote(folder.m_strPath + "/gone") + " " + TESSERY_DUMP_TOOL + " -j 1024" +
                         strMode + strFiles);
    // The failures to keep an output count like files that could not be read, so the status is 1.
    EXPECT_EQ(none.nStatus, 1);
    EXPECT_NE(none.strErr.find("dash.mp4: cannot keep its output: No such file or directory\n"), std::string::npos) << none.strErr;
    // A message about standard output would blame the wrong place, as only the temporary file
    // could not be made.
    EXPECT_EQ(none.strErr.find("standard output"), std::string::npos) << none.strErr;
}
