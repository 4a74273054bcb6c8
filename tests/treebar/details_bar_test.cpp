// SPDX-License-Identifier: Apache-2.0
// The box details bar docked in a frame: a box shown fills the field list and
// the hex pane, which paints the header's bytes highlighted; a chosen field
// highlights its bytes; Ctrl+C copies the field list, ahead of any shortcut
// of the frame; clearing empties both panes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "tests/boxmodel/BoxBuilder.h"
#include "treebar/BoxDetailsBar.h"
#include "tests/treebar/DockedBar.h"
#include "tests/boxmodel/ParsedFile.h"
#include "boxmodel/BoxTree.h"
#include "boxmodel/ByteReader.h"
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
    void LoadBytes(std::string strBytes) { m_pFile = std::make_unique<CParsedBytes>(std::move(strBytes)); }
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
    // The pixel box of bytes [nOffset, nOffset + nSize) of one row (the first
    // in view unless told), hex and text together, as the layout places them.
    CRect LaidOutBounds(int64_t nOffset, int64_t nSize, int64_t nRow = -1)
    {
        CHexLayout layout = m_bar.m_wndHex.GetLayout();
        if (nRow < 0) nRow = m_bar.m_wndHex.GetTopRow();
        int nRowHeight = layout.HexRect(0, 0, 0).Height();
        int nTop = m_bar.m_wndHex.GetRowsRect().top + (int)(nRow - m_bar.m_wndHex.GetTopRow()) * nRowHeight;
        int nFirst = 0, nLast = 0;
        EXPECT_TRUE(layout.SpanInRow(nRow, nOffset, nSize, &nFirst, &nLast));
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

TEST_F(DetailsBarTest, AFieldFarInTheBoxScrollsIntoViewWhereverItLies)
{
    for (uint32_t nEntries : {4000u, 400000u}) {   // entries up to 16 KB and 1.6 MB into the stsz
        Load(nEntries);
        Show("/2");
        std::string strLast = "entry[" + std::to_string(nEntries - 1) + "]";
        int nLast = RowNamed(strLast.c_str());
        ASSERT_GE(nLast, 0);
        m_bar.m_wndFields.SelectRow(nLast);
        EXPECT_GT(m_bar.m_wndHex.GetTopRow(), (int64_t)nEntries / 4 - 100);
        EXPECT_FALSE(PaintedBounds(CHexPane::kFieldColour).IsRectEmpty()) << nEntries;
        EXPECT_EQ(m_bar.m_wndHex.GetCaption().str().find("不在显示的字节中"), std::string::npos);
        EXPECT_EQ(m_bar.m_wndHex.GetShownSize(), 20 + 4 * (int64_t)nEntries);
    }
}

TEST_F(DetailsBarTest, ATablesRowOfEntriesNotShownShowsAPageOfThemDoubleClickedOrByEnter)
{
    Load(40000);
    Show("/2");
    int nGap = RowNamed("\xe2\x80\xa6");
    ASSERT_GE(nGap, 0);
    QTreeWidget* pList = static_cast<QTreeWidget*>(ListWidget());
    EXPECT_TRUE(pList->topLevelItem(nGap)->font(1).italic());
    // Chosen first, so that the click finds it where it stays.
    m_bar.m_wndFields.SelectRow(nGap);
    QRect rcItem = pList->visualItemRect(pList->topLevelItem(nGap));
    const int nRowsBefore = m_bar.m_wndFields.GetRowCount();

    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rcItem.center());
    QCursor::setPos(0, 0);   // the pointer goes: windows made later are not entered
    // Told once the click is over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_bar.m_wndFields.GetRowCount() != nRowsBefore; }, 2000));
    // The page's first entry is chosen, its bytes highlighted.
    int nRow = m_bar.m_wndFields.GetSelectedRow();
    ASSERT_GE(nRow, 0);
    EXPECT_EQ(m_bar.m_wndFields.GetRowText(nRow, 0), "entry[3]");
    EXPECT_EQ(m_bar.m_wndHex.GetHighlightOffset(), 140 + 20 + 3 * 4);
    EXPECT_EQ(m_bar.m_wndFields.GetRowCount(), (int)m_bar.GetDetails().GetRows().size());
    EXPECT_LT(m_bar.m_wndFields.GetRowCount(), 520);
    // The keys: down to the row after the page, Enter for the next.
    ListWidget()->setFocus();
    QTest::keyClick(ListWidget(), Qt::Key_End);
    QTest::keyClick(ListWidget(), Qt::Key_Up);
    ASSERT_EQ(m_bar.m_wndFields.GetRowText(m_bar.m_wndFields.GetSelectedRow(), 0), "\xe2\x80\xa6");
    QTest::keyClick(ListWidget(), Qt::Key_Return);
    EXPECT_EQ(m_bar.m_wndFields.GetRowText(m_bar.m_wndFields.GetSelectedRow(), 0), "entry[503]");
    // Enter on any other row does nothing.
    m_bar.m_wndFields.SelectRow(0);
    QTest::keyClick(ListWidget(), Qt::Key_Return);
    EXPECT_EQ(m_bar.m_wndFields.GetSelectedRow(), 0);
    EXPECT_GE(RowNamed("entry[503]"), 0);
}

TEST_F(DetailsBarTest, BytesShownChooseTheirFieldAndShowInTheHexPane)
{
    Load(40000);
    Show("/2");
    const int64_t nEntry = 140 + 20 + 30000 * 4;
    ASSERT_TRUE(m_bar.ShowBytes(nEntry + 1, 1));
    int nRow = m_bar.m_wndFields.GetSelectedRow();
    ASSERT_GE(nRow, 0);
    EXPECT_EQ(m_bar.m_wndFields.GetRowText(nRow, 0), "entry[30000]");
    EXPECT_EQ(m_bar.m_wndHex.GetHighlightOffset(), nEntry + 1);
    EXPECT_EQ(m_bar.m_wndHex.GetHighlightSize(), 1);
    EXPECT_FALSE(PaintedBounds(CHexPane::kFieldColour).IsRectEmpty());
    EXPECT_FALSE(m_bar.m_wndHex.IsWholeFileShown());
    // A byte the box does not hold: the whole file shows.
    ASSERT_TRUE(m_bar.ShowBytes(4, 4));
    EXPECT_TRUE(m_bar.m_wndHex.IsWholeFileShown());
    EXPECT_EQ(m_bar.m_wndHex.GetTopRow(), 0);
    EXPECT_EQ(m_bar.m_wndFields.GetSelectedRow(), -1);
    EXPECT_FALSE(m_bar.ShowBytes((int64_t)m_pFile->m_str.size(), 1));
    m_bar.ClearDetails();
    EXPECT_FALSE(m_bar.ShowBytes(0, 1));
}

namespace {
// A file of nSize bytes, each the low byte of its offset, read as it is asked for.
class CCountingFile final : public CByteReader {
public:
    explicit CCountingFile(int64_t nSize) : m_nSize(nSize) {}
    uint32_t ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount) override
    {
        if (nPosition < 0 || nPosition >= m_nSize) return 0;
        uint32_t n = (uint32_t)std::min<int64_t>(nCount, m_nSize - nPosition);
        for (uint32_t i = 0; i < n; ++i) static_cast<unsigned char*>(pBuffer)[i] = (unsigned char)(nPosition + i);
        m_nRead += n;
        return n;
    }
    int64_t GetSize() const override { return m_nSize; }
    int64_t m_nRead = 0;

private:
    int64_t m_nSize;
};
}  // namespace

TEST_F(DetailsBarTest, TheWholeFileOfAnySizeScrollsAndOnlyTheRowsInViewAreRead)
{
    // A box at 48 GiB of a file of 64 GiB.
    const int64_t nSize = (int64_t)64 << 30, nAt = (int64_t)48 << 30;
    CCountingFile file(nSize);
    CBoxTree tree;
    CBox* pBox = tree.GetArena().Make<CBox>();
    pBox->SetType("free");
    pBox->SetOffset64(nAt);
    pBox->SetSize64(1 << 20);
    tree.GetRoot()->AddChild(pBox);
    m_bar.ShowBox(CBoxRef(CBoxRef(), pBox), &file);
    EXPECT_EQ(m_bar.m_wndHex.GetShownSize(), 1 << 20);
    // The caption's button switches to the whole file, at the box.
    QToolButton* pButton = m_bar.m_wndHex.GetClientWidget()->findChild<QToolButton*>();
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->text(), "整个文件");
    file.m_nRead = 0;
    pButton->click();
    ASSERT_TRUE(m_bar.m_wndHex.IsWholeFileShown());
    EXPECT_EQ(m_bar.m_wndHex.GetShownSize(), nSize);
    const int64_t nPerRow = m_bar.m_wndHex.GetLayout().GetBytesPerRow();
    EXPECT_EQ(m_bar.m_wndHex.GetTopRow(), nAt / nPerRow);
    EXPECT_NE(m_bar.m_wndHex.GetCaption().str().find("整个文件"), std::string::npos);
    HexViewport()->grab();
    EXPECT_GT(file.m_nRead, 0);
    EXPECT_LT(file.m_nRead, 64 * 1024);
    // To the end, row by row and at once.
    QWidget* pHex = m_bar.m_wndHex.GetClientWidget();
    pHex->setFocus();
    QTest::keyClick(pHex, Qt::Key_End, Qt::ControlModifier);
    const int64_t nLastTop = m_bar.m_wndHex.GetTopRow();
    EXPECT_GT(nLastTop, nSize / nPerRow - 100);
    EXPECT_LE(nLastTop, nSize / nPerRow - 1);
    QTest::keyClick(pHex, Qt::Key_Up);
    EXPECT_EQ(m_bar.m_wndHex.GetTopRow(), nLastTop - 1);
    // The scroll bar's end is the file's end.
    QScrollBar* pBar = static_cast<QAbstractScrollArea*>(pHex)->verticalScrollBar();
    pBar->setValue(pBar->maximum());
    EXPECT_EQ(m_bar.m_wndHex.GetTopRow(), nLastTop);
    pBar->setValue(pBar->maximum() / 2);
    EXPECT_NEAR((double)m_bar.m_wndHex.GetTopRow(), (double)nLastTop / 2, 64.0);
    file.m_nRead = 0;
    HexViewport()->grab();
    EXPECT_LT(file.m_nRead, 64 * 1024);
    // And back to the box alone, at the same byte when the box holds it.
    pButton->click();
    EXPECT_FALSE(m_bar.m_wndHex.IsWholeFileShown());
    EXPECT_EQ(m_bar.m_wndHex.GetTopRow(), 0);
    m_bar.ClearDetails();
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

TEST_F(DetailsBarTest, ABoxSmallerThanItsHeaderShowsItsHeadersBytes)
{
    // A size of 4 under an 8-byte header: the eight bytes are shown, all of
    // them the header's.
    LoadBytes(Box("ftyp", "isom" + U32(0)) + Header(4, "zzzz") + Box("free", Zeros(8)));
    Show("/1");
    ASSERT_EQ(m_bar.GetDetails().GetSize(), 4);
    const CBoxDetails& details = m_bar.GetDetails();
    ASSERT_EQ(details.GetBytesSize(), 8);
    std::vector<unsigned char> shown(8), header = {0, 0, 0, 4, 'z', 'z', 'z', 'z'};
    EXPECT_EQ(details.ReadBytes(details.GetBytesOffset(), shown.data(), 8), 8u);
    EXPECT_EQ(shown, header);
    EXPECT_EQ(PaintedBounds(CHexPane::kHeaderColour), LaidOutBounds(16, 8));
}

TEST_F(DetailsBarTest, ChoosingTheStopRowHighlightsTheByteTheDecoderStoppedAt)
{
    // Two bytes of a third brand: the decoder stops at offset 20.
    LoadBytes(Box("ftyp", "isom" + U32(0) + "isom" + "is") + Box("free", Zeros(8)));
    Show("/0");
    int nStop = RowNamed("(中止)");
    ASSERT_GE(nStop, 0);
    m_bar.m_wndFields.SelectRow(nStop);
    EXPECT_EQ(m_bar.m_wndHex.GetHighlightOffset(), 20);
    EXPECT_EQ(m_bar.m_wndHex.GetHighlightSize(), 1);
    EXPECT_EQ(PaintedBounds(CHexPane::kFieldColour), LaidOutBounds(20, 1, m_bar.m_wndHex.GetLayout().RowOf(20)));
}

TEST_F(DetailsBarTest, AFieldChosenFarDownOrBackUpHasItsRowWhollyInView)
{
    Load(4000);
    Show("/2");
    CHexLayout layout = m_bar.m_wndHex.GetLayout();
    const CRect rcRows = m_bar.m_wndHex.GetRowsRect();
    for (const char* pszRow : {"entry[3999]", "entry[0]", "entry[2]", "entry[3999]"}) {
        int nRow = RowNamed(pszRow);
        ASSERT_GE(nRow, 0) << pszRow;
        m_bar.m_wndFields.SelectRow(nRow);
        int64_t nOffset = m_bar.m_wndHex.GetHighlightOffset();
        int64_t nHexRow = layout.RowOf(nOffset);
        ASSERT_GE(nHexRow, 0) << pszRow;
        CRect rcWant = LaidOutBounds(nOffset, 4, nHexRow);
        EXPECT_GE(rcWant.top, rcRows.top) << pszRow;
        EXPECT_LE(rcWant.bottom, rcRows.bottom) << pszRow;
        EXPECT_EQ(PaintedBounds(CHexPane::kFieldColour), rcWant) << pszRow;
    }
}
