// SPDX-License-Identifier: Apache-2.0
// CPrintInfo: one print job, print preview or direct print.
#pragma once
#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/WinTypes.h"

class CDC;
class QPrinter;

class CPrintInfo {
public:
    BOOL m_bPreview = FALSE;       // print preview, not paper
    BOOL m_bDirect = FALSE;        // without the print dialog
    BOOL m_bDocObject = FALSE;     // a document-object print job (the embedding layer's)
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    CRect m_rectDraw;              // the printable page in the printer surface's logical units
    QPrinter* m_pPrinter = nullptr;   // the printer of the job
    CDC* m_pPageDC = nullptr;         // the surface of the page being printed, during OnPrint

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
    UINT GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }
    void SetPageRange(UINT nFrom, UINT nTo) { m_nFromPage = nFrom; m_nToPage = nTo; }

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;   // one page unless the view says otherwise
    UINT m_nFromPage = 0;
    UINT m_nToPage = 0;
};
