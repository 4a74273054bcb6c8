// SPDX-License-Identifier: Apache-2.0
// CTrackChooser: the samples bar's choice of a track, a drop-down list of
// the file's tracks, and beside it a line about the track chosen. When the
// user chooses another one the parent hears TKN_SELCHANGE and reads
// GetSelected.
#pragma once
#include <vector>

#include "framework/Notify.h"
#include "framework/String.h"
#include "framework/Wnd.h"

constexpr UINT TKN_SELCHANGE = 0u - 880;

class QComboBox;
class QLabel;

class CTrackChooser : public CWnd {
    DECLARE_DYNAMIC(CTrackChooser)
public:
    CTrackChooser();
    ~CTrackChooser() override;

    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);
    // These choices, the first chosen (none when there are none); the parent is not told.
    void SetChoices(const std::vector<CString>& arrChoices);
    int GetCount() const;
    int GetSelected() const;
    // Chooses nIndex, telling the parent when it is another.
    void Select(int nIndex);
    CString GetText(int nIndex) const;
    // The line beside the list, and its tool tip (more lines).
    void SetInfo(const CString& strInfo, const CString& strTip);
    CString GetInfo() const;

protected:
    QWidget* CreateControlWidget(QWidget* pParentWidget) override;
    QComboBox* Widget() const;
    QLabel* Label() const;
    bool m_bFilling = false;
};
