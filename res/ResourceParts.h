// SPDX-License-Identifier: Apache-2.0
// The registration of each kind of resource; RegisterAppResources runs them all.
#pragma once

void RegisterAppStrings();
void RegisterAppMenus();
void RegisterAppAccelerators();
void RegisterAppToolBar();
void RegisterAppIcons();
void RegisterAppDialogs();
