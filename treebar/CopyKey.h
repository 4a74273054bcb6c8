// SPDX-License-Identifier: Apache-2.0
// Ctrl+C (or the desktop's other copy keys) in a control of the box details
// bar copies the bar's field list. The control takes the key before the main
// frame's accelerator for the Edit menu's copy can, docked or floating, and
// sends the command to the bar, its parent.
#pragma once
#include <QKeyEvent>

#include "framework/Wnd.h"

// For a widget's event(): true when e asks whether the widget takes a copy
// key itself (it does).
inline bool TakeCopyShortcut(QEvent* e)
{
    if (e->type() != QEvent::ShortcutOverride || !static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) return false;
    e->accept();
    return true;
}

// For a widget's keyPressEvent: a copy key becomes ID_EDIT_COPY to the
// parent of pCtrl; false for any other key.
inline bool SendCopyKey(QKeyEvent* e, CWnd* pCtrl)
{
    if (!e->matches(QKeySequence::Copy)) return false;
    if (CWnd* pParent = pCtrl->GetParent()) pParent->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    return true;
}
