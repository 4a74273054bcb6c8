// SPDX-License-Identifier: Apache-2.0
// The application's user-interface resources: one call at start-up, before
// any frame is loaded, puts the string table, menus, accelerators, tool bar,
// icons and dialog templates into the framework's registries.
#pragma once

void RegisterAppResources();
