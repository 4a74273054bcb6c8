// SPDX-License-Identifier: Apache-2.0
// Dialogs from templates: data exchange, the length check, OK and Cancel.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "framework/Dialog.h"
#include "framework/Resources.h"
#include "tests/framework/TestUiSeam.h"

namespace {
// Runs template dialogs modally with a scripted user and checks what passes between controls and
// members. A test stores a lambda in the seam's m_fnModal and calls DoModal. The lambda works the
// controls while the dialog is up and ends it with OK or Cancel, and the test then looks at the
// result code, the members and the messages the seam collected.
constexpr UINT IDD_TESTFILTER = 930;

class CFilterDlg : public CDialog {
public:
    CFilterDlg() : CDialog(IDD_TESTFILTER) {}
    // The same function fills the edit when the dialog opens and reads it back on OK. The limit
    // check comes after DDX_Text because it looks at m_strType, which DDX_Text has just stored.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1000, m_strType);
        DDV_MaxChars(pDX, m_strType, 5);
    }
    CString m_strType;
};

struct DlgFixture : ::testing::Test {
    CTestUiSeam m_seam;
    void SetUp() override
    {
        // Static because registration is given a pointer, which has to stay valid after SetUp
        // returns. SetUp runs for each test and registers the same address again.
        static const AFX_DIALOG dlg = {IDD_TESTFILTER, DS_MODALFRAME, 0, 0, 180, 60, "类型", "宋体", 9,
                                       {{"EDIT", "", 1000, ES_AUTOHSCROLL, 10, 10, 100, 14},
                                        {"BUTTON", "确定", IDOK, BS_DEFPUSHBUTTON, 120, 7, 50, 14},
                                        {"BUTTON", "取消", IDCANCEL, BS_PUSHBUTTON, 120, 25, 50, 14}}};
        AfxRegisterDialog(&dlg);
    }
    // Gives null when the control's widget is not a QLineEdit; the tests use the result unchecked.
    static QLineEdit* Edit(CDialog* p) { return qobject_cast<QLineEdit*>(p->GetDlgItem(1000)->GetClientWidget()); }
};

TEST_F(DlgFixture, TooLongTextKeepsTheDialogOpen)
{
    CFilterDlg dlg;
    dlg.m_strType = "mdat";
    bool bStillOpen = false;
    m_seam.m_fnModal = [&](CDialog* p) {
        QLineEdit* pEdit = Edit(p);
        EXPECT_EQ(pEdit->text().toStdString(), "mdat");   // filled by OnInitDialog
        // Sets the text in one go, so seven characters get into the edit and it is OK that meets
        // the limit of five.
        pEdit->setText("abcdefg");
        p->ClickButton(IDOK);
        bStillOpen = p->IsModalRunning();
        pEdit->setText("moov");
        p->ClickButton(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bStillOpen);
    // Exactly one message: the second OK, with the four characters of "moov", passes silently.
    ASSERT_EQ(m_seam.m_messages.size(), 1u);
    EXPECT_EQ(m_seam.m_messages[0], "请输入不超过 5 个字符。");
    EXPECT_EQ(dlg.m_strType.str(), "moov");
}

TEST_F(DlgFixture, TheFirstEditHasItsTextSelectedSoTypingReplacesIt)
{
    CFilterDlg dlg;
    dlg.m_strType = "trak";
    m_seam.m_fnModal = [&](CDialog* p) {
        QLineEdit* pEdit = Edit(p);
        EXPECT_EQ(pEdit->selectedText().toStdString(), "trak");
        // No clearing or selecting first: the keys replace "trak" only because the dialog selected
        // it on opening.
        QTest::keyClicks(pEdit, "moov");
        p->ClickButton(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strType.str(), "moov");
}

TEST_F(DlgFixture, EditTakesAtMostTheLimitInCodePageBytes)
{
    CFilterDlg dlg;
    std::string strTyped;
    m_seam.m_fnModal = [&](CDialog* p) {
        QLineEdit* pEdit = Edit(p);
        // Typed one character at a time; each goes through the edit's check.
        for (QChar ch : QString::fromUtf8("ab中文x")) pEdit->insert(QString(ch));
        // The refused character does not block what follows: x still fits as the fifth byte, 2 + 2
        // + 1. The limit counts code page bytes, although the text is read back here as UTF-8,
        // where the same characters take six.
        strTyped = pEdit->text().toUtf8().toStdString();
        p->ClickButton(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // "ab" and one Chinese character make 4 bytes; the second would make 6.
    EXPECT_EQ(strTyped, "ab中x");
    EXPECT_TRUE(dlg.m_strType.IsEmpty());   // Cancel reads nothing back
}

TEST_F(DlgFixture, DialogUnitsFollowTheFont)
{
    CFilterDlg dlg;
    CRect rcEdit;
    m_seam.m_fnModal = [&](CDialog* p) {
        p->GetDlgItem(1000)->GetWindowRect(&rcEdit);
        // GetWindowRect answers in screen coordinates, while the mapped template rectangle is
        // relative to the dialog.
        p->ScreenToClient(&rcEdit);
        // The edit's template entry as corners: position 10, 10 and size 100 by 14 give 110 and
        // 24. MapDialogRect turns it from dialog units into pixels in place.
        CRect rc(10, 10, 110, 24);
        p->MapDialogRect(&rc);
        EXPECT_EQ(rcEdit, rc);
        EXPECT_GT(rc.Width(), 100);
        p->ClickButton(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(CDialog(4242).DoModal(), -1);   // no such template
}
}  // namespace

namespace {
constexpr UINT IDD_TESTRADIOS = 931;

// Two groups of radio buttons: 1100..1102 and 1200..1201.
class CRadioDlg : public CDialog {
public:
    CRadioDlg() : CDialog(IDD_TESTRADIOS) {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Takes the ID of the group's first button. The member is the checked button's index
        // counted from there, or -1 when none is checked.
        DDX_Radio(pDX, 1100, m_nFirst);
        DDX_Radio(pDX, 1200, m_nSecond);
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // A call with pHandlerInfo set only asks who would handle the command, so it is not
        // recorded. The ID range keeps OK out of the list, and every call still goes on to
        // CDialog.
        if (nCode == CN_COMMAND && nID >= 1100 && nID < 1300 && !pHandlerInfo) m_vecCommands.push_back(nID);
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    // Index 1 checks 1101 at the start and -1 leaves the second group blank, which is what the
    // test finds in "filled".
    int m_nFirst = 1, m_nSecond = -1;
    std::vector<UINT> m_vecCommands;
};
}  // namespace

TEST_F(DlgFixture, RadioButtonsOfAGroupAreCheckedOneAtATimeAndExchangedByIndex)
{
    constexpr DWORD RADIO = WS_TABSTOP | BS_AUTORADIOBUTTON;
    // WS_GROUP on 1100 and 1200 marks where each group begins, so the first group ends at 1102.
    static const AFX_DIALOG dlg = {IDD_TESTRADIOS, DS_MODALFRAME, 0, 0, 180, 90, "单选", "宋体", 9,
                                   {{"BUTTON", "甲(&A)", 1100, RADIO | WS_GROUP, 10, 10, 60, 10},
                                    {"BUTTON", "乙(&B)", 1101, RADIO, 10, 22, 60, 10},
                                    {"BUTTON", "丙(&C)", 1102, RADIO, 10, 34, 60, 10},
                                    {"BUTTON", "一", 1200, RADIO | WS_GROUP, 90, 10, 60, 10},
                                    {"BUTTON", "二", 1201, RADIO, 90, 22, 60, 10},
                                    {"BUTTON", "确定", IDOK, BS_DEFPUSHBUTTON, 120, 60, 50, 14}}};
    AfxRegisterDialog(&dlg);
    CRadioDlg d;
    std::vector<UINT> filled;
    m_seam.m_fnModal = [&](CDialog* p) {
        for (int nID : {1100, 1101, 1102, 1200, 1201}) filled.push_back(p->IsDlgButtonChecked(nID));
        p->ClickButton(1102);
        p->ClickButton(1201);
        // A click in one group leaves the other's as it is.
        EXPECT_EQ(p->IsDlgButtonChecked(1101), 0u);
        EXPECT_EQ(p->IsDlgButtonChecked(1102), 1u);
        EXPECT_EQ(p->IsDlgButtonChecked(1201), 1u);
        // Checking by program also clears the group's other button, but sends no command: 1200 is
        // missing from the recorded list below.
        p->CheckDlgButton(1200, 1);
        EXPECT_EQ(p->IsDlgButtonChecked(1201), 0u);
        // Enter on one of them is OK.
        QWidget* pRadio = p->GetDlgItem(1102)->GetClientWidget();
        pRadio->setFocus();
        QTest::keyClick(pRadio, Qt::Key_Return);
        EXPECT_FALSE(p->IsModalRunning());
    };
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(filled, (std::vector<UINT>{0, 1, 0, 0, 0}));
    // 1102 is the third button of its group, index 2; 1200 is the first of its own, index 0.
    EXPECT_EQ(d.m_nFirst, 2);
    EXPECT_EQ(d.m_nSecond, 0);
    EXPECT_EQ(d.m_vecCommands, (std::vector<UINT>{1102, 1201}));
}
