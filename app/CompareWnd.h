// SPDX-License-Identifier: Apache-2.0
// CCompareWnd: two files side by side, the client of the compare window: for
// each, its name, its box tree with the differences marked in the items'
// texts, and its byte map with changed, added and removed boxes coloured; a
// line below tells what differs in the box chosen. Choosing a box in either
// tree or map selects it and its match in the other file.
#pragma once
#include <memory>
#include <string>

#include "app/CompareMapWnd.h"
#include "boxmodel/BoxTreeRef.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/diff/BoxDiffIndex.h"
#include "framework/TreeCtrl.h"
#include "framework/Wnd.h"
#include "treebar/BoxItemSource.h"

class CBox;
class CCompareWnd;

// One file, scanned, its bytes open for the field values.
struct COMPARE_FILE {
    CString strPath;
    std::unique_ptr<CFileByteSource> pFile;
    CBoxTreeRef pTree;   // the scan's tree, shared with the tree control's items
};

// A tree's items, each type followed by the mark of what differs in it.
class CCompareItemSource final : public CBoxItemSource {
public:
    explicit CCompareItemSource(const CBoxDiffIndex& index) : m_index(index) {}
    CString GetText(void* pNode) override;

private:
    const CBoxDiffIndex& m_index;
};

class CCompareTreeCtrl final : public CTreeCtrl {
public:
    CCompareTreeCtrl(CCompareWnd* pOwner, int nSide) : m_pOwner(pOwner), m_nSide(nSide) {}
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);

private:
    CCompareWnd* m_pOwner;
    int m_nSide;
    DECLARE_MESSAGE_MAP()
};

// A line of text on the face colour.
class CTextLineWnd final : public CWnd {
public:
    BOOL Create(CWnd* pParent, UINT nID);
    void SetText(const CString& str);
    const CString& GetText() const { return m_str; }

protected:
    void OnPaint() override;

private:
    CString m_str;
};

class CCompareWnd final : public CWnd, public CCompareMapOwner {
public:
    // The marks of what differs.
    static constexpr COLORREF kChanged = RGB(255, 176, 64);
    static constexpr COLORREF kAdded = RGB(120, 210, 120);
    static constexpr COLORREF kRemoved = RGB(240, 120, 120);
    static constexpr COLORREF kSelected = RGB(0, 90, 255);
    // The marks in the items' texts.
    static const char* MarkText(CBoxDiffIndex::EMark eMark);

    CCompareWnd(COMPARE_FILE a, COMPARE_FILE b);
    ~CCompareWnd() override;

    BOOL Create(CWnd* pParent, UINT nID);

    // Selects pBox, a box of side nSide's tree (null: none), in that side's
    // tree and map, and its match in the other's.
    void SelectBox(int nSide, const CBox* pBox);
    const CBox* GetSelectedBox(int nSide) const { return m_pSelected[nSide]; }
    const CBox* GetRoot(int nSide) const { return m_files[nSide].pTree->GetRoot(); }
    const CBoxDiffIndex& GetIndex() const { return m_index; }
    CTreeCtrl& GetTree(int nSide) { return *m_pTrees[nSide]; }
    HTREEITEM GetRootItem(int nSide) const { return m_hRootItems[nSide]; }
    CCompareMapWnd& GetMap(int nSide) { return *m_pMaps[nSide]; }
    const CString& GetStatusText() const { return m_wndStatus.GetText(); }
    const CString& GetHeaderText(int nSide) const { return m_wndHeaders[nSide].GetText(); }

    // From the children.
    void OnTreeSelChanged(int nSide, const CBox* pBox);
    void OnMapBoxClicked(int nSide, const CBox* pBox) override;
    CString DescribeDifferenceOf(int nSide, const CBox* pBox) const override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;

private:
    class CMarks;
    void LayOutChildren();
    void UpdateStatus();

    COMPARE_FILE m_files[2];
    CBoxDiffIndex m_index;
    std::unique_ptr<CCompareItemSource> m_pSources[2];
    std::unique_ptr<CCompareTreeCtrl> m_pTrees[2];
    std::unique_ptr<CCompareMapWnd> m_pMaps[2];
    std::unique_ptr<CMarks> m_pMarks[2];
    CTextLineWnd m_wndHeaders[2];
    CTextLineWnd m_wndStatus;
    HTREEITEM m_hRootItems[2] = {nullptr, nullptr};
    const CBox* m_pSelected[2] = {nullptr, nullptr};
    bool m_bSelecting = false;   // the trees report what SelectBox selects in them
};
