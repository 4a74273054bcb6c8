// SPDX-License-Identifier: Apache-2.0
// CCompareMapWnd: the byte map of one of the two files in the compare window,
// its boxes coloured by what differs (the owner's marks). A tip tells of the
// box under the mouse and what differs in it; a click selects the box.
#pragma once
#include <cstdint>

#include "document/BoxMap.h"
#include "document/BoxMapHitTest.h"
#include "framework/Wnd.h"

class CBox;

// Where the map's clicks go.
class CCompareMapOwner {
public:
    virtual void OnMapBoxClicked(int nSide, const CBox* pBox) = 0;
    // A line of the tip for pBox: what differs in it (empty for nothing).
    virtual CString DescribeDifferenceOf(int nSide, const CBox* pBox) const = 0;

protected:
    ~CCompareMapOwner() = default;
};

class CCompareMapWnd : public CWnd {
public:
    CCompareMapWnd(CCompareMapOwner* pOwner, int nSide) : m_pOwner(pOwner), m_nSide(nSide) {}

    BOOL Create(CWnd* pParent, UINT nID);
    // The tree to draw (borrowed: it outlives the window), its file's length and the marks.
    void SetTree(const CBox* pRoot, int64_t nFileLength, const CBoxMapMarks* pMarks);
    // What lies at a client point.
    BOXMAP_HIT HitTest(CPoint pt) const;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

private:
    CCompareMapOwner* m_pOwner;
    int m_nSide;
    const CBox* m_pRoot = nullptr;
    int64_t m_nFileLength = 0;
    const CBoxMapMarks* m_pMarks = nullptr;
};
