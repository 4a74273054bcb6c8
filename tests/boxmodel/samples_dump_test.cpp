// SPDX-License-Identifier: Apache-2.0
// tessery-dump --samples as a program: its columns and order, --json and
// --track, its notes on standard error and its usage mistakes.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tests/boxmodel/DumpRun.h"
#include "tests/boxmodel/SampleFilm.h"
#include "tests/boxmodel/TempFile.h"

using namespace fixture;

namespace {

std::string Film(const char* pszName) { return ShellQuote(std::string(TESSERY_SAMPLES_DIR) + "/" + pszName); }

// Reads the tab-separated listing back as numbers, a row for each line after the header.
// std::stoll throws on a cell that does not start with a number, which fails the test.
std::vector<std::vector<int64_t>> Rows(const std::string& strOut)
{
    std::vector<std::vector<int64_t>> rows;
    std::istringstream in(strOut);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<int64_t> row;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) row.push_back(std::stoll(cell));
        rows.push_back(row);
    }
    return rows;
}

TEST(SamplesDump, TablesTrackByTrackThenTheFragmentsInFileOrder)
{
    // frag_moov.mp4: the first fragment's samples are in the moov's tables.
    CRun run = RunDump("--samples " + Film("index/frag_moov.mp4"));
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_EQ(run.strErr, "");
    EXPECT_EQ(run.strOut.substr(0, run.strOut.find('\n')), "track_ID\tsample\tdts\tcts\tduration\tsize\toffset\tsync");
    std::vector<std::vector<int64_t>> rows = Rows(run.strOut);
    ASSERT_GT(rows.size(), 100u);
    // Track 1's tables, track 2's, then runs of each track in turn, their
    // data in file order; every track's numbers counting on.
    size_t i = 0;
    while (i < rows.size() && rows[i][0] == 1) ++i;
    // Kept because track 1's numbers must go on from here once its runs begin.
    size_t nTrack1Tables = i;
    while (i < rows.size() && rows[i][0] == 2) ++i;
    ASSERT_GT(nTrack1Tables, 0u);
    ASSERT_LT(i, rows.size());
    EXPECT_EQ(rows[i][0], 1);
    // If the tables held 50 samples of track 1, its first fragment sample is number 51.
    EXPECT_EQ(rows[i][1], (int64_t)nTrack1Tables + 1);
    int nChanges = 0;
    for (size_t k = i + 1; k < rows.size(); ++k) {
        EXPECT_GT(rows[k][6], rows[k - 1][6]) << "line " << k + 2;
        // The comparison adds 1 at each change of track; more than four show the tracks taking
        // turns.
        nChanges += rows[k][0] != rows[k - 1][0];
    }
    EXPECT_GT(nChanges, 4);
}

TEST(SamplesDump, OneTrackAndJson)
{
    CRun all = RunDump("--samples " + Film("index/bframes.mp4"));
    CRun two = RunDump("--samples --track 2 " + Film("index/bframes.mp4"));
    // The options stand in another order here, which must make no difference.
    CRun json = RunDump("--track 2 --json --samples " + Film("index/bframes.mp4"));
    ASSERT_EQ(two.nStatus, 0);
    ASSERT_EQ(json.nStatus, 0);
    std::vector<std::vector<int64_t>> rows = Rows(two.strOut), allRows = Rows(all.strOut);
    // Track 2's rows picked from the full listing are what --track 2 must give, order included.
    std::vector<std::vector<int64_t>> wanted;
    for (const auto& r : allRows)
        if (r[0] == 2) wanted.push_back(r);
    ASSERT_FALSE(wanted.empty());
    EXPECT_EQ(rows, wanted);
    // The same values as objects, an object a line.
    std::string strJson = "[";
    for (size_t k = 0; k < rows.size(); ++k) {
        const auto& r = rows[k];
        // A comma goes before each object but the first, so none is left before the closing
        // bracket.
        strJson += (k ? ",\n" : "\n") + std::string("{\"track_ID\":") + std::to_string(r[0]) +
                   ",\"sample\":" + std::to_string(r[1]) + ",\"dts\":" + std::to_string(r[2]) + ",\"cts\":" +
                   std::to_string(r[3]) + ",\"duration\":" + std::to_string(r[4]) + ",\"size\":" + std::to_string(r[5]) +
                   ",\"offset\":" + std::to_string(r[6]) + ",\"sync\":" + std::to_string(r[7]) + "}";
    }
    EXPECT_EQ(json.strOut, strJson + "\n]\n");
}

TEST(SamplesDump, TablesThatLieAreNotedAndWhatCanBeReadIsListed)
{
    FILM_TRACK t;
    t.sizes = {10, 20, 30};
    t.durations = {5, 5, 5};
    t.chunks = {1, 1, 1};
    CSampleFilm film({t});
    // Offsets start at +16, four bytes each, so +24 is the third. 0xfffffff0 is 4294967280, and
    // sample 3's 30 bytes bring its end to the 4294967310 in the note below.
    film.Patch("moov/trak/mdia/minf/stbl/stco", 24, 0xfffffff0u);   // chunk 3 past the file
    CTempFile file(film.Bytes());
    CRun run = RunDump("--samples " + ShellQuote(file.m_strPath));
    // A lie in the tables is a note and no failure: the status stays 0 and the two samples before
    // it are listed.
    EXPECT_EQ(run.nStatus, 0);
    EXPECT_EQ(Rows(run.strOut).size(), 2u);
    int64_t nStco = film.OffsetOf("moov/trak/mdia/minf/stbl/stco");
    EXPECT_EQ(run.strErr, "tessery-dump: " + file.m_strPath + ": note: track 1: stco at offset " + std::to_string(nStco) +
                              ": sample 3's bytes (ending at 4294967310) run past the end of the file: the index "
                              "ends before it\n");
}

TEST(SamplesDump, UsageMistakesAndAMissingTrack)
{
    // Has a variable of its own because cases holds only its c_str(), which must stay valid
    // through the loop.
    const std::string strTwoFiles = "--samples " + Film("index/negcts.mp4");
    struct {
        const char* pszArgs;
        // 2 for a mistake in the command line, 1 for a sound one that asks for a track the film
        // does not have.
        int nStatus;
        const char* pszSays;
    } cases[] = {
        {"--samples --track 99", 1, "no track with track_ID 99"},
        {"--samples --track 0", 2, "not a track_ID"},
        {"--samples --track 1x", 2, "not a track_ID"},
        {"--track 1", 2, "--track goes with --samples"},
        {"--samples --fields", 2, "--fields and --path do not go with it"},
        {"--samples --path moov", 2, "--fields and --path do not go with it"},
        {"--samples --jsonl", 2, "--samples and --jsonl cannot go together"},
        {"--samples --strict", 2, "--strict does not go with it"},
        {"--samples -H", 2, "--samples names no file"},
        {strTwoFiles.c_str(), 2, "--samples takes one file"},
    };
    for (const auto& c : cases) {
        // The film is added after every case's arguments, so the strTwoFiles case ends up naming
        // two.
        CRun run = RunDump(std::string(c.pszArgs) + " " + Film("index/bframes.mp4"));
        EXPECT_EQ(run.nStatus, c.nStatus) << c.pszArgs;
        EXPECT_NE(run.strErr.find(c.pszSays), std::string::npos) << c.pszArgs << ": " << run.strErr;
        EXPECT_EQ(run.strOut, "") << c.pszArgs;
    }
}

}  // namespace
