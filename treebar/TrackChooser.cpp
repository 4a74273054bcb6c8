// SPDX-License-Identifier: Apache-2.0
#include "treebar/TrackChooser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "framework/QtConvert.h"

// Wraps a Qt combo box and label as a framework control. CreateControlWidget builds both under
// fixed object names, and the other methods look them up by those names on each call instead of
// storing pointers. Without a client widget, setters do nothing and getters return empty text, 0
// or -1. A change of index reaches the parent as TKN_SELCHANGE unless m_bFilling is set.
IMPLEMENT_DYNAMIC(CTrackChooser, CWnd)

CTrackChooser::CTrackChooser() = default;

CTrackChooser::~CTrackChooser() = default;

BOOL CTrackChooser::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* CTrackChooser::CreateControlWidget(QWidget* pParentWidget)
{
    QWidget* pWidget = new QWidget(pParentWidget);
    QHBoxLayout* pLayout = new QHBoxLayout(pWidget);
    pLayout->setContentsMargins(0, 0, 0, 0);
    QComboBox* pBox = new QComboBox(pWidget);
    pBox->setObjectName("tracks");
    pBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QLabel* pLabel = new QLabel(pWidget);
    pLabel->setObjectName("info");
    // Plain text keeps Qt from reading markup in the info string.
    pLabel->setTextFormat(Qt::PlainText);
    pLayout->addWidget(pBox);
    pLayout->addWidget(pLabel, 1);
    // The widget finds its control through the framework, so it outlives it safely.
    QObject::connect(pBox, QOverload<int>::of(&QComboBox::currentIndexChanged), pBox, [pBox](int) {
        CTrackChooser* pCtrl = dynamic_cast<CTrackChooser*>(CWnd::FromWidget(pBox->parentWidget()));
        // Clearing and filling the box also change its index, so the flag holds back those
        // signals.
        if (pCtrl && !pCtrl->m_bFilling) pCtrl->SendNotifyToParent(TKN_SELCHANGE);
    });
    return pWidget;
}

QComboBox* CTrackChooser::Widget() const
{
    QWidget* pWidget = GetClientWidget();
    return pWidget ? pWidget->findChild<QComboBox*>("tracks") : nullptr;
}

QLabel* CTrackChooser::Label() const
{
    QWidget* pWidget = GetClientWidget();
    return pWidget ? pWidget->findChild<QLabel*>("info") : nullptr;
}

void CTrackChooser::SetInfo(const CString& strInfo, const CString& strTip)
{
    if (QLabel* pLabel = Label()) {
        pLabel->setText(ToQString(strInfo));
        pLabel->setToolTip(ToQString(strTip));
    }
}

CString CTrackChooser::GetInfo() const
{
    QLabel* pLabel = Label();
    return pLabel ? FromQString(pLabel->text()) : CString();
}

void CTrackChooser::SetChoices(const std::vector<CString>& arrChoices)
{
    QComboBox* pBox = Widget();
    if (!pBox) return;
    m_bFilling = true;
    pBox->clear();
    for (const CString& str : arrChoices) pBox->addItem(ToQString(str));
    // Adding to an empty box already selects item 0 in Qt; this states the result outright, with
    // -1 for an empty list.
    pBox->setCurrentIndex(arrChoices.empty() ? -1 : 0);
    m_bFilling = false;
}

int CTrackChooser::GetCount() const
{
    QComboBox* pBox = Widget();
    return pBox ? pBox->count() : 0;
}

int CTrackChooser::GetSelected() const
{
    QComboBox* pBox = Widget();
    return pBox ? pBox->currentIndex() : -1;
}

void CTrackChooser::Select(int nIndex)
{
    // m_bFilling stays false here, so a real change notifies the parent, while choosing the
    // current index again emits no signal.
    if (QComboBox* pBox = Widget()) pBox->setCurrentIndex(nIndex);
}

CString CTrackChooser::GetText(int nIndex) const
{
    QComboBox* pBox = Widget();
    // The range check lets a caller pass GetSelected's -1 and get an empty string.
    return pBox && nIndex >= 0 && nIndex < pBox->count() ? FromQString(pBox->itemText(nIndex)) : CString();
}
