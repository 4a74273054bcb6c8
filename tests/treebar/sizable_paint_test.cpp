// SPDX-License-Identifier: Apache-2.0
// The sizable bar's non-client drawing, its boxes, moving and floating by the
// gripper, and the tool tips of its children.
#include <QImage>
#include <cstddef>
#include <cstring>
#include <string>

#include "tests/treebar/BarFixture.h"
#include "framework/RecordingDC.h"
#include "framework/StringTable.h"

namespace {
using fixture::BarFixture;

// Docks a bar through the fixture and checks what it draws and how it answers input. Drawing is
// checked twice: as calls recorded by a CRecordingDC, which give exact rectangles, and as pixels
// of the painted widget, which show that those calls reach the screen. Mouse tests send Qt events
// to the bar's widget and then ask the bar whether it is visible, floating or tracking. Tool tip
// tests hand a filled notification to OnNotify and inspect the same memory afterwards. Tests that
// use the mouse or read pixels call RedrawWindow first, so the frame is painted before they rely
// on it.
QRgb Rgb(COLORREF cr) { return qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }
// A COLORREF keeps red in its low byte, a QRgb keeps blue there and an opaque alpha on top, so a
// system colour has to pass through Rgb before it can equal a QImage pixel: red 0x000000FF becomes
// 0xFFFF0000.
QRgb SysRgb(int nIndex) { return Rgb(GetSysColor(nIndex)); }

// Rectangles are in window coordinates with right and bottom exclusive: a close box of (179, 3,
// 190, 14) covers columns 179 to 189, 11 pixels.
struct PaintCase {
    UINT nDockBarId;
    CSize sizeDefault;
    CRect rcClose, rcFloat, rcLine1, rcLine2;
};

class NcPaintTest : public BarFixture, public ::testing::WithParamInterface<PaintCase> {};

// The order of the calls is part of the expectation: close box before float box, sizing edge
// before the two grip lines.
TEST_P(NcPaintTest, DrawsEdgeBoxesAndGripLinesWhereTheSideSaysAndClipsTheClient)
{
    const PaintCase& c = GetParam();
    SetUpDocked(c.nDockBarId, c.sizeDefault);
    CRecordingDC dc;
    m_bar.PaintNonClient(&dc);
    auto exclude = dc.GetCalls(DCOp::ExcludeClipRect);
    // An ASSERT, as the next line indexes the list; with EXPECT an empty list would be read out of
    // bounds.
    ASSERT_EQ(exclude.size(), 1u);
    EXPECT_EQ(exclude[0].m_rc, m_bar.GetClientRectInWindow());
    auto controls = dc.GetCalls(DCOp::DrawFrameControl);
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0].m_rc, c.rcClose);
    EXPECT_EQ(controls[0].m_nFormat, DFC_CAPTION);
    EXPECT_EQ(controls[0].m_nFlags, DFCS_CAPTIONCLOSE);
    EXPECT_EQ(controls[1].m_rc, c.rcFloat);
    EXPECT_EQ(controls[1].m_nFlags, DFCS_CAPTIONMAX);
    auto frames = dc.GetCalls(DCOp::Draw3dRect);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].m_rc, m_bar.m_rcSizingEdge);
    EXPECT_EQ(frames[1].m_rc, c.rcLine1);
    EXPECT_EQ(frames[2].m_rc, c.rcLine2);
    // Draw3dRect takes the top-left colour first and the bottom-right colour second, so highlight
    // then shadow makes the edge and both lines look raised.
    for (const CDCCall& call : frames) {
        EXPECT_EQ(call.m_crFirst, GetSysColor(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(call.m_crSecond, GetSysColor(COLOR_BTNSHADOW));
    }
    // The rectangles the bar keeps must equal the ones it drew, or the stored boxes and the
    // visible ones would drift apart.
    EXPECT_EQ(m_bar.m_rcCloseBox, c.rcClose);
    EXPECT_EQ(m_bar.m_rcFloatBox, c.rcFloat);
}

// On the left side the boxes sit in a row: float ends at 177, close starts at 179, and the lines
// stop at 162, four pixels before the float box. On the top side they stack: close ends at 22,
// float runs from 23 to 35, and the now vertical lines start at 38. Both lines are 3 pixels thick
// with one pixel between them, 5 to 8 and 9 to 12.
INSTANTIATE_TEST_SUITE_P(
    Sides, NcPaintTest,
    ::testing::Values(PaintCase{AFX_IDW_DOCKBAR_LEFT, CSize(200, 200), CRect(179, 3, 190, 14), CRect(166, 3, 177, 14),
                                CRect(10, 5, 162, 8), CRect(10, 9, 162, 12)},
                      PaintCase{AFX_IDW_DOCKBAR_TOP, CSize(200, 100), CRect(3, 10, 15, 22), CRect(3, 23, 15, 35),
                                CRect(5, 38, 8, 90), CRect(9, 38, 12, 90)}));

TEST_F(BarFixture, WithoutGripperOnlyTheEdgeIsDrawn)
{
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(200, 200), FALSE);
    CRecordingDC dc;
    m_bar.PaintNonClient(&dc);
    EXPECT_TRUE(dc.GetCalls(DCOp::DrawFrameControl).empty());
    ASSERT_EQ(dc.GetCalls(DCOp::Draw3dRect).size(), 1u);
    // The edge is 5 pixels wide, 194 to 199, and stays one pixel clear of the bar's right side at
    // 200.
    EXPECT_EQ(dc.GetCalls(DCOp::Draw3dRect)[0].m_rc, CRect(194, 1, 199, 399));
    // The background fills what the borders leave; the edge side has none.
    auto fills = dc.GetCalls(DCOp::FillRect);
    ASSERT_FALSE(fills.empty());
    // Left, top and bottom each give up 2 pixels to a border, while the right reaches the full
    // 200. Just the last fill is compared, so fills before it may change freely.
    EXPECT_EQ(fills.back().m_rc, CRect(2, 2, 200, 398));
    EXPECT_EQ(fills.back().m_brushArg.m_crColor, GetSysColor(COLOR_BTNFACE));
}

TEST_F(BarFixture, FloatingBarDrawsNoEdgeAndNoGripper)
{
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(200, 200));
    m_bar.m_pDockContext->ToggleDocking();
    // Stops here if the bar did not float, since the checks for missing boxes and lines mean
    // nothing on a docked bar.
    ASSERT_TRUE(m_bar.IsFloating());
    CRecordingDC dc;
    m_bar.PaintNonClient(&dc);
    EXPECT_TRUE(dc.GetCalls(DCOp::DrawFrameControl).empty());
    EXPECT_TRUE(dc.GetCalls(DCOp::Draw3dRect).empty());
}

// Left-docked, 200 wide: close box (179, 3, 190, 14), float box (166, 3, 177, 14).
const QPoint kOnClose(184, 8), kOnFloat(171, 8), kOnEdge(196, 200), kOnClient(100, 200);

// A press point, a second point still inside the same box, and the pixel whose colour tells raised
// from sunken.
struct PressCase {
    QPoint ptOnBox;
    QPoint ptElsewhereOnBox;
    QPoint ptCorner;   // the box's top-left pixel
};

class PressedBoxTest : public BarFixture, public ::testing::WithParamInterface<PressCase> {};

// Follows one corner pixel through press, a move inside the box, a move off it and a release
// elsewhere. The light colour means raised, the shadow colour pressed.
TEST_P(PressedBoxTest, LooksSunkenUntilTheMouseLeavesIt)
{
    const PressCase& c = GetParam();
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(200, 200));
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    // Has to refer to the bar's live image: the same variable is read after each event and is
    // expected to show the repainted state.
    const QImage& img = m_bar.GetBackingImage();
    EXPECT_EQ(img.pixel(c.ptCorner), SysRgb(COLOR_3DLIGHT));
    QTest::mousePress(BarWidget(), Qt::LeftButton, {}, c.ptOnBox);
    EXPECT_EQ(img.pixel(c.ptCorner), SysRgb(COLOR_BTNSHADOW));
    QTest::mouseMove(BarWidget(), c.ptElsewhereOnBox);
    EXPECT_EQ(img.pixel(c.ptCorner), SysRgb(COLOR_BTNSHADOW));
    // The button is still down here; leaving the box alone must raise it again.
    QTest::mouseMove(BarWidget(), kOnEdge);
    EXPECT_EQ(img.pixel(c.ptCorner), SysRgb(COLOR_3DLIGHT));
    // Released away from the box, the press must come to nothing. Both effects are checked for
    // either box: the bar is neither hidden nor floated.
    QTest::mouseRelease(BarWidget(), Qt::LeftButton, {}, kOnClient);
    EXPECT_TRUE(m_bar.IsWindowVisible());
    EXPECT_FALSE(m_bar.IsFloating());
}

INSTANTIATE_TEST_SUITE_P(Boxes, PressedBoxTest,
                         ::testing::Values(PressCase{kOnClose, QPoint(185, 9), QPoint(179, 3)},
                                           PressCase{kOnFloat, QPoint(172, 9), QPoint(166, 3)}));

TEST_F(BarFixture, ReleaseOnTheCloseBoxHidesTheBar)
{
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(200, 200));
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    QTest::mousePress(BarWidget(), Qt::LeftButton, {}, kOnClose);
    QTest::mouseRelease(BarWidget(), Qt::LeftButton, {}, kOnClose);
    EXPECT_FALSE(m_bar.IsWindowVisible());
    CDockBar* pLeft = static_cast<CDockBar*>(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT));
    // Closing also takes the bar out of its dock bar, and the frame that then holds it must be
    // hidden too, or an empty frame would stay on screen.
    EXPECT_FALSE(pLeft->HasBar(&m_bar));
    ASSERT_NE(m_bar.GetDockingFrame(), nullptr);
    EXPECT_FALSE(m_bar.GetDockingFrame()->IsWindowVisible());
}

TEST_F(BarFixture, ReleaseOnTheFloatBoxFloatsTheBar)
{
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(200, 200));
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    QTest::mousePress(BarWidget(), Qt::LeftButton, {}, kOnFloat);
    QTest::mouseRelease(BarWidget(), Qt::LeftButton, {}, kOnFloat);
    EXPECT_TRUE(m_bar.IsFloating());
    EXPECT_TRUE(m_bar.IsWindowVisible());
}

TEST_F(BarFixture, GripperPressStartsTheMoveDragAndDoubleClickFloats)
{
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(200, 200));
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    // Row 8 is the single row between the two grip lines (5 to 8 and 9 to 12, ends exclusive), so
    // the gripper must react between its lines as well as on them.
    QTest::mousePress(BarWidget(), Qt::LeftButton, {}, QPoint(60, 8));
    EXPECT_TRUE(m_bar.m_pDockContext->IsTracking());
    // Ends the first drag before the double click is sent, and shows that a cancelled drag leaves
    // the bar docked.
    m_bar.m_pDockContext->CancelDrag();
    EXPECT_FALSE(m_bar.IsFloating());
    QTest::mouseDClick(BarWidget(), Qt::LeftButton, {}, QPoint(60, 8));
    // QTest's double click contains plain presses too, which can start a drag; any such drag is
    // ended before the state is checked.
    m_bar.m_pDockContext->CancelDrag();
    EXPECT_TRUE(m_bar.IsFloating());
}

// What the bar answers to TTN_NEEDTEXTA for a tool, through its message map
// as the tip control's notification arrives: into a notification whose every byte was set beforehand, so a
// byte written past the text buffer, or a missing zero, shows.
struct CTipAnswer {
    // Not zero, so a missing terminator shows, and not a byte that can begin a UTF-8 character, so
    // no tip text can start with it.
    static constexpr unsigned char kUnwritten = 0xA5;
    BOOL bAnswered = FALSE;
    TOOLTIPTEXTA ttt;
    TOOLTIPTEXTA tttSent;

    // With TTF_IDISHWND, idFrom is read as a window handle and not as a tool number, which is why
    // the handle is stored there.
    CTipAnswer(CSizableBar& bar, const CWnd& tool, UINT uFlags = TTF_IDISHWND)
    {
        std::memset(&ttt, kUnwritten, sizeof ttt);
        ttt.hdr.hwndFrom = nullptr;
        ttt.hdr.idFrom = reinterpret_cast<UINT_PTR>(tool.m_hWnd);
        ttt.hdr.code = TTN_NEEDTEXTA;
        ttt.uFlags = uFlags;
        // Taken after uFlags is set, because that field lies behind szText and RestUntouched
        // compares it. A memcpy carries the padding bytes along too.
        std::memcpy(&tttSent, &ttt, sizeof ttt);
        LRESULT lResult = 0;
        bAnswered = bar.OnNotify(0, reinterpret_cast<LPARAM>(&ttt), &lResult);
    }
    // The text up to its zero; empty when no zero is inside the buffer.
    std::string Text() const
    {
        // The search is bounded by the buffer; building a string from text without a zero would
        // read beyond it.
        const void* pZero = std::memchr(ttt.szText, 0, sizeof ttt.szText);
        return pZero ? std::string(ttt.szText) : std::string();
    }
    // Plain char may be signed, in which case 0xA5 would be negative and never equal the constant
    // without the cast.
    bool TextWritten() const { return static_cast<unsigned char>(ttt.szText[0]) != kUnwritten; }
    // Every byte behind the text buffer as it was sent.
    bool RestUntouched() const
    {
        size_t nFrom = offsetof(TOOLTIPTEXTA, szText) + sizeof ttt.szText;
        return std::memcmp(reinterpret_cast<const char*>(&ttt) + nFrom, reinterpret_cast<const char*>(&tttSent) + nFrom,
                           sizeof ttt - nFrom) == 0;
    }
};

// strResource is the whole string, prompt and tip parted by a newline; strTip is what should come
// out.
struct TipCase {
    std::string strResource;
    std::string strTip;
};

class ToolTipTest : public BarFixture, public ::testing::WithParamInterface<TipCase> {};

TEST_P(ToolTipTest, TheSecondFieldOfTheChildsStringCutTo79Bytes)
{
    // Static, so that the registered entry and its text outlive the test body; each case writes
    // over the same two objects.
    static AFX_STRING_ENTRY entry;
    static std::string strText;
    // Assigned before c_str() is taken, as an assignment may move the characters and leave an
    // older pointer dangling.
    strText = GetParam().strResource;
    entry = {7707, strText.c_str()};
    AfxRegisterStringTable(&entry, 1);
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(200, 200));
    CWnd child;
    // The child's id equals the string's id, and that is the link by which the bar finds the tip.
    ASSERT_TRUE(child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &m_bar, 7707));
    CTipAnswer answer(m_bar, child);
    EXPECT_TRUE(answer.bAnswered);
    EXPECT_EQ(answer.Text(), GetParam().strTip);
    EXPECT_EQ(answer.TextWritten(), !GetParam().strTip.empty());   // an empty tip leaves the buffer alone
    EXPECT_TRUE(answer.RestUntouched());
    // The tip the user sees is the same text.
    EXPECT_EQ(std::string(m_bar.GetToolTipText(&child).GetString()), GetParam().strTip);
    child.DestroyWindow();
}

std::string Repeat(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// szText holds 80 bytes, so 79 remain beside the zero. The lengths 78, 79, 80 and 100 lie around
// that limit, the 79 case also showing that a third field is dropped. Without a newline there is
// no tip. The last case cuts between characters: each takes 3 bytes, 26 make 78, and a 27th would
// need 81.
INSTANTIATE_TEST_SUITE_P(Texts, ToolTipTest,
                         ::testing::Values(TipCase{"prompt\n" + Repeat("a", 100), Repeat("a", 79)},
                                           TipCase{"prompt\n" + Repeat("c", 80), Repeat("c", 79)},
                                           TipCase{"prompt\n" + Repeat("b", 79) + "\nmore", Repeat("b", 79)},
                                           TipCase{"prompt\n" + Repeat("d", 78), Repeat("d", 78)},
                                           TipCase{"prompt only", ""},
                                           TipCase{"p\n" + Repeat("数", 30), Repeat("数", 26)}));

TEST_F(BarFixture, ToolTipAnswersOnlyWindowToolsWithAnId)
{
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(200, 200));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &m_bar, 7708));
    CTipAnswer noString(m_bar, child);
    EXPECT_TRUE(noString.bAnswered);   // no string: answered, and nothing written
    EXPECT_FALSE(noString.TextWritten());
    // Without TTF_IDISHWND the request is left unanswered, though idFrom still holds the child's
    // handle.
    EXPECT_FALSE(CTipAnswer(m_bar, child, 0).bAnswered);
    // With id 0 there is no string to look up, so the bar must not claim the notification.
    child.SetDlgCtrlID(0);
    EXPECT_FALSE(CTipAnswer(m_bar, child).bAnswered);
    child.DestroyWindow();
}

// The same geometry as in PaintCase, but as single pixels, so the far corners are one less: an
// edge ending at (199, 399) has its last pixel at (198, 398).
struct ShotCase {
    UINT nDockBarId;
    CSize sizeDefault;
    QPoint ptHilite[3];   // top-left pixels of the edge and both grip lines
    QPoint ptShadow[3];   // their bottom-right pixels
    QRect rcClose;        // inclusive, as Qt counts
    QPoint ptFace;        // between or beside the boxes
};

class ScreenshotTest : public BarFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ScreenshotTest, GripperAndBoxesShowWhereTheyBelong)
{
    const ShotCase& c = GetParam();
    SetUpDocked(c.nDockBarId, c.sizeDefault);
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    QImage img = BarWidget()->grab().toImage();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(img.pixel(c.ptHilite[i]), SysRgb(COLOR_BTNHIGHLIGHT)) << i;
        EXPECT_EQ(img.pixel(c.ptShadow[i]), SysRgb(COLOR_BTNSHADOW)) << i;
    }
    EXPECT_EQ(img.pixel(c.ptFace), SysRgb(COLOR_BTNFACE));
    // The close box: raised frame at its corner and a dark glyph inside.
    EXPECT_EQ(img.pixel(c.rcClose.topLeft()), SysRgb(COLOR_3DLIGHT));
    int nGlyph = 0;
    // Skips two pixels on each side to keep the frame out of the count. For the left case right()
    // is 189, so x runs from 181 to 187, and 49 pixels are looked at.
    for (int y = c.rcClose.top() + 2; y < c.rcClose.bottom() - 1; ++y)
        for (int x = c.rcClose.left() + 2; x < c.rcClose.right() - 1; ++x)
            nGlyph += img.pixel(x, y) == SysRgb(COLOR_BTNTEXT);
    // More than a few text-coloured pixels prove that a glyph was drawn without tying the test to
    // its exact shape.
    EXPECT_GT(nGlyph, 4);
}

// The face points lie in gaps: column 178 between the float box ending at 177 and the close box at
// 179, and row 36 between the float box ending at 35 and the lines at 38.
INSTANTIATE_TEST_SUITE_P(
    Sides, ScreenshotTest,
    ::testing::Values(ShotCase{AFX_IDW_DOCKBAR_LEFT, CSize(200, 200),
                               {QPoint(194, 1), QPoint(10, 5), QPoint(10, 9)},
                               {QPoint(198, 398), QPoint(161, 7), QPoint(161, 11)},
                               QRect(179, 3, 11, 11), QPoint(178, 8)},
                      ShotCase{AFX_IDW_DOCKBAR_TOP, CSize(200, 100),
                               {QPoint(1, 94), QPoint(5, 38), QPoint(9, 38)},
                               {QPoint(598, 98), QPoint(7, 89), QPoint(11, 89)},
                               QRect(3, 10, 12, 12), QPoint(9, 36)}));

}  // namespace
