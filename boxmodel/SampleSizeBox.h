// SPDX-License-Identifier: Apache-2.0
// CSampleSizeBox: "stsz". Sample size, sample count and, when the size is 0,
// one size per sample from +20; into the record.
#pragma once
#include "boxmodel/FullBox.h"

class CSampleSizeBox : public CFullBox {
public:
    int32_t Parse(CByteSource* pSource, CSampleInfo* pInfo) override;

protected:
    ~CSampleSizeBox() = default;   // nodes go with their tree
};
