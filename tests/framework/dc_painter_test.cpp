// SPDX-License-Identifier: Apache-2.0
// The vector surface for printing: what it draws, at the page's own scale or
// enlarged, is the picture of the pixel surface, pixel for pixel (the pixel
// picture enlarged without smoothing); its text stays where it was measured.
#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "framework/ImageDC.h"
#include "framework/PainterDC.h"

namespace {

// Compares two surfaces that run the same drawing code: one paints pixels, the other paints
// through a QPainter. A drawing is a function taking a CDC pointer, so both get identical calls,
// and the pixel result is then enlarged to the size of the painter's image. Parameterized cases
// demand equality at scales 1 and 3. Text is tested apart, by finding the dark pixels and
// comparing their bounds with the measured rectangle. The page is 90 by 70 units whatever the size
// of the image behind it.
constexpr int kWidth = 90, kHeight = 70;

struct DrawCase {
    const char* pszName;
    std::function<void(CDC*)> fnDraw;
};
// GoogleTest finds this overload by argument lookup and prints the case name in messages; without
// it the parameter would show as raw bytes.
void PrintTo(const DrawCase& c, std::ostream* pOut) { *pOut << c.pszName; }

// The same drawing on CImageDC and on CPainterDC over an image nScale times larger.
struct Pictures {
    QImage imgPixels;   // enlarged without smoothing
    QImage imgVector;
};
// Runs the drawing once per surface and returns both images at the same size and format. The
// painter's image starts out white, because a new QImage has undefined content.
Pictures Draw(const std::function<void(CDC*)>& fnDraw, int nScale)
{
    CImageDC dcPixels(kWidth, kHeight);
    fnDraw(&dcPixels);
    QImage imgVector(kWidth * nScale, kHeight * nScale, QImage::Format_RGB32);
    imgVector.fill(Qt::white);
    {
        // The inner block destroys the surface first and the painter after it, so painting has
        // ended before the image is returned.
        QPainter painter(&imgVector);
        CPainterDC dc(&painter, kWidth, kHeight);
        fnDraw(&dc);
    }
    // With its default arguments scaled() picks the nearest pixel, so at scale 3 one pixel becomes
    // a 3 by 3 block of the same colour.
    return {dcPixels.GetImage().scaled(kWidth * nScale, kHeight * nScale).convertToFormat(QImage::Format_RGB32),
            imgVector};
}

// Counts pixels whose colour differs, masking out the top byte, which is not part of the colour.
// The loops follow the size of the first image, so the second must be at least as large.
int CountDifferences(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

class PainterDcTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(PainterDcTest, DrawsThePixelPictureAtAnyScale)
{
    for (int nScale : {1, 3}) {
        Pictures p = Draw(GetParam().fnDraw, nScale);
        EXPECT_EQ(CountDifferences(p.imgPixels, p.imgVector), 0) << "scale " << nScale;
    }
}

// Selecting an object stores its pointer, and the surface outlives the drawing function, so these
// are globals rather than locals of the lambdas.
CBrush g_brushBlue(RGB(0, 0, 200));
CPen g_penWide(PS_SOLID, 3, RGB(200, 0, 0));
CPen g_penTwo(PS_SOLID, 2, RGB(0, 120, 0));
CPen g_penNull(PS_NULL, 1, RGB(0, 0, 0));

INSTANTIATE_TEST_SUITE_P(
    Drawings, PainterDcTest,
    ::testing::Values(
        DrawCase{"nested rectangles", [](CDC* p) {
                     p->Rectangle(0, 0, kWidth, kHeight);
                     p->Rectangle(8, 8, 50, 60);
                     p->Rectangle(10, 12, 11, 13);   // one pixel
                     p->Rectangle(20, 20, 22, 40);   // no inside
                 }},
        DrawCase{"pens and brushes", [](CDC* p) {
                     p->SelectObject(&g_brushBlue);
                     p->SelectObject(&g_penWide);
                     p->Rectangle(5, 5, 40, 30);
                     p->SelectObject(&g_penTwo);
                     p->Rectangle(45, 5, 80, 30);
                     p->SelectObject(&g_penNull);
                     // With a null pen the fill ends one pixel earlier at the right and bottom, a
                     // rule that must also hold when enlarged.
                     p->Rectangle(5, 40, 40, 60);
                     p->SelectObject(CBrush::GetNullBrush());
                     p->SelectObject(&g_penTwo);
                     p->Rectangle(45, 40, 80, 60);
                 }},
        DrawCase{"fills and patterns", [](CDC* p) {
                     CRect rc(3, 4, 30, 25);
                     p->FillSolidRect(&rc, RGB(10, 200, 30));
                     p->SelectObject(CBrush::GetHalftoneBrush());
                     p->PatBlt(20, 10, 40, 30, PATINVERT);
                     p->PatBlt(50, 40, 30, 20, PATCOPY);
                     // A negative width reaches back from x = 60, covering columns 50 to 59.
                     p->PatBlt(60, 5, -10, 10, BLACKNESS);
                     p->Rectangle(5, 40, 40, 65);
                 }},
        DrawCase{"frames and edges", [](CDC* p) {
                     CRect rc(4, 4, 40, 30);
                     p->Draw3dRect(&rc, RGB(255, 255, 255), RGB(64, 64, 64));
                     CRect rcEdge(45, 4, 85, 30);
                     p->DrawEdge(&rcEdge, EDGE_RAISED, BF_RECT | BF_ADJUST);
                     CRect rcButton(10, 40, 26, 54);
                     p->DrawFrameControl(&rcButton, DFC_CAPTION, DFCS_CAPTIONCLOSE);
                 }},
        DrawCase{"flood fill", [](CDC* p) {
                     p->Rectangle(10, 10, 60, 50);
                     p->Rectangle(20, 20, 30, 30);
                     p->SelectObject(&g_brushBlue);
                     p->FloodFill(15, 15, RGB(0, 0, 0));   // around the inner box, inside the outer
                     p->FloodFill(0, 0, RGB(255, 255, 255));   // already the border colour: nothing
                     p->FloodFill(70, 60, RGB(0, 0, 0));
                 }},
        DrawCase{"clipping and origin", [](CDC* p) {
                     CRect rcIn(10, 10, 70, 50), rcOut(30, 20, 40, 30);
                     p->IntersectClipRect(&rcIn);
                     // The hole lies inside the kept area, so the clip is no longer a single
                     // rectangle.
                     p->ExcludeClipRect(&rcOut);
                     p->SelectObject(&g_brushBlue);
                     p->Rectangle(0, 0, kWidth, kHeight);
                     p->SetViewportOrg(5, 7);
                     p->SelectObject(CBrush::GetNullBrush());
                     // Lands at device (5, 7)-(45, 37), so the clip, which starts at (10, 10),
                     // hides its left and top sides.
                     p->Rectangle(0, 0, 40, 30);
                 }}),
    [](const auto& tpi) {
        std::string s = tpi.param.pszName;
        // GoogleTest allows only letters, digits and underscores in test names, so "flood fill"
        // becomes "flood_fill".
        for (char& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

TEST(PainterDc, AnswersTheClipBoxAndThePageAsTheSurface)
{
    QImage img(kWidth * 2, kHeight * 2, QImage::Format_RGB32);
    QPainter painter(&img);
    CPainterDC dc(&painter, kWidth, kHeight);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetWindow(), nullptr);
    // The answer is in page units, although the image is twice as large.
    EXPECT_EQ(dc.GetSurfaceRect(), CRect(0, 0, kWidth, kHeight));
    CRect rcBox;
    EXPECT_EQ(dc.GetClipBox(&rcBox), SIMPLEREGION);
    EXPECT_EQ(rcBox, CRect(0, 0, kWidth, kHeight));
    CRect rcClip(10, 10, 30, 40);
    EXPECT_EQ(dc.IntersectClipRect(&rcClip), SIMPLEREGION);
    dc.SetViewportOrg(5, 5);
    dc.GetClipBox(&rcBox);
    // The box is reported relative to the current origin: (10, 10)-(30, 40) less 5 on both axes.
    EXPECT_EQ(rcBox, CRect(5, 5, 25, 35));
}

// Text is drawn as text, not copied as pixels: it stands inside the rectangle
// that it measures, at any scale.
TEST(PainterDc, TextStaysInsideItsMeasuredRectangle)
{
    for (int nScale : {1, 4}) {
        QImage img(kWidth * nScale, kHeight * nScale, QImage::Format_RGB32);
        img.fill(Qt::white);
        CRect rc(10, 10, 10, 10);
        {
            QPainter painter(&img);
            CPainterDC dc(&painter, kWidth, kHeight);
            // DT_CALCRECT only measures: it widens the empty rectangle to fit the text and draws
            // nothing.
            dc.DrawText(CString("moov"), &rc, DT_CALCRECT);
            ASSERT_GT(rc.Width(), 10);
            dc.DrawText(CString("moov"), &rc, DT_BOTTOM | DT_NOCLIP);   // unclipped, to see where it goes
        }
        QRect rcInk;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) rcInk |= QRect(x, y, 1, 1);
        ASSERT_FALSE(rcInk.isEmpty()) << "scale " << nScale;
        QRect rcMeasured(rc.left * nScale, rc.top * nScale, rc.Width() * nScale, rc.Height() * nScale);
        EXPECT_TRUE(rcMeasured.contains(rcInk)) << "scale " << nScale;
        // And it fills most of its width, scaled along with it.
        EXPECT_GT(rcInk.width(), rcMeasured.width() * 3 / 4) << "scale " << nScale;
    }
}

TEST(PainterDc, TextRunningOutOfItsRectangleIsCutAtIt)
{
    QImage img(kWidth * 2, kHeight * 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    CRect rc(10, 10, 10, 10);
    {
        QPainter painter(&img);
        CPainterDC dc(&painter, kWidth, kHeight);
        dc.DrawText(CString("moov"), &rc, DT_CALCRECT);
        // Narrowing the rectangle after measuring forces an overflow, and the second call omits
        // DT_NOCLIP, so the text must be cut.
        rc.right = rc.left + rc.Width() / 2;   // half the text's width
        dc.DrawText(CString("moov"), &rc, DT_BOTTOM);
    }
    QRect rcInk;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) rcInk |= QRect(x, y, 1, 1);
    ASSERT_FALSE(rcInk.isEmpty());
    // QRect::right() is the last column inside. With rc.right = 25 at scale 2, ink may reach
    // column 49 and must reach at least column 46.
    EXPECT_LE(rcInk.right(), rc.right * 2 - 1);
    EXPECT_GE(rcInk.right(), rc.right * 2 - 4);   // cut, not left out
}

}  // namespace
