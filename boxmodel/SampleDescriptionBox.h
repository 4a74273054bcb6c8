// SPDX-License-Identifier: Apache-2.0
// CSampleDescriptionBox: "stsd". Version, flags and an entry count; the
// sample entries follow at +16 as the box's children.
#pragma once
#include "boxmodel/FullBox.h"

class CSampleDescriptionBox : public CFullBox {
public:
    int32_t Parse(CByteSource* pSource, CSampleInfo* pInfo) override;

protected:
    ~CSampleDescriptionBox() = default;   // nodes go with their tree
};
