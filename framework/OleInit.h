// SPDX-License-Identifier: Apache-2.0
// Start-up of the embedding layer. AfxOleInit (declared with the application
// in WinApp.h) registers the program's own object types; it answers FALSE when
// the layer cannot start, and the program then ends with its message.
// A test's CUiSeam (UiSeam.h) can make it fail before anything is registered.
#pragma once
#include "framework/WinApp.h"

// TRUE once AfxOleInit has succeeded.
BOOL AfxOleIsInitialized();
