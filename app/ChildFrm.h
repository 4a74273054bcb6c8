// SPDX-License-Identifier: Apache-2.0
// CChildFrame: the frame of a document window. On each activation it tells
// the main frame that window's document is the active one: the box tree bar
// lists it afresh.
#pragma once
#include "framework/MDIFrameWnd.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    ~CChildFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The only document window fills the room the bars leave, or is
    // maximised when the document windows were maximised last time.
    void ActivateFrame(int nCmdShow = -1) override;
    // The window, neither maximised nor minimised, covers exactly rcRoom of
    // the area the document windows stand in.
    bool Covers(const CRect& rcRoom) const;
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) override;

protected:
    DECLARE_MESSAGE_MAP()
};
