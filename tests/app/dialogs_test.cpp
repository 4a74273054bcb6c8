// SPDX-License-Identifier: Apache-2.0
// The program's own dialogs as they open: the About box with its icon, the
// box type dialog with its label's key, both centred on the main window.
#include <QLabel>
#include <QLineEdit>

#include "tests/app/AppEnvironment.h"
#include "framework/Dialog.h"
#include "app/MainFrm.h"
#include "res/resource.h"

namespace {

class ProgramDialogs : public CAppTest {
protected:
    // What the labels of the dialog that command nID opens show, and where it opened.
    struct Seen {
        CRect rcDialog;
        QWidget* pEdit = nullptr;
        std::vector<std::string> texts;
        std::vector<bool> pictures;
        std::vector<QWidget*> buddies;
    };
    Seen Open(UINT nID)
    {
        Seen seen;
        Seam().m_fnModal = [&](CDialog* pDlg) {
            pDlg->GetWindowRect(&seen.rcDialog);
            for (CWnd* pChild : pDlg->GetChildren())
                if (auto* pLabel = qobject_cast<QLabel*>(pChild->GetClientWidget())) {
                    seen.texts.push_back(pLabel->text().toUtf8().toStdString());
                    seen.pictures.push_back(!pLabel->pixmap().isNull());
                    seen.buddies.push_back(pLabel->buddy());
                }
            if (CWnd* pEdit = pDlg->GetDlgItem(IDC_BOXTYPE)) seen.pEdit = pEdit->GetClientWidget();
            pDlg->ClickButton(IDCANCEL);
        };
        Frame()->SendMessage(WM_COMMAND, nID, 0);
        Seam().m_fnModal = nullptr;
        return seen;
    }
    void ExpectCentredOnTheMainWindow(const CRect& rcDialog)
    {
        CRect rcFrame;
        Frame()->GetWindowRect(&rcFrame);
        EXPECT_LE(std::abs(rcDialog.CenterPoint().x - rcFrame.CenterPoint().x), 1);
        EXPECT_LE(std::abs(rcDialog.CenterPoint().y - rcFrame.CenterPoint().y), 1);
    }
};

TEST_F(ProgramDialogs, TheAboutBoxShowsIcon128AndItsTextAsItStands)
{
    Frame()->MoveWindow(40, 30, 700, 500);
    Seen seen = Open(ID_APP_ABOUT);
    ASSERT_EQ(seen.texts.size(), 2u);
    EXPECT_EQ(seen.texts[0], "");
    EXPECT_TRUE(seen.pictures[0]);
    EXPECT_EQ(seen.texts[1], "Quillmap 0.1.3b 版");
    EXPECT_FALSE(seen.pictures[1]);
    ExpectCentredOnTheMainWindow(seen.rcDialog);
}

TEST_F(ProgramDialogs, TheBoxTypeLabelIsTheKeyToTheEditControl)
{
    ASSERT_NE(OpenSample("h263_amr.3gp"), nullptr);
    Frame()->MoveWindow(20, 10, 760, 560);
    Seen seen = Open(ID_SET_ONLYBOXTYPE);
    ASSERT_EQ(seen.texts.size(), 1u);
    ASSERT_NE(seen.pEdit, nullptr);
    EXPECT_EQ(seen.buddies[0], seen.pEdit);   // Alt+T goes to the edit; the '&' is not shown
    ExpectCentredOnTheMainWindow(seen.rcDialog);
}

}  // namespace
