// SPDX-License-Identifier: Apache-2.0
#include "framework/Cursor.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

#include "framework/CmdTarget.h"
#include "framework/WndInternal.h"

// Maps cursor handles onto Qt cursors. Registered pixel cursors wait in a table by id until
// LoadCursor turns one into a new handle, while a null module yields shared handles for the system
// shapes. SetCursor records the current handle and puts its Qt cursor on the widget that
// AfxCursorWidget answers. The hour-glass runs apart from this: nested begin and end calls share
// one depth counter over a single Qt override cursor.
struct HCURSOR__ {
    QCursor cursor;
    bool bShared;
};
struct HINSTANCE__ {
    int nUnused;
};

namespace {
HINSTANCE__ g_module = {0};

std::map<UINT, const AFX_CURSOR*>& CursorTable()
{
    static std::map<UINT, const AFX_CURSOR*> table;
    return table;
}

Qt::CursorShape SystemShape(UINT nID)
{
    switch (nID) {
    case IDC_IBEAM: return Qt::IBeamCursor;
    case IDC_WAIT: return Qt::WaitCursor;
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_SIZENWSE: return Qt::SizeFDiagCursor;
    case IDC_SIZENESW: return Qt::SizeBDiagCursor;
    case IDC_SIZEWE: return Qt::SizeHorCursor;
    case IDC_SIZENS: return Qt::SizeVerCursor;
    case IDC_SIZEALL: return Qt::SizeAllCursor;
    case IDC_NO: return Qt::ForbiddenCursor;
    default: return Qt::ArrowCursor;
    }
}

HCURSOR g_hCurrent = nullptr;
int g_nWaitDepth = 0;

}  // namespace

void AfxRegisterCursor(const AFX_CURSOR* pCursor)
{
    // Only the pointer is kept, so the AFX_CURSOR and its pixels must outlive the table's use; a
    // second registration of an id replaces the first.
    if (pCursor) CursorTable()[pCursor->nID] = pCursor;
}

HINSTANCE AfxGetResourceHandle() { return &g_module; }

HINSTANCE AfxFindResourceHandle(UINT nID, UINT nType)
{
    if (nType != RT_GROUP_CURSOR && nType != RT_CURSOR) return nullptr;
    return CursorTable().count(nID) ? &g_module : nullptr;
}

HCURSOR LoadCursor(HINSTANCE hInstance, UINT nID)
{
    if (!hInstance) {
        // One shared handle per system cursor, like the system's own; they
        // go at exit with the table.
        static std::map<UINT, std::unique_ptr<HCURSOR__>> shared;
        // Ids inside this range without a case in SystemShape get the arrow.
        if (nID < IDC_ARROW || nID > IDC_NO + 100) return nullptr;
        auto& p = shared[nID];
        if (!p) p.reset(new HCURSOR__{QCursor(SystemShape(nID)), true});
        return p.get();
    }
    auto it = CursorTable().find(nID);
    if (it == CursorTable().end()) return nullptr;
    const AFX_CURSOR* c = it->second;
    if (!c->pPixels || c->nWidth <= 0 || c->nHeight <= 0) return nullptr;
    QImage img(reinterpret_cast<const uchar*>(c->pPixels), c->nWidth, c->nHeight,
               c->nWidth * 4, QImage::Format_ARGB32);
    // The QImage above only wraps the registered pixels, hence copy(). Each call makes a new
    // handle, which the caller frees with DestroyCursor.
    return new HCURSOR__{QCursor(QPixmap::fromImage(img.copy()), c->xHotSpot, c->yHotSpot), false};
}

QCursor AfxQtCursor(HCURSOR hCursor)
{
    return hCursor ? hCursor->cursor : QCursor(Qt::ArrowCursor);
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    HCURSOR hOld = g_hCurrent;
    g_hCurrent = hCursor;
    // A null handle hides the cursor here, whereas AfxQtCursor answers the arrow for null.
    if (QWidget* pWidget = AfxCursorWidget())
        pWidget->setCursor(hCursor ? hCursor->cursor : QCursor(Qt::BlankCursor));
    return hOld;
}

HCURSOR GetCursor() { return g_hCurrent; }

BOOL DestroyCursor(HCURSOR hCursor)
{
    if (!hCursor || hCursor->bShared) return FALSE;
    // Otherwise the next SetCursor would return a deleted handle.
    if (g_hCurrent == hCursor) g_hCurrent = nullptr;
    delete hCursor;
    return TRUE;
}

void AfxBeginWaitCursor()
{
    if (g_nWaitDepth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void AfxEndWaitCursor()
{
    // Two nested begins count 1, 2; the first end leaves 1 and only the second restores. A surplus
    // end is ignored.
    if (g_nWaitDepth > 0 && --g_nWaitDepth == 0) QApplication::restoreOverrideCursor();
}

CWaitCursor::CWaitCursor() { AfxBeginWaitCursor(); }
CWaitCursor::~CWaitCursor() { AfxEndWaitCursor(); }

void CCmdTarget::BeginWaitCursor() { AfxBeginWaitCursor(); }
void CCmdTarget::EndWaitCursor() { AfxEndWaitCursor(); }
