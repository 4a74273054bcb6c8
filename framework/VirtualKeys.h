// SPDX-License-Identifier: Apache-2.0
// Virtual keys and Qt's keys, both ways, from one table: key messages turn
// Qt's keys into virtual keys, accelerator tables turn virtual keys into Qt's.
#pragma once
#include "framework/WinTypes.h"

// The virtual key of a Qt key (Qt::Key_...), 0 for one without.
UINT AfxVirtualKeyFromQt(int nQtKey);
// The Qt key of a virtual key, 0 for one without.
int AfxQtKeyFromVirtual(UINT nVirtualKey);
