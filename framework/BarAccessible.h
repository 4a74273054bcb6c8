// SPDX-License-Identifier: Apache-2.0
// The tool bar and the status bar as screen readers see them: their buttons
// named by their tips, their panes by their texts (Accessible.h).
#pragma once

// Makes the bars known to Qt's accessibility, once; each bar does it when made.
void AfxInstallBarAccessibility();
