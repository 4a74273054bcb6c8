// SPDX-License-Identifier: Apache-2.0
// CVisualSampleEntry: "s263". Data reference index, width and height go to
// the record's visual record; children (d263) follow the entry's 78 bytes.
#pragma once
#include "boxmodel/Box.h"

class CVisualSampleEntry : public CBox {
public:
    int32_t Parse(CByteSource* pSource, CSampleInfo* pInfo) override;

protected:
    ~CVisualSampleEntry() = default;   // nodes go with their tree
};
