// tessery-dump --map and --png draw with the view's own layout.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <unistd.h>
#include <memory>
#include <sstream>
#include <string>

#include "Box.h"
#include "BoxParser.h"
#include "FileByteSource.h"
#include "MyTesseryView.h"
#include "RecordingDC.h"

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

const std::string kSample = std::string(TESSERY_SAMPLES_DIR) + "/h263_amr.3gp";

}  // namespace

TEST(MapTool, ListsTheRectanglesTheViewDraws)
{
    std::string out = RunCommand(std::string(TESSERY_DUMP_TOOL) + " --map 800x600 " + kSample);
    // The same layout in process: the view's DrawBox on a recording surface.
    CFileByteSource source;
    ASSERT_TRUE(source.Open(kSample));
    CBoxParser parser(&source);
    std::unique_ptr<CBox> pRoot(parser.BuildTree());
    CRecordingDC dc;
    CRect rc(0, 0, 800, 600);
    CMyTesseryView::DrawBox(&dc, pRoot.get(), &rc);
    std::vector<CRect> rects;
    for (const CDCCall& call : dc.GetCalls(DCOp::Rectangle)) rects.push_back(call.m_rc);

    std::istringstream lines(out);
    std::string line;
    size_t nLine = 0;
    while (std::getline(lines, line)) {
        std::string path, type;
        int l, t, r, b, w, h;
        std::istringstream fields(line);
        std::getline(fields, path, '\t');
        std::getline(fields, type, '\t');
        fields >> l >> t >> r >> b >> w >> h;
        ASSERT_LT(nLine * 2, rects.size());
        EXPECT_EQ(CRect(l, t, r, b), rects[nLine * 2]) << line;
        // The label frame is one unit larger than the label on every side.
        EXPECT_EQ(rects[nLine * 2 + 1].Width(), w + 2) << line;
        EXPECT_EQ(rects[nLine * 2 + 1].Height(), h + 2) << line;
        if (nLine == 0) EXPECT_EQ(path + "|" + type, "|root");
        if (nLine == 1) EXPECT_EQ(path + "|" + type, "/0|ftyp");
        ++nLine;
    }
    EXPECT_EQ(nLine, (size_t)parser.GetBoxCount() + 1);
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
