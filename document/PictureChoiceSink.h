// SPDX-License-Identifier: Apache-2.0
// CPictureChoiceSink: where the view reports a box double-clicked in its
// picture, by its path text ("" for the whole file), as the tree bar reports
// a double-clicked item: the main window implements it and makes that box
// the picture of the active document window. Nothing is deleted through it.
#pragma once
#include "framework/String.h"

class CPictureChoiceSink {
public:
    virtual void OnPictureBoxChosen(CString& strPath) = 0;

protected:
    ~CPictureChoiceSink() = default;
};
