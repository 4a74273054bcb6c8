// SPDX-License-Identifier: Apache-2.0
// CH263SpecificBox: "d263". Nothing of it is kept (result 0).
#pragma once
#include "boxmodel/Box.h"

class CH263SpecificBox : public CBox {
public:
    int32_t Parse(CByteSource* pSource, CSampleInfo* pInfo) override;

protected:
    ~CH263SpecificBox() = default;   // nodes go with their tree
};
