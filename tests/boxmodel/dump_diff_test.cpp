// SPDX-License-Identifier: Apache-2.0
// tessery-dump --diff A B: a header line, then a line per difference; exit 0
// when the two have the same boxes and field values, 3 when they differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/DumpRun.h"
#include "tests/boxmodel/TempFile.h"

using fixture::RunDump;

namespace {

// Six column names and no newline: tests on split lines compare it as it stands, tests on the
// whole output add "\n".
const std::string kHeader = "change\tpath\ttype\toffset_a\toffset_b\twhat";

std::string Film(const char* pszName) { return std::string(TESSERY_SAMPLES_DIR) + "/diff/" + pszName; }

// getline makes no empty element after the last newline, so the count is exactly the header plus
// one line per difference.
std::vector<std::string> Lines(const std::string& str)
{
    std::vector<std::string> lines;
    std::istringstream in(str);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(DumpDiff, AFilmWithItselfIsTheSame)
{
    for (const char* pszRules : {"", "--iso "}) {
        fixture::CRun run = RunDump(std::string(pszRules) + "--diff " + Film("film.mp4") + " " + Film("film.mp4"));
        EXPECT_EQ(run.nStatus, 0) << run.strErr;
        EXPECT_EQ(run.strOut, kHeader + "\n");
        EXPECT_EQ(run.strErr, "");
    }
}

TEST(DumpDiff, ThePairsNameWhatDiffers)
{
    struct Case {
        const char* pszSecond;
        const char* pszRules;
        // Only this many leading characters are compared, so an entry that ends in a tab, like the
        // stco one of trak[1], leaves its last column open.
        std::vector<std::string> expected;   // lines, each cut after its first columns
    } cases[] = {
        {"film_timescale.mp4", "", {"changed\tmoov/mvhd\tmvhd\t7626\t7626\ttimescale 1000 -> 600; "}},
        {"film_timescale.mp4", "--iso ", {"changed\tmoov/mvhd\tmvhd\t7626\t7626\ttimescale 1000 -> 600; "}},
        {"film_renamed.mp4", "--iso ", {"removed\tfree\tfree\t32\t-\tsize 8", "added\tskip\tskip\t-\t32\tsize 8"}},
        {"film_faststart.mp4",
         "--iso ",
         {"changed\tmoov/trak/mdia/minf/stbl/stsd/avc1\tavc1\t8043\t457\tcompressorname Lavc libx264 -> ",
          "changed\tmoov/trak/mdia/minf/stbl/stco\tstco\t8633\t1047\tentry[0] chunk_offset 48 -> chunk_offset 1913",
          "changed\tmoov/trak[1]/mdia/minf/stbl/stco\tstco\t9288\t1702\t"}},
        {"film_crf20.mp4", "--iso ", {"changed\tmdat\tmdat\t40\t40\tsize 7578 -> 9704"}},
    };
    // A box whose type changed pairs with nothing: film_renamed gives a removed and an added line,
    // each with "-" for the side that lacks the box.
    for (const Case& c : cases) {
        fixture::CRun run = RunDump(std::string(c.pszRules) + "--diff " + Film("film.mp4") + " " + Film(c.pszSecond));
        EXPECT_EQ(run.nStatus, 3) << c.pszSecond << run.strErr;
        std::vector<std::string> lines = Lines(run.strOut);
        // Stops the test here if lines are too few, since lines[i + 1] below would index past the
        // end.
        ASSERT_GE(lines.size(), c.expected.size() + 1) << c.pszSecond;
        EXPECT_EQ(lines[0], kHeader);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(lines[i + 1].substr(0, c.expected[i].size()), c.expected[i]) << c.pszSecond;
        // For film_crf20.mp4 only the first difference is pinned and more may follow; the other
        // pairs must list exactly the expected ones.
        if (std::string(c.pszSecond) != "film_crf20.mp4") {
            EXPECT_EQ(lines.size(), c.expected.size() + 1) << c.pszSecond;
        }
        // Six columns a line.
        for (const std::string& line : lines) EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 5) << line;
    }
}

TEST(DumpDiff, MistakesAndUnreadableFiles)
{
    // Status 2 is for a wrong command line: one file in place of two, or --diff together with
    // --tsv or --path.
    EXPECT_EQ(RunDump("--diff " + Film("film.mp4")).nStatus, 2);
    EXPECT_EQ(RunDump("--diff --tsv " + Film("film.mp4") + " " + Film("film.mp4")).nStatus, 2);
    EXPECT_EQ(RunDump("--diff --path moov " + Film("film.mp4") + " " + Film("film.mp4")).nStatus, 2);
    // A well-formed command with a missing file is status 1, and not even the header reaches
    // standard output.
    fixture::CRun run = RunDump("--diff " + Film("film.mp4") + " " + Film("no_such_film.mp4"));
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_NE(run.strErr.find("no_such_film.mp4"), std::string::npos) << run.strErr;
    EXPECT_EQ(run.strOut, "");
}

TEST(DumpDiff, AValueIsWrittenByTheOneRuleForBytesInText)
{
    // Handler names with a backslash and a tab: "\\" and "\x09", once each.
    auto film = [](const std::string& strName) {
        // The terminator is added as a char because appending the literal "\0" would add nothing.
        std::string hdlr = fixture::FullBox("hdlr", 0, 0, fixture::Zeros(4) + "vide" + fixture::Zeros(12) + strName + '\0');
        return fixture::Box("ftyp", "isom" + fixture::U32(0)) +
               fixture::Box("moov", fixture::Box("trak", fixture::Box("mdia", hdlr)));
    };
    fixture::CTempFile a(film("a\\b")), b(film("a\tb"));
    fixture::CRun run = RunDump("--diff " + fixture::ShellQuote(a.m_strPath) + " " + fixture::ShellQuote(b.m_strPath));
    EXPECT_EQ(run.nStatus, 3) << run.strErr;
    // hdlr starts at 40: 16 bytes of ftyp, then the 8-byte headers of moov, trak and mdia. Both
    // names are three bytes long, so no size differs and the name is the only line.
    EXPECT_EQ(run.strOut, kHeader + "\nchanged\tmoov/trak/mdia/hdlr\thdlr\t40\t40\tname a\\\\b -> a\\x09b\n");
}
