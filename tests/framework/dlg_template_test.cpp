// SPDX-License-Identifier: Apache-2.0
// Dialogs from templates: what their static controls show, also when a text
// is set later, and where the dialog opens.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <memory>

#include "framework/Dialog.h"
#include "framework/Wnd.h"
#include "framework/QtConvert.h"
#include "framework/Resources.h"
#include "tests/framework/TestUiSeam.h"

namespace {
// Registers an icon and a dialog template before each test, shows the dialog through the test seam
// and inspects the Qt widgets behind its controls. Run hands the open dialog to a test's lambda
// and cancels it afterwards. The placement tests install their own callback instead, since they
// need an owner window and the dialog's rectangle while it is open.
constexpr UINT IDD_TESTSTATICS = 931, IDI_TESTICON = 931;
constexpr int IDC_ICON = 1001, IDC_KEYED = 1002, IDC_EDIT = 1003, IDC_PLAIN = 1004, IDC_LAST = 1005;
constexpr DWORD TEXT = WS_CHILD | WS_VISIBLE | SS_LEFT;

const uint32_t* RedPixels()
{
    // Static because the caller gets only a pointer into the vector, which must outlive the icon
    // record built from it. Every pixel is opaque red, so reading one back is enough to recognise
    // the icon.
    static std::vector<uint32_t> s_pixels(32 * 32, 0xFFFF0000u);
    return s_pixels.data();
}

struct DlgTemplateFixture : ::testing::Test {
    CTestUiSeam m_seam;
    void SetUp() override
    {
        static const AFX_ICON icon = {IDI_TESTICON, {{32, RedPixels()}}};
        AfxRegisterIcon(&icon);
        // The order of the controls matters. The keyed label stands directly before the edit,
        // which becomes its target, and IDC_LAST is the final entry, so nothing follows it. The
        // text "#931" names the icon registered above by its number.
        static const AFX_DIALOG dlg = {IDD_TESTSTATICS, DS_MODALFRAME, 0, 0, 200, 80, "静态", "宋体", 9,
                                       {{"STATIC", "#931", IDC_ICON, WS_CHILD | WS_VISIBLE | SS_ICON, 4, 4, 21, 21},
                                        {"STATIC", "节点类型(&T):", IDC_KEYED, TEXT, 30, 4, 60, 8},
                                        {"EDIT", "", IDC_EDIT, ES_AUTOHSCROLL, 90, 4, 100, 14},
                                        {"STATIC", "A&&B 版", IDC_PLAIN, TEXT | SS_NOPREFIX, 30, 30, 60, 8},
                                        {"BUTTON", "确定", IDOK, BS_DEFPUSHBUTTON, 140, 60, 50, 14},
                                        {"STATIC", "末(&L)", IDC_LAST, TEXT, 30, 60, 60, 8}}};
        AfxRegisterDialog(&dlg);
    }
    // Null when the control's widget is not a QLabel, as with the edit or the button.
    static QLabel* Label(CDialog* p, int nID) { return qobject_cast<QLabel*>(p->GetDlgItem(nID)->GetClientWidget()); }
    // The width a label of this font needs for the text exactly as given.
    static int PlainWidth(QLabel* pLike, const char* pszText)
    {
        // A separate label in the same font. Plain text without a buddy keeps every '&' visible,
        // so the width can be compared with the sizeHint of a label that hides its prefix.
        QLabel label;
        label.setFont(pLike->font());
        label.setTextFormat(Qt::PlainText);
        label.setText(QString::fromUtf8(pszText));
        return label.sizeHint().width();
    }
    // Runs the dialog with fn while it is shown.
    void Run(std::function<void(CDialog*)> fn)
    {
        m_seam.m_fnModal = [fn](CDialog* p) {
            fn(p);
            // A failed ASSERT inside fn returns from fn alone, so the dialog is still cancelled
            // and DoModal comes back.
            p->ClickButton(IDCANCEL);
        };
        CDialog dlg(IDD_TESTSTATICS);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
};

TEST_F(DlgTemplateFixture, AnIconStaticShowsItsIconNotItsName)
{
    Run([](CDialog* p) {
        QLabel* pIcon = Label(p, IDC_ICON);
        EXPECT_TRUE(pIcon->text().isEmpty());
        QImage img = pIcon->pixmap().toImage();
        // Fatal, so that the pixel in the middle is read only from an image of the expected size.
        ASSERT_EQ(img.size(), QSize(32, 32));
        EXPECT_EQ(img.pixel(16, 16), 0xFFFF0000u);
    });
}

TEST_F(DlgTemplateFixture, ATextStaticsPrefixIsItsKeyToTheNextControl)
{
    Run([](CDialog* p) {
        QLabel* pKeyed = Label(p, IDC_KEYED);
        QWidget* pEdit = p->GetDlgItem(IDC_EDIT)->GetClientWidget();
        EXPECT_EQ(pKeyed->buddy(), pEdit);
        // Shown without the prefix character.
        EXPECT_EQ(pKeyed->sizeHint().width(), PlainWidth(pKeyed, "节点类型(T):"));
        // SS_NOPREFIX shows every '&'; a last label has no control to go to
        // and shows its text without prefixes.
        EXPECT_EQ(Label(p, IDC_PLAIN)->text().toStdString(), "A&&B 版");
        // Without a prefix there is no key, so the label is tied to no control even though others
        // follow it.
        EXPECT_EQ(Label(p, IDC_PLAIN)->buddy(), nullptr);
        EXPECT_EQ(Label(p, IDC_LAST)->text().toStdString(), "末(L)");
    });
}

TEST_F(DlgTemplateFixture, TextsSetLaterFollowTheSameRules)
{
    Run([](CDialog* p) {
        p->GetDlgItem(IDC_LAST)->SetWindowText("新(&N)");
        EXPECT_EQ(Label(p, IDC_LAST)->text().toStdString(), "新(N)");
        // A text set on an icon static is looked up as an icon again and never shown as text.
        p->GetDlgItem(IDC_ICON)->SetWindowText("#931");
        EXPECT_TRUE(Label(p, IDC_ICON)->text().isEmpty());
        EXPECT_FALSE(Label(p, IDC_ICON)->pixmap().isNull());
        p->GetDlgItem(IDC_ICON)->SetWindowText("#4242");   // no such icon: nothing
        EXPECT_TRUE(Label(p, IDC_ICON)->pixmap().isNull());
        EXPECT_TRUE(Label(p, IDC_ICON)->text().isEmpty());
        CString str;
        // GetWindowText returns what was set, not what the label displays, so the two differ by
        // the '&'.
        p->GetDlgItem(IDC_LAST)->GetWindowText(str);
        EXPECT_EQ(str.str(), "新(&N)");   // the text itself keeps its prefix
    });
}

// Where the dialog opens: over its owner's middle, on the screen.
struct Placement {
    const char* pszName;
    CRect rcOwner;   // empty: no owner on show
};

// GoogleTest finds this overload by the argument's type and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const Placement& c, std::ostream* pOut) { *pOut << c.pszName; }

class DlgPlacementTest : public DlgTemplateFixture, public ::testing::WithParamInterface<Placement> {};

TEST_P(DlgPlacementTest, OpensCentredOnItsOwnerAndOnTheScreen)
{
    const Placement& c = GetParam();
    std::unique_ptr<CWnd> pOwner;
    // An empty owner rectangle leaves pOwner null, and the dialog is then opened without an owner.
    if (!c.rcOwner.IsRectEmpty()) {
        pOwner = std::make_unique<CWnd>();
        ASSERT_TRUE(pOwner->CreateEx(0, nullptr, "主窗口", WS_OVERLAPPEDWINDOW, c.rcOwner.left, c.rcOwner.top,
                                     c.rcOwner.Width(), c.rcOwner.Height(), nullptr, 0));
        pOwner->ShowWindow(SW_SHOW);
    }
    CRect rcDlg;
    m_seam.m_fnModal = [&](CDialog* p) {
        p->GetWindowRect(&rcDlg);
        p->ClickButton(IDCANCEL);
    };
    CDialog dlg(IDD_TESTSTATICS, pOwner.get());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    CRect rcScreen = FromQRect(QGuiApplication::primaryScreen()->availableGeometry());
    // With no owner the dialog is expected in the middle of the screen's available area.
    CRect rcOver = c.rcOwner.IsRectEmpty() ? rcScreen : c.rcOwner;
    CPoint ptMiddle = rcOver.CenterPoint();
    CPoint ptDlg = rcDlg.CenterPoint();
    // Centring is required only when the owner lies wholly on the screen. The owner (-700, -500,
    // 100, 100) has its middle at (-300, -200), and a dialog centred there could not also satisfy
    // the check that it is on the screen.
    bool bFits = rcOver.left >= rcScreen.left && rcOver.right <= rcScreen.right && rcOver.top >= rcScreen.top &&
                 rcOver.bottom <= rcScreen.bottom;
    if (bFits) {
        // One pixel of tolerance, because halving an odd width or height rounds.
        EXPECT_LE(std::abs(ptDlg.x - ptMiddle.x), 1) << c.pszName;
        EXPECT_LE(std::abs(ptDlg.y - ptMiddle.y), 1) << c.pszName;
    }
    // Holds for every case, including the owners that reach past an edge.
    EXPECT_TRUE(rcDlg.left >= rcScreen.left && rcDlg.right <= rcScreen.right && rcDlg.top >= rcScreen.top &&
                rcDlg.bottom <= rcScreen.bottom)
        << c.pszName;
    if (pOwner) pOwner->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Owners, DlgPlacementTest,
                         ::testing::Values(Placement{"none", CRect()},
                                           Placement{"owner", CRect(100, 60, 600, 460)},
                                           Placement{"off the right edge", CRect(600, 100, 1400, 400)},
                                           Placement{"off the top left", CRect(-700, -500, 100, 100)}),
                         [](const auto& tpi) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "off the top left" becomes "off_the_top_left".
                             std::string s = tpi.param.pszName;
                             for (char& ch : s)
                                 if (ch == ' ') ch = '_';
                             return s;
                         });

}  // namespace
