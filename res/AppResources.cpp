// SPDX-License-Identifier: Apache-2.0
#include "res/AppResources.h"

#include "res/ResourceParts.h"

// Each part registers tables that live until exit, so calling this again is
// harmless: the same tables are registered once more under the same ids.
void RegisterAppResources()
{
    RegisterAppStrings();
    RegisterAppMenus();
    RegisterAppAccelerators();
    RegisterAppToolBar();
    RegisterAppIcons();
    RegisterAppDialogs();
}
