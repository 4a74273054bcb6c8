// SPDX-License-Identifier: Apache-2.0
// Accelerator tables 128 (main frame and document windows) and 6 (in-place
// editing). Escape cancels in-place editing and highlights no menu.
#include "res/ResourceParts.h"

#include "framework/Resources.h"
#include "res/resource.h"

namespace {
// Builds the two keyboard tables and hands them to the framework, which gets pointers to them.
// FVIRTKEY is part of each modifier constant, so the letters in the tables count as key codes and
// not as typed characters: 'N' is the N key whether or not Caps Lock is on.
constexpr BYTE CTRL = FVIRTKEY | FCONTROL;
constexpr BYTE SHIFT = FVIRTKEY | FSHIFT;
constexpr BYTE ALT = FVIRTKEY | FALT;

// Undo and the clipboard commands have two keys each, the Ctrl+letter one and an older one such as
// Alt+Backspace.
AFX_ACCEL_TABLE MainFrameTable()
{
    return AFX_ACCEL_TABLE{IDR_MAINFRAME, {
        {CTRL, 'N', ID_FILE_NEW},
        {CTRL, 'O', ID_FILE_OPEN},
        {CTRL, 'S', ID_FILE_SAVE},
        {CTRL, 'P', ID_FILE_PRINT},
        {CTRL, 'Z', ID_EDIT_UNDO},
        {CTRL, 'X', ID_EDIT_CUT},
        {CTRL, 'C', ID_EDIT_COPY},
        {CTRL, 'V', ID_EDIT_PASTE},
        {ALT, VK_BACK, ID_EDIT_UNDO},
        {SHIFT, VK_DELETE, ID_EDIT_CUT},
        {CTRL, VK_INSERT, ID_EDIT_COPY},
        {SHIFT, VK_INSERT, ID_EDIT_PASTE},
        {FVIRTKEY, VK_F6, ID_NEXT_PANE},
        {SHIFT, VK_F6, ID_PREV_PANE},
        {FVIRTKEY | FNOINVERT, VK_ESCAPE, ID_CANCEL_EDIT_CNTR},
        // Finding, beside the keys above.
        {CTRL, 'F', ID_EDIT_FIND_BOX},
        {FVIRTKEY, VK_F3, ID_EDIT_FIND_NEXT_BOX},
        {SHIFT, VK_F3, ID_EDIT_FIND_PREV_BOX},
        {CTRL, 'G', ID_EDIT_GOTO_OFFSET},
    }};
}

// Leaves out the undo, clipboard and find keys, so none of those commands fires from this table
// while an embedded object is being edited.
AFX_ACCEL_TABLE InPlaceTable()
{
    return AFX_ACCEL_TABLE{IDR_CNTR_INPLACE, {
        {CTRL, 'N', ID_FILE_NEW},
        {CTRL, 'O', ID_FILE_OPEN},
        {CTRL, 'S', ID_FILE_SAVE},
        {CTRL, 'P', ID_FILE_PRINT},
        {FVIRTKEY, VK_F6, ID_NEXT_PANE},
        {SHIFT, VK_F6, ID_PREV_PANE},
        {FVIRTKEY | FNOINVERT, VK_ESCAPE, ID_CANCEL_EDIT_CNTR},
    }};
}
}  // namespace

void RegisterAppAccelerators()
{
    // Static because registration passes addresses: the tables have to outlive this call.
    static const AFX_ACCEL_TABLE s_tables[] = {MainFrameTable(), InPlaceTable()};
    for (const AFX_ACCEL_TABLE& table : s_tables) AfxRegisterAccelTable(&table);
}
