// SPDX-License-Identifier: Apache-2.0
// The view's one-box switch and box type entry: stored values, the command's
// check mark and text, and a picture that does not change.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "tests/app/AppEnvironment.h"
#include "framework/CmdUI.h"
#include "framework/Dialog.h"
#include "framework/Idle.h"
#include "app/MainFrm.h"
#include "document/MyTesseryView.h"
#include "framework/RecordingDC.h"
#include "res/resource.h"

namespace {

class BoxFilter : public CAppTest {
protected:
    void SetUp() override
    {
        CAppTest::SetUp();
        ASSERT_NE(OpenSample("h263_amr.3gp"), nullptr);
        m_pView = ActiveView();
        ASSERT_NE(m_pView, nullptr);
    }
    // The command goes in as a user's would: to the main frame, routed to the view.
    void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, nID, 0); }
    CCmdUIState Update()
    {
        CCmdUIState state;
        state.m_nID = ID_VIEW_ONLYONEBOX;
        state.DoUpdate(Frame(), TRUE);
        return state;
    }
    // Enters a type in the dialog: the text typed, then OK or Cancel.
    void EnterType(const char* pszText, int nButton)
    {
        Seam().m_fnModal = [=](CDialog* pDlg) {
            CWnd* pEdit = pDlg->GetDlgItem(IDC_BOXTYPE);
            if (auto* pLine = pEdit ? qobject_cast<QLineEdit*>(pEdit->GetClientWidget()) : nullptr)
                pLine->setText(QString::fromUtf8(pszText));
            pDlg->ClickButton(nButton);
        };
        Command(ID_SET_ONLYBOXTYPE);
        Seam().m_fnModal = nullptr;
    }
    std::string StoredType() const
    {
        return m_pView->m_pszOnlyBoxType ? std::string(m_pView->m_pszOnlyBoxType) : std::string("(null)");
    }
    std::vector<CDCCall> Picture() const
    {
        CRecordingDC dc;
        dc.SetWindow(m_pView);
        m_pView->OnDraw(&dc);
        return dc.GetCalls();
    }
    CMyTesseryView* m_pView = nullptr;
};

bool SamePicture(const std::vector<CDCCall>& a, const std::vector<CDCCall>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].m_op != b[i].m_op || a[i].m_rc != b[i].m_rc || a[i].m_strText != b[i].m_strText) return false;
    return true;
}

}  // namespace

TEST_F(BoxFilter, TheSwitchAlternatesWithItsCheckMark)
{
    auto before = Picture();
    CCmdUIState first = Update();
    EXPECT_EQ(first.m_nCheck, 0);
    EXPECT_FALSE(first.m_bTextSet);   // no type entered yet: the text is left alone
    Command(ID_VIEW_ONLYONEBOX);
    EXPECT_TRUE(m_pView->m_bOnlyOneBox);
    EXPECT_EQ(Update().m_nCheck, 1);
    Command(ID_VIEW_ONLYONEBOX);
    EXPECT_FALSE(m_pView->m_bOnlyOneBox);
    EXPECT_EQ(Update().m_nCheck, 0);
    EXPECT_TRUE(SamePicture(Picture(), before));
}

TEST_F(BoxFilter, EnteredTypesAreCutToFourBytesOfCodePage936)
{
    auto before = Picture();
    struct Case {
        const char* pszTyped;
        int nButton;
        std::string strStored;
    } cases[] = {
        {"moov", IDOK, "moov"},
        {"trakx", IDOK, "trak"},
        {"中文", IDOK, "\xd6\xd0\xce\xc4"},
        // The cut falls inside the second Chinese character.
        {"a中文", IDOK, "a\xd6\xd0\xce"},
        // Cancel stores the empty text, whatever was typed or stored before.
        {"mdat", IDCANCEL, ""},
    };
    for (const Case& c : cases) {
        EnterType(c.pszTyped, c.nButton);
        EXPECT_EQ(StoredType(), c.strStored) << c.pszTyped;
        CCmdUIState state = Update();
        EXPECT_TRUE(state.m_bTextSet) << c.pszTyped;
        EXPECT_EQ(state.m_strText, FromCodePage936(c.strStored.c_str())) << c.pszTyped;
    }
    EXPECT_TRUE(SamePicture(Picture(), before));
}

TEST_F(BoxFilter, TheEntryHoldsAtMostFiveBytesOfCodePage936)
{
    // Typed key by key, the edit keeps what fits in five bytes: two Chinese
    // characters and one ASCII letter at the most.
    struct Typed {
        const char* pszKeys;
        const char* pszKept;
    } typed[] = {{"abcdefg", "abcde"}, {"中文a字", "中文a"}, {"中文字", "中文"}, {"a中文字", "a中文"}};
    for (const Typed& t : typed) {
        QString strKept;
        Seam().m_fnModal = [&](CDialog* pDlg) {
            CWnd* pEdit = pDlg->GetDlgItem(IDC_BOXTYPE);
            auto* pLine = pEdit ? qobject_cast<QLineEdit*>(pEdit->GetClientWidget()) : nullptr;
            ASSERT_NE(pLine, nullptr);
            for (QChar ch : QString::fromUtf8(t.pszKeys)) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(pLine, &press);
            }
            strKept = pLine->text();
            pDlg->ClickButton(IDOK);
        };
        Command(ID_SET_ONLYBOXTYPE);
        Seam().m_fnModal = nullptr;
        EXPECT_EQ(strKept.toStdString(), t.pszKept) << t.pszKeys;
        EXPECT_EQ(StoredType(), ToCodePage936(CString(t.pszKept)).substr(0, 4)) << t.pszKeys;
    }
    EXPECT_TRUE(m_messages.empty());

    // A longer text that reaches the edit by other means fails validation
    // with its message, once for the dialog's own reading of its controls and
    // once for the base's; the dialog stays, and is then cancelled. The
    // reading had taken the text before it was checked: its first 4 bytes stay.
    m_messages.clear();
    EnterType("中文字", IDOK);
    EXPECT_EQ(m_messages, (std::vector<std::string>{"请输入不超过 5 个字符。", "请输入不超过 5 个字符。"}));
    EXPECT_EQ(StoredType(), "\xd6\xd0\xce\xc4");
}
