// SPDX-License-Identifier: Apache-2.0
// CMovieHeaderBox: "mvhd". Its fields are not read; version and flags stay 0.
#pragma once
#include "boxmodel/FullBox.h"

class CMovieHeaderBox : public CFullBox {
public:
    int32_t Parse(CByteSource* pSource, CSampleInfo* pInfo) override;

protected:
    ~CMovieHeaderBox() = default;   // nodes go with their tree
};
