// SPDX-License-Identifier: Apache-2.0
// The text of a box's type as the tree bar and the details bar show it: as
// many of its bytes as the rules of its scan show, read as a code
// (boxmodel/TypeText.h), not as text of a code page.
#pragma once
#include "boxmodel/Box.h"
#include "boxmodel/TypeText.h"
#include "framework/String.h"

inline CString BoxTypeText(const CBox* pBox)
{
    return pBox ? CString(FormatTypeText(pBox->GetTypeBytes(), (size_t)pBox->GetTypeLength())) : CString();
}
