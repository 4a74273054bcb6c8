// SPDX-License-Identifier: Apache-2.0
// The box details bar docked in a frame: a box shown fills the field list and
// the hex pane, which paints the header's bytes highlighted; a chosen field
// highlights its bytes; Ctrl+C copies the field list, ahead of any shortcut
// of the frame; clearing empties both panes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include "tests/boxmodel/BoxBuilder.h"
#include "treebar/BoxDetailsBar.h"
#include "tests/treebar/DockedBar.h"
#include "tests/boxmodel/ParsedFile.h"
#include "framework/QtConvert.h"

using namespace fixture;

namespace {

struct DetailsBarTest : ::testing::Test {
    CFrameWnd* m_pFrame = nullptr;   // deletes itself when destroyed
    CBoxDetailsBar m_bar;
    // ftyp at 0 (24 bytes), moov at 24, its mvhd at 32 (108 bytes), then an
    // stsz of nEntries entries at 140.
    std::unique_ptr<CParsedBytes> m_pFile;

    void SetUp() override
    {
        m_pFrame = MakeShownFrame(CRect(50, 50, 1050, 750));
        ASSERT_TRUE(DockSizableBar(m_pFrame, &m_bar, "节点详情", CSize(360, 400), 124, AFX_IDW_DOCKBAR_RIGHT));
        Load(10);
    }
    void TearDown() override
    {
        if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->DestroyWindow();
    }
    void Load(uint32_t nEntries)
    {
        std::string strSizes = U32(0) + U32(nEntries);
        for (uint32_t i = 0; i < nEntries; ++i) strSizes += U32(1000 + i);
        m_pFile = std::make_unique<CParsedBytes>(
            Box("ftyp", "isom" + U32(0x200) + "isommp42") +
            Box("moov", FullBox("mvhd", 0, 0, U32(0) + U32(0) + U32(1000) + U32(5000) + Zeros(80))) +
            FullBox("stsz", 0, 0, strSizes));
    }
    // The fixture holds the tree for the whole test: the box needs no other holder.
    void Show(const char* pszPath) { m_bar.ShowBox(CBoxRef(CBoxRef(), m_pFile->At(pszPath)), &m_pFile->m_source); }
    int RowNamed(const char* pszName)
    {
        for (int i = 0; i < m_bar.m_wndFields.GetRowCount(); ++i)
            if (m_bar.m_wndFields.GetRowText(i, 0) == pszName) return i;
        return -1;
    }
    QWidget* ListWidget() { return m_bar.m_wndFields.GetClientWidget(); }
    QWidget* HexViewport() { return static_cast<QAbstractScrollArea*>(m_bar.m_wndHex.GetClientWidget())->viewport(); }
    // The bounding box of the pixels of colour cr in the hex pane as painted.
    CRect PaintedBounds(COLORREF cr)
    {
        QImage image = HexViewport()->grab().toImage();
        CRect rc(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (ToQRgb(cr) & 0xFFFFFF)) {
                    rc.left = std::min(rc.left, x);
                    rc.top = std::min(rc.top, y);
                    rc.right = std::max(rc.right, x + 1);
                    rc.bottom = std::max(rc.bottom, y + 1);
                }
        return rc.left == INT_MAX ? CRect() : rc;
    }
    // The pixel box of bytes [nOffset, nOffset + nSize) of the first row in
    // view, hex and text together, as the layout places them.
    CRect LaidOutBounds(int64_t nOffset, int64_t nSize)
    {
        CHexLayout layout = m_bar.m_wndHex.GetLayout();
        int nTop = m_bar.m_wndHex.GetRowsRect().top;
        int nFirst = 0, nLast = 0;
        EXPECT_TRUE(layout.SpanInRow(m_bar.m_wndHex.GetTopRow(), nOffset, nSize, &nFirst, &nLast));
        CRect rcHex = layout.HexRect(nTop, nFirst, nLast), rcText = layout.TextRect(nTop, nFirst, nLast);
        return CRect(rcHex.left, rcHex.top, rcText.right, rcText.bottom);
    }
};

}  // namespace

TEST_F(DetailsBarTest, DocksAtTheRightWithBothPanesInside)
{
    EXPECT_EQ(m_bar.GetParent()->GetDlgCtrlID(), (int)AFX_IDW_DOCKBAR_RIGHT);
    CRect rcBar, rcFields, rcHex;
    m_bar.GetWindowRect(&rcBar);
    m_bar.m_wndFields.GetWindowRect(&rcFields);
    m_bar.m_wndHex.GetWindowRect(&rcHex);
    CRect rcIn;
    EXPECT_EQ(rcIn.IntersectRect(rcBar, rcFields) ? rcIn : CRect(), rcFields);
    EXPECT_EQ(rcIn.IntersectRect(rcBar, rcHex) ? rcIn : CRect(), rcHex);
    // A tall bar holds the list above the bytes.
    EXPECT_LE(rcFields.bottom, rcHex.top);
    EXPECT_GT(rcFields.Height(), 50);
    EXPECT_GT(rcHex.Height(), rcFields.Height());
}

TEST_F(DetailsBarTest, ABoxShownFillsTheListAndPaintsItsHeaderHighlighted)
{
    Show("/1/0");
    const std::vector<DETAIL_ROW>& rows = m_bar.GetDetails().GetRows();
    ASSERT_EQ(m_bar.m_wndFields.GetRowCount(), (int)rows.size());
    for (int i = 0; i < (int)rows.size(); ++i) {
        EXPECT_EQ(m_bar.m_wndFields.GetRowText(i, 0), rows[(size_t)i].strName) << i;
        EXPECT_EQ(m_bar.m_wndFields.GetRowText(i, 1), rows[(size_t)i].strValue) << i;
    }
    EXPECT_EQ(m_bar.m_wndFields.GetRowText(0, 1), "/1/0");
    EXPECT_EQ(m_bar.m_wndHex.GetCaption(), "共 108 字节，头部 8 字节");
    // The header's 8 bytes, in hex and as text, and nothing else in its colour.
    EXPECT_EQ(PaintedBounds(CHexPane::kHeaderColour), LaidOutBounds(32, 8));
    EXPECT_EQ(m_bar.m_wndFields.GetSelectedRow(), -1);
}

TEST_F(DetailsBarTest, ChoosingARowHighlightsTheBytesOfItsField)
{
    Show("/1/0");
    struct Case {
        const char* pszRow;
        int64_t nOffset, nSize;
    };
    const Case cases[] = {
        {"timescale", 52, 4},
        {"size", 32, 4},
        {"路径", 0, 0},   // the lines about the box highlight nothing
        {"type", 36, 4},
    };
    for (const Case& c : cases) {
        int nRow = RowNamed(c.pszRow);
        ASSERT_GE(nRow, 0) << c.pszRow;
        m_bar.m_wndFields.SelectRow(nRow);
        EXPECT_EQ(m_bar.m_wndHex.GetHighlightSize(), c.nSize) << c.pszRow;
        if (c.nSize) {
            EXPECT_EQ(m_bar.m_wndHex.GetHighlightOffset(), c.nOffset) << c.pszRow;
        }
    }
    // A click on a row does the same, and the field shows in its colour.
    QTreeWidget* pList = static_cast<QTreeWidget*>(ListWidget());
    int nRow = RowNamed("timescale");
    QRect rcItem = pList->visualItemRect(pList->topLevelItem(nRow));
    m_bar.m_wndFields.SelectRow(-1);
    EXPECT_EQ(m_bar.m_wndHex.GetHighlightSize(), 0);
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rcItem.center());
    EXPECT_EQ(m_bar.m_wndFields.GetSelectedRow(), nRow);
    EXPECT_EQ(m_bar.m_wndHex.GetHighlightOffset(), 52);
    EXPECT_EQ(m_bar.m_wndHex.GetHighlightSize(), 4);
    CRect rcField = PaintedBounds(CHexPane::kFieldColour);
    EXPECT_FALSE(rcField.IsRectEmpty());
    EXPECT_GT(rcField.top, PaintedBounds(CHexPane::kHeaderColour).top);   // on a later row than the header
}

TEST_F(DetailsBarTest, AFieldFarInTheBoxScrollsIntoViewOneBeyondTheBytesShownIsSaidSo)
{
    Load(4000);   // entries up to 16 KB into the stsz
    Show("/2");
    int nLast = RowNamed("entry[3999]");
    ASSERT_GE(nLast, 0);
    m_bar.m_wndFields.SelectRow(nLast);
    EXPECT_GT(m_bar.m_wndHex.GetTopRow(), 0);
    EXPECT_FALSE(PaintedBounds(CHexPane::kFieldColour).IsRectEmpty());

    Load(40000);   // 160 KB: the last entry lies past the 64 KB shown
    Show("/2");
    EXPECT_EQ(m_bar.GetDetails().GetBytes().size(), CBoxDetails::kMaxShownBytes);
    nLast = RowNamed("entry[39999]");
    ASSERT_GE(nLast, 0);
    m_bar.m_wndFields.SelectRow(nLast);
    EXPECT_EQ(m_bar.m_wndHex.GetTopRow(), 0);
    EXPECT_NE(m_bar.m_wndHex.GetCaption().str().find("不在显示的字节中"), std::string::npos)
        << m_bar.m_wndHex.GetCaption().str();
    EXPECT_TRUE(PaintedBounds(CHexPane::kFieldColour).IsRectEmpty());
}

TEST_F(DetailsBarTest, CtrlCInEitherPaneCopiesTheFieldListBeforeAnyShortcutOfTheFrame)
{
    // The frame's own Ctrl+C, as the main frame's accelerator is.
    int nFrameCopies = 0;
    QAction* pAction = new QAction(m_pFrame->GetWidget());
    pAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    pAction->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(pAction, &QAction::triggered, [&] { ++nFrameCopies; });
    m_pFrame->GetWidget()->addAction(pAction);
    m_pFrame->GetWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame->GetWidget()));

    Show("/1/0");
    for (QWidget* pPane : {ListWidget(), m_bar.m_wndHex.GetClientWidget()}) {
        QApplication::clipboard()->setText("before");
        pPane->setFocus();
        QTest::keyClick(pPane, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(FromQString(QApplication::clipboard()->text()), m_bar.GetDetailsText());
    }
    EXPECT_EQ(nFrameCopies, 0);
    EXPECT_NE(m_bar.GetDetailsText().str().find("timescale\t1000\n"), std::string::npos);
    // Other keys stay the panes' own: Down moves to the first row.
    ListWidget()->setFocus();
    QTest::keyClick(ListWidget(), Qt::Key_Down);
    EXPECT_EQ(m_bar.m_wndFields.GetSelectedRow(), 0);
}

TEST_F(DetailsBarTest, ClearingEmptiesBothPanesAndCopiesNothing)
{
    Show("/1/0");
    m_bar.m_wndFields.SelectRow(RowNamed("timescale"));
    m_bar.ClearDetails();
    EXPECT_EQ(m_bar.m_wndFields.GetRowCount(), 0);
    EXPECT_TRUE(m_bar.GetDetails().IsEmpty());
    EXPECT_EQ(m_bar.m_wndHex.GetHighlightSize(), 0);
    EXPECT_TRUE(PaintedBounds(CHexPane::kHeaderColour).IsRectEmpty());
    EXPECT_EQ(m_bar.m_wndHex.GetLayout().GetRowCount(), 0);
    QApplication::clipboard()->setText("before");
    m_bar.SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}
