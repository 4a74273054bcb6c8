// SPDX-License-Identifier: Apache-2.0
// CBoxSelectSink: where the box tree reports the box the user chose, by its
// path text ("/0/2/1"), or the empty text for an item that stands for no box.
// The main frame implements it. Nothing is deleted through it.
#pragma once
#include "framework/String.h"

class CBoxSelectSink {
public:
    virtual void OnBoxChosen(CString& strPath) = 0;

protected:
    ~CBoxSelectSink() = default;
};
