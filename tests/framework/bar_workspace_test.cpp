// SPDX-License-Identifier: Apache-2.0
// The drag rectangle of a bar moved over the MDI workspace shows there: its
// exclusive-or with the halftone pattern must differ clearly from the
// workspace colour.
#include <QImage>
#include <QTest>
#include <cstdlib>

#include "tests/framework/AppFixture.h"
#include "tests/framework/BarTestSupport.h"
#include "framework/DC.h"
#include "framework/DockContext.h"

TEST_F(CAppFixture, ADragRectangleOverTheWorkspaceShowsClearly)
{
    CFixedBar bar;
    ASSERT_TRUE(DockOnTheLeft(m_pFrame, &bar));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame->GetWidget()));

    QTest::mousePress(bar.GetClientWidget(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(bar.m_pDockContext->IsTracking());
    // The middle of the workspace: the bar would float there.
    CRect rcClient;
    m_pFrame->GetMDIClient()->GetWindowRect(&rcClient);
    CPoint ptMiddle = rcClient.CenterPoint();
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    QTest::mouseMove(m_pFrame->GetWidget(), QPoint(ptMiddle.x - rcFrame.left, ptMiddle.y - rcFrame.top));
    ASSERT_EQ(bar.m_pDockContext->GetDropTarget(), nullptr);
    CRect rcDrag = bar.m_pDockContext->GetDragRect();
    ASSERT_TRUE(rcClient.PtInRect(rcDrag.TopLeft()) && rcClient.PtInRect(CPoint(rcDrag.right - 1, rcDrag.top)));

    const QImage* pImage = m_pFrame->GetLockImage();
    ASSERT_NE(pImage, nullptr);
    COLORREF crWorkspace = GetSysColor(COLOR_APPWORKSPACE);
    QRgb rgbWorkspace = qRgb(GetRValue(crWorkspace), GetGValue(crWorkspace), GetBValue(crWorkspace));
    // The rows just above the rectangle show the bare workspace.
    int y = rcDrag.top - rcFrame.top, x0 = rcDrag.left - rcFrame.left, x1 = rcDrag.right - rcFrame.left;
    EXPECT_EQ(pImage->pixel(x0 + 5, y - 2) & 0xFFFFFF, rgbWorkspace & 0xFFFFFF);
    int nClear = 0, nCount = 0;
    for (int x = x0; x < x1; ++x) {
        QRgb rgb = pImage->pixel(x, y + 1);
        ++nCount;
        if (std::abs(qRed(rgb) - qRed(rgbWorkspace)) >= 64 && std::abs(qGreen(rgb) - qGreen(rgbWorkspace)) >= 64 &&
            std::abs(qBlue(rgb) - qBlue(rgbWorkspace)) >= 64)
            ++nClear;
    }
    // The halftone pattern inverts every other pixel.
    EXPECT_GE(nClear, nCount / 3);
    bar.m_pDockContext->CancelDrag();
    QTest::mouseRelease(m_pFrame->GetWidget(), Qt::LeftButton, {}, QPoint(10, 10));
    bar.DestroyWindow();
}
