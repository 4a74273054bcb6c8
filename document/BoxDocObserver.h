// SPDX-License-Identifier: Apache-2.0
// CBoxDocObserver: one that shows a document's box tree (the tree bar, the
// details bar). It observes one document at a time and hears its two
// announcements: "tree replaced" (a load, a rescan, the document closing) and
// "selection changed" (the box selected in the tree bar). Whatever of the
// tree it shows, it holds by handle (boxmodel/BoxTreeRef.h), so it never
// depends on hearing an announcement before the old tree goes.
#pragma once
#include "boxmodel/BoxTreeRef.h"

class CMyTesseryDoc;

class CBoxDocObserver {
public:
    CBoxDocObserver(const CBoxDocObserver&) = delete;
    CBoxDocObserver& operator=(const CBoxDocObserver&) = delete;

    // Observes pDoc from now on (null: none) and hears its tree at once as a
    // "tree replaced": every call starts afresh, also with the same document.
    // Observers hear an announcement in the order they began observing.
    void Observe(CMyTesseryDoc* pDoc);
    CMyTesseryDoc* GetObservedDoc() const { return m_pObserved; }

    // The observed document's tree is now pTree (null: it has none, or it
    // closed, and then GetObservedDoc() is null already). Nothing of it is
    // selected: a new tree comes without a separate "selection changed".
    virtual void OnTreeReplaced(const CBoxTreeRef& pTree) = 0;
    // The box selected in the observed document's tree is now box (null: none).
    virtual void OnSelectionChanged(const CBoxRef& box) = 0;

protected:
    CBoxDocObserver() = default;
    // Stops observing, without a word.
    virtual ~CBoxDocObserver();

private:
    friend class CMyTesseryDoc;
    CMyTesseryDoc* m_pObserved = nullptr;
};
