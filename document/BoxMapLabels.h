// SPDX-License-Identifier: Apache-2.0
// The labels of a box map: each type's text as shown and its size, measured
// once per layout with the surface's current font.
#pragma once
#include <string>
#include <unordered_map>
#include <utility>

#include "boxmodel/Box.h"
#include "boxmodel/TypeText.h"
#include "framework/DC.h"

struct BOXMAP_LABEL {
    CString strText;
    CSize size;
};

class CBoxMapLabels {
public:
    // nFormat: what DrawText is given besides DT_CALCRECT when the label is drawn.
    CBoxMapLabels(CDC* pDC, UINT nFormat) : m_pDC(pDC), m_nFormat(nFormat) {}

    const BOXMAP_LABEL& Get(const CBox* pBox)
    {
        std::string strKey(pBox->GetTypeBytes(), (size_t)pBox->GetTypeLength());
        auto it = m_labels.find(strKey);
        if (it != m_labels.end()) return it->second;
        BOXMAP_LABEL label;
        label.strText = CString(FormatTypeText(strKey.data(), strKey.size()));
        CRect rc(0, 0, 0, 0);
        m_pDC->DrawText(label.strText, &rc, DT_CALCRECT | m_nFormat);
        label.size = CSize(rc.Width(), rc.Height());
        return m_labels.emplace(std::move(strKey), std::move(label)).first->second;
    }

private:
    CDC* m_pDC;
    UINT m_nFormat;
    std::unordered_map<std::string, BOXMAP_LABEL> m_labels;
};
