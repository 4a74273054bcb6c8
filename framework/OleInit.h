// Start-up of the embedding layer. AfxOleInit (declared with the application
// in WinApp.h) registers the program's own object types; it answers FALSE when
// the layer cannot start, and the program then ends with its message.
#pragma once
#include <functional>

#include "WinApp.h"

// Tests make the start-up fail: a hook that answers FALSE fails AfxOleInit
// before anything is registered. Returns the previous hook.
typedef std::function<BOOL()> AFX_OLEINIT_HOOK;
AFX_OLEINIT_HOOK AfxSetOleInitHook(AFX_OLEINIT_HOOK hook);

// TRUE once AfxOleInit has succeeded.
BOOL AfxOleIsInitialized();
