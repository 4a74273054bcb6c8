// SPDX-License-Identifier: Apache-2.0
#include "framework/OleInit.h"

#include "framework/OleNote.h"
#include "framework/OleRegistry.h"
#include "framework/UiSeam.h"

namespace {
// Start-up clears the flag first, so a repeated call that fails leaves it FALSE. It turns TRUE
// only after the note type and its prompts are registered.
BOOL g_bInitialized = FALSE;
}  // namespace

BOOL AfxOleIsInitialized() { return g_bInitialized; }

BOOL AfxOleInit()
{
    g_bInitialized = FALSE;
    if (CUiSeam* pSeam = AfxGetUiSeam(); pSeam && !pSeam->CanStartOle()) return FALSE;
    if (!COleTypeRegistry::Register(COleNoteObject::GetType())) return FALSE;
    COleNoteObject::RegisterPrompts();
    g_bInitialized = TRUE;
    return TRUE;
}
