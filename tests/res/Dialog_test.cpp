// SPDX-License-Identifier: Apache-2.0
#include <string>

#include "tests/res/ResTestSupport.h"
#include "framework/Resources.h"

namespace {
// Checks dialog templates 100, 130, 131 and 132 as data, without opening a window. Each test finds
// a template by id, picks controls out of it with FindControl and looks at their ids and, for
// some, their style, text or placement. ExpectTidyLayout then checks the geometry of the whole
// template. FindControl returns the first match as a pointer into the dialog's own list, or null,
// so callers assert on it before reading through it.
const AFX_DIALOG_CONTROL* FindControl(const AFX_DIALOG& dlg, const char* pszClass, int nID, const char* pszText = nullptr)
{
    // Class, id and, if given, text must match. The text is needed where ids repeat: both statics
    // of the About box have id -1. A control without text counts as having an empty one.
    for (const AFX_DIALOG_CONTROL& ctl : dlg.controls)
        if (std::string(ctl.pszClass) == pszClass && ctl.nID == nID &&
            (!pszText || std::string(ctl.pszText ? ctl.pszText : "") == pszText))
            return &ctl;
    return nullptr;
}

void ExpectPlacement(const AFX_DIALOG_CONTROL& ctl, int x, int y, int cx, int cy)
{
    EXPECT_EQ(ctl.x, x);
    EXPECT_EQ(ctl.y, y);
    EXPECT_EQ(ctl.cx, cx);
    EXPECT_EQ(ctl.cy, cy);
}

// Every control lies inside the dialog and no two overlap.
void ExpectTidyLayout(const AFX_DIALOG& dlg)
{
    for (size_t i = 0; i < dlg.controls.size(); ++i) {
        const AFX_DIALOG_CONTROL& a = dlg.controls[i];
        SCOPED_TRACE(Text(a.pszText));
        // Touching the right or bottom edge is allowed. The About box's OK button ends at 178 + 50
        // = 228, within the width of 235.
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.cx > 0 && a.cy > 0 && a.x + a.cx <= dlg.cx && a.y + a.cy <= dlg.cy);
        EXPECT_TRUE(a.dwStyle & WS_CHILD);
        EXPECT_TRUE(a.dwStyle & WS_VISIBLE);
        // Starting at i + 1 compares each pair once and never a control with itself.
        for (size_t j = i + 1; j < dlg.controls.size(); ++j) {
            const AFX_DIALOG_CONTROL& b = dlg.controls[j];
            // Two rectangles overlap only if they do so on both axes. The strict comparisons let
            // neighbours share an edge: one ending at x = 32 and another starting at 32 do not
            // overlap.
            bool bOverlap = a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
            EXPECT_FALSE(bOverlap) << "overlaps " << Text(b.pszText);
        }
    }
}
}  // namespace

TEST_F(CAppResourcesTest, AboutDialogHasItsFrameAndControls)
{
    const AFX_DIALOG* pDlg = AfxFindDialog(100);
    ASSERT_NE(pDlg, nullptr);
    // The whole style is compared, so an extra bit fails too; the box filter test masks out the
    // three bits it cares about.
    EXPECT_EQ(pDlg->dwStyle, 0x80C800C0u);
    EXPECT_EQ(pDlg->cx, 235);
    EXPECT_EQ(pDlg->cy, 55);
    EXPECT_EQ(Text(pDlg->pszCaption), "关于 Quillmap");
    EXPECT_EQ(Text(pDlg->pszFont), "宋体");
    EXPECT_EQ(pDlg->nPointSize, 9);
    ASSERT_EQ(pDlg->controls.size(), 3u);

    // The text "#128" refers to an icon by number, which is why icon 128 must be registered as
    // well.
    const AFX_DIALOG_CONTROL* pIcon = FindControl(*pDlg, "STATIC", -1, "#128");
    ASSERT_NE(pIcon, nullptr);
    // The low five bits of a static control's style hold its kind as a number, not as separate
    // flags, so they are masked and compared. SS_LEFT is 0 and could not be found by a bit test.
    EXPECT_EQ(pIcon->dwStyle & 0x1F, SS_ICON);
    ExpectPlacement(*pIcon, 11, 17, 21, 21);
    EXPECT_NE(AfxFindIcon(128), nullptr);

    const AFX_DIALOG_CONTROL* pText = FindControl(*pDlg, "STATIC", -1, "Quillmap 0.1.3b 版");
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->dwStyle & 0x1F, SS_LEFT);
    EXPECT_TRUE(pText->dwStyle & SS_NOPREFIX);
    ExpectPlacement(*pText, 43, 15, 119, 8);

    const AFX_DIALOG_CONTROL* pOK = FindControl(*pDlg, "BUTTON", 1, "确定");
    ASSERT_NE(pOK, nullptr);
    // For buttons the kind is in the low four bits, where BS_PUSHBUTTON is likewise 0.
    EXPECT_EQ(pOK->dwStyle & 0xF, BS_DEFPUSHBUTTON);
    ExpectPlacement(*pOK, 178, 7, 50, 14);

    ExpectTidyLayout(*pDlg);
}

TEST_F(CAppResourcesTest, BoxFilterDialogHasEditOkAndCancel)
{
    const AFX_DIALOG* pDlg = AfxFindDialog(130);
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(pDlg->dwStyle & (WS_POPUP | WS_CAPTION | DS_MODALFRAME), WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    EXPECT_FALSE(Text(pDlg->pszCaption).empty());
    EXPECT_FALSE(Text(pDlg->pszFont).empty());
    EXPECT_GT(pDlg->nPointSize, 0);

    const AFX_DIALOG_CONTROL* pEdit = FindControl(*pDlg, "EDIT", 1000);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_TRUE(pEdit->dwStyle & ES_AUTOHSCROLL);
    EXPECT_TRUE(pEdit->dwStyle & WS_TABSTOP);

    const AFX_DIALOG_CONTROL* pOK = FindControl(*pDlg, "BUTTON", 1);
    const AFX_DIALOG_CONTROL* pCancel = FindControl(*pDlg, "BUTTON", 2);
    ASSERT_NE(pOK, nullptr);
    ASSERT_NE(pCancel, nullptr);
    EXPECT_EQ(pOK->dwStyle & 0xF, BS_DEFPUSHBUTTON);
    EXPECT_EQ(pCancel->dwStyle & 0xF, BS_PUSHBUTTON);
    EXPECT_FALSE(Text(pOK->pszText).empty());
    EXPECT_FALSE(Text(pCancel->pszText).empty());

    ExpectTidyLayout(*pDlg);
}

TEST_F(CAppResourcesTest, TheFindAndGoToDialogsHoldTheirControls)
{
    const AFX_DIALOG* pFind = AfxFindDialog(131);
    ASSERT_NE(pFind, nullptr);
    // The text first, for the focus; the kinds as radio buttons of one group, in id order.
    ASSERT_GE(pFind->controls.size(), 2u);
    EXPECT_EQ(Text(pFind->controls[1].pszClass), "EDIT");
    EXPECT_EQ(pFind->controls[1].nID, 1001);
    ASSERT_NE(FindControl(*pFind, "EDIT", 1002), nullptr);
    for (int nID = 1003; nID <= 1006; ++nID) {
        const AFX_DIALOG_CONTROL* pRadio = FindControl(*pFind, "BUTTON", nID);
        ASSERT_NE(pRadio, nullptr) << nID;
        EXPECT_EQ(pRadio->dwStyle & 0xF, BS_AUTORADIOBUTTON) << nID;
        // WS_GROUP starts a new group, so only the first radio button, 1003, may carry it. On
        // 1004, say, it would split the set and allow two choices at once.
        EXPECT_EQ((pRadio->dwStyle & WS_GROUP) != 0, nID == 1003) << nID;
    }
    ASSERT_NE(FindControl(*pFind, "STATIC", 1007), nullptr);
    ASSERT_NE(FindControl(*pFind, "BUTTON", 1), nullptr);
    ASSERT_NE(FindControl(*pFind, "BUTTON", 2), nullptr);
    ExpectTidyLayout(*pFind);

    const AFX_DIALOG* pGoto = AfxFindDialog(132);
    ASSERT_NE(pGoto, nullptr);
    ASSERT_NE(FindControl(*pGoto, "EDIT", 1010), nullptr);
    ASSERT_NE(FindControl(*pGoto, "BUTTON", 1), nullptr);
    ASSERT_NE(FindControl(*pGoto, "BUTTON", 2), nullptr);
    ExpectTidyLayout(*pGoto);
}
