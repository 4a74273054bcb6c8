// SPDX-License-Identifier: Apache-2.0
// A maximised document window: its caption merges into the main frame's, as
// on the desktop. It shows no caption of its own inside the area; its icon
// (with its system menu) and its minimise, restore and close buttons stand at
// the two ends of the main frame's menu bar; the title names it.
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

#include "framework/MDIFrameWnd.h"

namespace {
QToolButton* MakeButton(QWidget* pParent, const char* pszName, const char* pszTip, QStyle::StandardPixmap icon)
{
    QToolButton* pButton = new QToolButton(pParent);
    pButton->setObjectName(pszName);
    pButton->setToolTip(QString::fromUtf8(pszTip));
    pButton->setIcon(pButton->style()->standardIcon(icon, nullptr, pButton));
    pButton->setIconSize(QSize(12, 12));
    pButton->setAutoRaise(true);
    pButton->setFocusPolicy(Qt::NoFocus);
    return pButton;
}
}  // namespace

void CMDIFrameWnd::OnMDIChildStateChanged(CMDIChildWnd* pChild)
{
    if (QMdiSubWindow* pSub = pChild ? pChild->GetSubWindow() : nullptr) {
        Qt::WindowFlags flags = pSub->windowFlags();
        Qt::WindowFlags flagsNew = pSub->isMaximized() ? flags | Qt::FramelessWindowHint
                                                       : flags & ~Qt::FramelessWindowHint;
        if (flagsNew != flags) pSub->setWindowFlags(flagsNew);

    }
    if (!m_hWnd) return;
    UpdateMaximizedControls();
    OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::UpdateMaximizedControls()
{
    QMenuBar* pBar = GetMenuBar();
    if (!pBar) return;
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pChild = MDIGetActive(&bMaximized);
    bool bShow = pChild && bMaximized;
    if (bShow && !m_pChildButtons) {
        QWidget* pBox = new QWidget(pBar);
        QHBoxLayout* pLayout = new QHBoxLayout(pBox);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->setSpacing(0);
        QToolButton* pMin = MakeButton(pBox, "afxChildMinimize", "最小化", QStyle::SP_TitleBarMinButton);
        QToolButton* pRestore = MakeButton(pBox, "afxChildRestore", "还原", QStyle::SP_TitleBarNormalButton);
        QToolButton* pClose = MakeButton(pBox, "afxChildClose", "关闭", QStyle::SP_TitleBarCloseButton);
        for (QToolButton* p : {pMin, pRestore, pClose}) pLayout->addWidget(p);
        // Each acts on the window that is active when it is pressed.
        QObject::connect(pMin, &QToolButton::clicked, pBox, [this] {
            if (CMDIChildWnd* p = MDIGetActive()) p->GetSubWindow()->showMinimized();
        });
        QObject::connect(pRestore, &QToolButton::clicked, pBox, [this] {
            if (CMDIChildWnd* p = MDIGetActive()) p->GetSubWindow()->showNormal();
        });
        QObject::connect(pClose, &QToolButton::clicked, pBox, [this] { MDICloseActive(); });
        m_pChildButtons = pBox;

        QToolButton* pIcon = MakeButton(pBar, "afxChildSystemMenu", "", QStyle::SP_TitleBarMenuButton);
        QObject::connect(pIcon, &QToolButton::clicked, pIcon, [this, pIcon] {
            CMDIChildWnd* p = MDIGetActive();
            if (QMenu* pMenu = p ? p->GetSubWindow()->systemMenu() : nullptr)
                pMenu->exec(pIcon->mapToGlobal(QPoint(0, pIcon->height())));
        });
        m_pChildIcon = pIcon;
    }
    if (!m_pChildButtons) return;
    if (bShow && !pChild->GetSubWindow()->windowIcon().isNull())
        static_cast<QToolButton*>(m_pChildIcon.data())->setIcon(pChild->GetSubWindow()->windowIcon());
    int nHeight = pBar->sizeHint().height();
    pBar->setCornerWidget(bShow ? m_pChildButtons.data() : nullptr, Qt::TopRightCorner);
    pBar->setCornerWidget(bShow ? m_pChildIcon.data() : nullptr, Qt::TopLeftCorner);
    m_pChildButtons->setVisible(bShow);
    m_pChildIcon->setVisible(bShow);
    // Buttons taller than the menus would make the menu bar taller.
    if (pBar->sizeHint().height() != nHeight) DoNcCalcSize();
}
