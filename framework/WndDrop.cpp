// SPDX-License-Identifier: Apache-2.0
// Files dropped from the desktop: accepted on windows that asked for them,
// handed over after the drop, when the drag source has its answer.
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "framework/WndInternal.h"

namespace {

std::vector<CString> LocalFiles(const QMimeData* pData)
{
    std::vector<CString> arrFiles;
    if (!pData || !pData->hasUrls()) return arrFiles;
    for (const QUrl& url : pData->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            arrFiles.emplace_back(url.toLocalFile().toUtf8().toStdString());
    return arrFiles;
}

}  // namespace

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    if (QWidget* pWidget = GetWidget()) pWidget->setAcceptDrops(bAccept != FALSE);
}

void CWnd::OnDropFiles(const std::vector<CString>&) {}

bool AfxHandleFileDrop(CWnd* pWnd, QWidget* pWidget, QEvent* e)
{
    if (e->type() != QEvent::DragEnter && e->type() != QEvent::DragMove && e->type() != QEvent::Drop) return false;
    QDropEvent* pDrop = static_cast<QDropEvent*>(e);
    if (!pWidget->acceptDrops() || !pWnd->m_hWnd) {
        pDrop->ignore();
        return true;
    }
    std::vector<CString> arrFiles = LocalFiles(pDrop->mimeData());
    // Only ever a copy: the files are read, and a source told "moved" would
    // delete them.
    if (arrFiles.empty() || !(pDrop->possibleActions() & Qt::CopyAction)) {
        pDrop->ignore();
        return true;
    }
    pDrop->setDropAction(Qt::CopyAction);
    pDrop->accept();
    if (e->type() == QEvent::Drop) {
        // Opening may show a message box: not inside the drag and drop exchange.
        QTimer::singleShot(0, pWidget, [pWidget, arrFiles] {
            if (CWnd* pTarget = CWnd::FromWidget(pWidget)) pTarget->OnDropFiles(arrFiles);
        });
    }
    return true;
}
