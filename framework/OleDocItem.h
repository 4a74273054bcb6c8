// SPDX-License-Identifier: Apache-2.0
// CDocItem: an item that a COleDocument holds in its list and deletes with it.
#pragma once
#include "framework/CmdTarget.h"

class COleDocument;

class CDocItem : public CCmdTarget {
    DECLARE_DYNAMIC(CDocItem)
public:
    CDocItem() = default;
    // Leaves its document's list.
    ~CDocItem() override;
    COleDocument* GetDocument() const { return m_pDocument; }

protected:
    COleDocument* m_pDocument = nullptr;   // the container; set by COleDocument::AddItem
    friend class COleDocument;
};
