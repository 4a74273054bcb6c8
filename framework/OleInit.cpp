#include "OleInit.h"

#include "OleNote.h"
#include "OleRegistry.h"

namespace {
AFX_OLEINIT_HOOK& InitHook()
{
    static AFX_OLEINIT_HOOK hook;
    return hook;
}
BOOL g_bInitialized = FALSE;
}  // namespace

AFX_OLEINIT_HOOK AfxSetOleInitHook(AFX_OLEINIT_HOOK hook)
{
    AFX_OLEINIT_HOOK old = InitHook();
    InitHook() = std::move(hook);
    return old;
}

BOOL AfxOleIsInitialized() { return g_bInitialized; }

BOOL AfxOleInit()
{
    g_bInitialized = FALSE;
    if (InitHook() && !InitHook()()) return FALSE;
    if (!COleTypeRegistry::Register(COleNoteObject::GetType())) return FALSE;
    COleNoteObject::RegisterPrompts();
    g_bInitialized = TRUE;
    return TRUE;
}
