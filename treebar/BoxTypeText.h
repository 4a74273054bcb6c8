// SPDX-License-Identifier: Apache-2.0
// The text of a box's type as the tree bar and the details bar show it: its
// bytes read as code page 936, as many as the rules of its scan show.
#pragma once
#include "boxmodel/Box.h"
#include "framework/String.h"

inline CString BoxTypeText(const CBox* pBox)
{
    return pBox ? FromCodePage936(pBox->GetTypeBytes(), pBox->GetTypeLength()) : CString();
}
