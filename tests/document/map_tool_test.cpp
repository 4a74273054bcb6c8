// SPDX-License-Identifier: Apache-2.0
// tessery-dump --map and --png: the box map as the viewer lays it out, listed
// and rendered by the tool.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/DumpRun.h"
#include "tests/boxmodel/TempFile.h"

using namespace fixture;

namespace {

std::string RunCommand(const std::string& strCommand)
{
    std::string out;
    if (FILE* p = popen(strCommand.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

struct MAPLINE {
    std::string strType;
    int l, t, r, b, w, h;
};

// The tool's lines by path.
std::map<std::string, MAPLINE> ListMap(const std::string& strFile, const char* pszSize, const char* pszMore = "")
{
    std::string out =
        RunCommand(std::string(TESSERY_DUMP_TOOL) + " " + pszMore + " --map " + pszSize + " " + strFile);
    std::map<std::string, MAPLINE> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string strPath;
        MAPLINE m;
        std::getline(fields, strPath, '\t');
        std::getline(fields, m.strType, '\t');
        fields >> m.l >> m.t >> m.r >> m.b >> m.w >> m.h;
        lines[strPath] = m;
    }
    return lines;
}

const std::string kSample = std::string(TESSERY_SAMPLES_DIR) + "/h263_amr.3gp";

}  // namespace

TEST(MapTool, ListsEveryBoxWhereTheLayoutPutsIt)
{
    // root: moov (not a leaf) and mdat (a leaf) side by side; moov: mvhd and
    // trak (not a leaf), stacked or side by side as its free extents say. The
    // expected rectangles follow from the labels' measured sizes alone.
    CTempFile file(Box("moov", Box("mvhd", Zeros(8)) + Box("trak", Box("tkhd"))) + Box("mdat", Zeros(16)));
    auto m = ListMap(file.m_strPath, "800x600");
    ASSERT_EQ(m.size(), 6u);
    for (const char* psz : {"", "/0", "/0/0", "/0/1", "/0/1/0", "/1"}) ASSERT_EQ(m.count(psz), 1u) << psz;
    EXPECT_EQ(m[""].strType, "root");
    EXPECT_EQ(m["/0"].strType, "moov");
    EXPECT_EQ(m["/0/1"].strType, "trak");
    EXPECT_EQ(m["/0/1/0"].strType, "tkhd");
    EXPECT_EQ(m["/1"].strType, "mdat");

    const MAPLINE& root = m[""];
    EXPECT_EQ((std::vector<int>{root.l, root.t, root.r, root.b}), (std::vector<int>{0, 0, 800, 600}));
    // One leaf of two: the leaf gets the root's label width, moov the rest.
    int W = 800 - root.w - 8, H = 600 - root.h - 8;
    ASSERT_GE(W, H);
    int sMoov = W - root.w;
    const MAPLINE& moov = m["/0"];
    EXPECT_EQ((std::vector<int>{moov.l, moov.t, moov.r, moov.b}),
              (std::vector<int>{root.w + 8, 8, root.w + sMoov, 592}));
    const MAPLINE& mdat = m["/1"];
    EXPECT_EQ((std::vector<int>{mdat.l, mdat.t, mdat.r, mdat.b}),
              (std::vector<int>{root.w + sMoov + 8, 8, root.w + sMoov + root.w, 592}));
    // Inside moov, mvhd is the leaf and trak is not.
    int Wm = (moov.r - moov.l) - moov.w - 8, Hm = (moov.b - moov.t) - moov.h - 8;
    const MAPLINE& mvhd = m["/0/0"];
    const MAPLINE& trak = m["/0/1"];
    if (Hm > Wm) {
        int sTrak = Hm - moov.h;
        int y0 = moov.t + moov.h;
        EXPECT_EQ((std::vector<int>{mvhd.l, mvhd.t, mvhd.r, mvhd.b}),
                  (std::vector<int>{moov.l + 8, y0 + 8, moov.r - 8, y0 + moov.h}));
        EXPECT_EQ((std::vector<int>{trak.l, trak.t, trak.r, trak.b}),
                  (std::vector<int>{moov.l + 8, y0 + moov.h + 8, moov.r - 8, y0 + moov.h + sTrak}));
    } else {
        int sTrak = Wm - moov.w;
        int x0 = moov.l + moov.w;
        EXPECT_EQ((std::vector<int>{mvhd.l, mvhd.t, mvhd.r, mvhd.b}),
                  (std::vector<int>{x0 + 8, moov.t + 8, x0 + moov.w, moov.b - 8}));
        EXPECT_EQ((std::vector<int>{trak.l, trak.t, trak.r, trak.b}),
                  (std::vector<int>{x0 + moov.w + 8, moov.t + 8, x0 + moov.w + sTrak, moov.b - 8}));
    }
    // Labels are measured: a real width and height, the same for the same text width.
    EXPECT_GT(root.w, 0);
    EXPECT_GT(root.h, 0);
    EXPECT_EQ(m["/0/1/0"].h, root.h);
}

TEST(MapTool, ListsASampleInFileOrderWithItsPaths)
{
    auto m = ListMap(kSample, "800x600");
    // The sample's 40 boxes and the root, each once, by its own path.
    EXPECT_EQ(m.size(), 41u);
    EXPECT_EQ(m["/0"].strType, "ftyp");
    EXPECT_EQ(m["/1"].strType, "moov");
    EXPECT_EQ(m["/2"].strType, "mdat");
    EXPECT_EQ(m["/1/2"].strType, "trak");   // the audio track
    EXPECT_EQ(m["/1/2/1/2/2/0/0"].strType, "samr");
}

TEST(MapTool, RendersThePicture)
{
    std::string strPng = "/tmp/tessery-map-test-" + std::to_string(getpid()) + ".png";
    RunCommand(std::string(TESSERY_DUMP_TOOL) + " --png " + strPng + " --size 320x200 " + kSample);
    QImage image(QString::fromStdString(strPng));
    std::remove(strPng.c_str());
    ASSERT_EQ(image.size(), QSize(320, 200));
    // The root's outline covers the whole picture; boxes leave black pixels inside.
    EXPECT_EQ(image.pixel(0, 199) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(319, 100) & 0xFFFFFF, 0u);
    int nBlack = 0;
    for (int y = 1; y < 199; ++y)
        for (int x = 1; x < 319; ++x) nBlack += (image.pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_GT(nBlack, 500);
}

// --bytes: the byte map, listed in the same columns. Siblings in file order,
// four times the bytes more area, the top-level boxes' shares of the picture
// within 25 % of their shares of the file.
TEST(MapTool, ListsTheByteMapByBytes)
{
    for (const char* pszFilm : {"/diff/film.mp4", "/diff/film_faststart.mp4", "/iso/dash.mp4"}) {
        std::string strFilm = std::string(TESSERY_SAMPLES_DIR) + pszFilm;
        auto m = ListMap(strFilm, "900x600", "--iso --bytes");
        // Sizes and children by path, from the TSV.
        std::map<std::string, int64_t> sizes;
        std::map<std::string, std::vector<std::string>> children;
        std::istringstream tsv(RunCommand(std::string(TESSERY_DUMP_TOOL) + " --iso --tsv " + strFilm));
        std::string line;
        while (std::getline(tsv, line)) {
            std::istringstream fields(line);
            std::string strPath, strType;
            int64_t nOffset = 0, nSize = 0;
            std::getline(fields, strPath, '\t');
            std::getline(fields, strType, '\t');
            fields >> nOffset >> nSize;
            sizes[strPath] = nSize;
            if (!strPath.empty()) children[strPath.substr(0, strPath.rfind('/'))].push_back(strPath);
        }
        ASSERT_GT(m.size(), 20u) << pszFilm;
        ASSERT_EQ(m[""].strType, "root");
        auto area = [](const MAPLINE& l) { return (int64_t)(l.r - l.l) * (l.b - l.t); };
        for (const auto& [strParent, kids] : children) {
            for (size_t i = 1; i < kids.size(); ++i) {
                if (!m.count(kids[i]) || !m.count(kids[i - 1])) continue;
                const MAPLINE& a = m[kids[i - 1]];
                const MAPLINE& b = m[kids[i]];
                EXPECT_TRUE((b.t == a.t && b.l >= a.r) || b.t >= a.b) << pszFilm << " " << kids[i];
                if (sizes[kids[i]] >= 4 * sizes[kids[i - 1]]) {
                    EXPECT_GT(area(b), area(a)) << pszFilm << " " << kids[i];
                }
                if (sizes[kids[i - 1]] >= 4 * sizes[kids[i]]) {
                    EXPECT_GT(area(a), area(b)) << pszFilm << " " << kids[i];
                }
            }
        }
        int nLarge = 0;
        for (const std::string& strTop : children[""]) {
            double dShare = (double)sizes[strTop] / (double)sizes[""];
            if (dShare < 0.05) continue;
            ++nLarge;
            ASSERT_TRUE(m.count(strTop)) << pszFilm << " " << strTop;
            EXPECT_NEAR((double)area(m[strTop]) / (900.0 * 600.0) / dShare, 1.0, 0.25) << pszFilm << " " << strTop;
        }
        EXPECT_GE(nLarge, 1) << pszFilm;
    }
}

TEST(MapTool, RendersTheByteMap)
{
    std::string strPng = "/tmp/tessery-map-test-" + std::to_string(getpid()) + ".png";
    std::string strFilm = std::string(TESSERY_SAMPLES_DIR) + "/diff/film.mp4";
    RunCommand(std::string(TESSERY_DUMP_TOOL) + " --iso --bytes --png " + strPng + " --size 320x200 " + strFilm);
    QImage image(QString::fromStdString(strPng));
    std::remove(strPng.c_str());
    ASSERT_EQ(image.size(), QSize(320, 200));
    // Mostly mdat's payload, in the payload's colour (205, 222, 240).
    int nPayload = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) nPayload += (image.pixel(x, y) & 0xFFFFFF) == 0xCDDEF0;
    EXPECT_GT(nPayload, 320 * 200 / 2);
    // --bytes goes with a picture only.
    EXPECT_EQ(RunDump("--bytes --tsv " + strFilm).nStatus, 2);
    EXPECT_EQ(RunDump("--bytes " + strFilm).nStatus, 2);
}
