// SPDX-License-Identifier: Apache-2.0
// Idle time: the work done when the event loop has nothing else to do.
#pragma once

// One idle pass: OnIdleUpdateCmdUI on every window of every top-level frame
// (delayed layouts, titles, bar items).
void AfxRunIdle();
// Runs AfxRunIdle whenever the event loop is about to wait (installed once by CWinApp::Run).
void AfxInstallIdleHook();
