// SPDX-License-Identifier: Apache-2.0
// Files dropped from the desktop: accepted on windows that asked for them,
// handed over after the drop, when the drag source has its answer.
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "framework/WndInternal.h"

namespace {

// The local files of a drop, their names as bytes: read from the URI list
// itself, whose escapes (%B2%E2) keep bytes that are no UTF-8, where Qt's
// URLs would turn them into replacement characters.
std::vector<CString> LocalFiles(const QMimeData* pData)
{
    std::vector<CString> arrFiles;
    if (!pData || !pData->hasUrls()) return arrFiles;
    for (const QByteArray& line : pData->data("text/uri-list").split('\n')) {
        QByteArray uri = line.trimmed();
        if (uri.isEmpty() || uri.startsWith('#')) continue;   // a comment, by RFC 2483
        QUrl url = QUrl::fromEncoded(uri);
        if (!url.isLocalFile()) continue;
        QByteArray name = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (!name.isEmpty()) arrFiles.emplace_back(name.toStdString());
    }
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
