// SPDX-License-Identifier: Apache-2.0
#include "framework/UiSeam.h"

namespace {
// Holds the one pointer to the installed seam, null until one is set, and the base answers used
// where a seam overrides nothing.
CUiSeam* g_pSeam = nullptr;
}

CUiSeam::~CUiSeam() = default;

int CUiSeam::AnswerMessageBox(const char*, UINT) { return IDOK; }
void CUiSeam::RunModal(CDialog*) {}
void CUiSeam::RunDialog(QDialog*) {}
BOOL CUiSeam::PromptFileName(CString&, BOOL) { return FALSE; }
BOOL CUiSeam::CanStartOle() { return TRUE; }

CUiSeam* AfxSetUiSeam(CUiSeam* pSeam)
{
    CUiSeam* pOld = g_pSeam;
    g_pSeam = pSeam;
    return pOld;
}

CUiSeam* AfxGetUiSeam() { return g_pSeam; }
