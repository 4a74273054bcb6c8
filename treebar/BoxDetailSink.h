// SPDX-License-Identifier: Apache-2.0
// CBoxDetailSink: where the box tree reports the item the user selected (a
// click, the arrow keys), by the box it stands for, held with its tree, or
// null for an item that stands for no box and when the items go. The main
// frame implements it. Nothing is deleted through it.
#pragma once
#include "boxmodel/BoxTreeRef.h"

class CBoxDetailSink {
public:
    virtual void OnBoxSelected(const CBoxRef& box) = 0;

protected:
    ~CBoxDetailSink() = default;
};
