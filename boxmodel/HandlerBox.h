// SPDX-License-Identifier: Apache-2.0
// CHandlerBox: "hdlr". Keeps version and flags; looks for children right
// after them at +8 (result 0).
#pragma once
#include "boxmodel/FullBox.h"

class CHandlerBox : public CFullBox {
public:
    int32_t Parse(CByteSource* pSource, CSampleInfo* pInfo) override;

protected:
    ~CHandlerBox() = default;   // nodes go with their tree
};
