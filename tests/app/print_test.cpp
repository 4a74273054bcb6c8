// SPDX-License-Identifier: Apache-2.0
// Printing to a PDF file: the map as vector drawing, its labels as real text,
// read back with the poppler tools; print preview draws the same pages.
#include <QFile>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <set>

#include "tests/app/AppEnvironment.h"
#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "framework/RecordingDC.h"
#include "framework/View.h"
#include "framework/WinApp.h"

namespace {

class PrintToPdf : public CAppTest {
protected:
    // Prints the sample's map to a PDF file; its path.
    QString Print(const char* pszSample)
    {
        EXPECT_NE(OpenSample(pszSample), nullptr);
        QString strPdf = m_dir.filePath("map.pdf");
        QPrinter* pPrinter = AfxGetApp()->GetPrinter();
        pPrinter->setOutputFormat(QPrinter::PdfFormat);
        pPrinter->setOutputFileName(strPdf);
        Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
        return strPdf;
    }
    // The standard output of a poppler tool run on the file.
    static QByteArray Run(const char* pszTool, QStringList args)
    {
        QProcess process;
        process.start(pszTool, args);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            ADD_FAILURE() << pszTool << " failed (poppler-utils installed?): " << process.errorString().toStdString()
                          << process.readAllStandardError().toStdString();
            return QByteArray();
        }
        return process.readAllStandardOutput();
    }
    QTemporaryDir m_dir;
};

TEST_F(PrintToPdf, TheLabelsAreRealText)
{
    QString strPdf = Print("h263_amr.3gp");
    QString strText = QString::fromUtf8(Run("pdftotext", {strPdf, "-"}));
    for (const char* psz : {"root", "moov", "stsd", "d263", "damr", "mdat"})
        EXPECT_TRUE(strText.contains(psz)) << psz << " not in:\n" << strText.toStdString();
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(PrintToPdf, TheBoxesAreVectorOutlinesAndNoImage)
{
    QString strPdf = Print("h263_amr.3gp");
    QByteArray images = Run("pdfimages", {"-list", strPdf});
    EXPECT_EQ(images.count('\n'), 2) << images.toStdString();   // the heading lines alone
    QString strSvg = m_dir.filePath("map.svg");
    Run("pdftocairo", {"-svg", strPdf, strSvg});
    QFile file(strSvg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray svg = file.readAll();
    EXPECT_EQ(svg.count("<image"), 0);
    // Each box and its label frame: one stroked outline.
    int nBoxes = dynamic_cast<CMyTesseryDoc*>(Frame()->GetActiveDocument())->GetBoxCount() + 1;
    EXPECT_EQ(svg.count("fill:none;stroke-width:1;"), 2 * nBoxes);
}

// Print preview shows the page much smaller than it prints: every outline
// that crosses the page's middle row still shows there.
TEST_F(PrintToPdf, PreviewKeepsTheThinOutlinesVisible)
{
    ASSERT_NE(OpenSample("h263_amr.3gp"), nullptr);
    QImage img;
    Seam().m_fnDialog = [&](QDialog* pDlg) {
        QPrintPreviewWidget* pPreview = pDlg->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pPreview, nullptr);
        pDlg->resize(600, 700);
        pPreview->fitInView();
        QCoreApplication::processEvents();
        img = pPreview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        pDlg->reject();
    };
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    ASSERT_FALSE(img.isNull());

    // The paper: the white area of the preview.
    QRect rcPaper;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == qRgb(255, 255, 255)) rcPaper |= QRect(x, y, 1, 1);
    ASSERT_GT(rcPaper.width(), 200);
    // The page as it prints, and a row across it far from every box's top and bottom.
    QPrinter* pPrinter = AfxGetApp()->GetPrinter();
    QRectF rcPage = pPrinter->pageLayout().paintRectPixels(AFX_PRINT_DPI);
    int cx = (int)rcPage.width(), cy = (int)rcPage.height();
    CRecordingDC dc;
    dc.SetPrinting(true);
    dc.SetSurfaceRect(CRect(0, 0, cx, cy));
    ActiveView()->OnDraw(&dc);
    std::vector<CDCCall> vecRects = dc.GetCalls(DCOp::Rectangle);
    int yRow = 0, nBestGap = -1;
    for (int y = cy / 4; y < cy * 3 / 4; ++y) {
        int nGap = cy;
        for (const CDCCall& call : vecRects)
            nGap = std::min({nGap, std::abs(call.m_rc.top - y), std::abs(call.m_rc.bottom - 1 - y)});
        if (nGap > nBestGap) nBestGap = nGap, yRow = y;
    }
    // The outermost box spans the page: its sides place the others.
    auto dark = [&](int x, int y) { return qGray(img.pixel(x, y)) < 220; };
    int xMiddle = rcPaper.center().x();
    int yTop = rcPaper.top(), yBottom = rcPaper.bottom();
    while (yTop < yBottom && !dark(xMiddle, yTop)) ++yTop;
    while (yBottom > yTop && !dark(xMiddle, yBottom)) --yBottom;
    ASSERT_GT(yBottom - yTop, rcPaper.height() / 2);
    int yPreview = yTop + (int)std::lround((double)yRow * (yBottom - yTop) / (cy - 1));
    int xFirst = rcPaper.left(), xLast = rcPaper.right();
    while (xFirst < xLast && !dark(xFirst, yPreview)) ++xFirst;
    while (xLast > xFirst && !dark(xLast, yPreview)) --xLast;
    ASSERT_GT(xLast - xFirst, rcPaper.width() / 2);
    // Every outline makes a dark mark; a few close ones may run together.
    std::set<int> setEdges;
    for (const CDCCall& call : vecRects)
        if (call.m_rc.top <= yRow && yRow < call.m_rc.bottom)
            for (int x : {call.m_rc.left, call.m_rc.right - 1})
                setEdges.insert(xFirst + (int)std::lround((double)x * (xLast - xFirst) / (cx - 1)));
    ASSERT_GT(setEdges.size(), 10u);
    int nMarks = 0;
    for (int x = xFirst; x <= xLast; ++x)
        if (dark(x, yPreview) && !dark(x - 1, yPreview)) ++nMarks;
    EXPECT_GE(nMarks * 10, (int)setEdges.size() * 9) << nMarks << " marks of " << setEdges.size() << " outlines";
}

// With 查看 → 按字节比例 the printed page is the byte map: mdat's payload over
// most of it, the labels as text.
TEST_F(PrintToPdf, TheByteMapPrintsAsItShows)
{
    CMyTesseryView::SetByteMap(TRUE);
    CMyTesseryDoc::SetStandardRules(TRUE);
    QString strPdf = Print("diff/film.mp4");
    CMyTesseryView::SetByteMap(FALSE);
    CMyTesseryDoc::SetStandardRules(FALSE);
    QString strText = QString::fromUtf8(Run("pdftotext", {strPdf, "-"}));
    for (const char* psz : {"root", "mdat", "moov"})
        EXPECT_TRUE(strText.contains(psz)) << psz << " not in:\n" << strText.toStdString();
    Run("pdftoppm", {"-png", "-r", "30", "-singlefile", strPdf, m_dir.filePath("page")});
    QImage page(m_dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    int nPayload = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) nPayload += (page.pixel(x, y) & 0xFFFFFF) == 0xCDDEF0;
    EXPECT_GT(nPayload, page.width() * page.height() / 2);
    EXPECT_TRUE(m_messages.empty());
}

}  // namespace
