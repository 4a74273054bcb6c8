// SPDX-License-Identifier: Apache-2.0
// The toolkit's own texts (the buttons and labels of the standard Open, Print
// and message dialogs) in the language of the application's resources.
#pragma once
#include "framework/WndTypes.h"

// Loads and installs Qt's translation of its own texts for lpszLocale (such as
// "zh_CN") from Qt's translations folder, replacing one installed before.
// FALSE when there is no application object yet or no such translation: the
// texts then stay Qt's English ones.
BOOL AfxLoadStandardTranslations(LPCTSTR lpszLocale);
