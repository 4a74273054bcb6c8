// SPDX-License-Identifier: Apache-2.0
// CSampleToChunkBox: "stsc". Entry count and entries of 12 bytes from +16
// (first chunk, samples per chunk, sample description index); into the record.
#pragma once
#include "boxmodel/FullBox.h"

class CSampleToChunkBox : public CFullBox {
public:
    int32_t Parse(CByteSource* pSource, CSampleInfo* pInfo) override;

protected:
    ~CSampleToChunkBox() = default;   // nodes go with their tree
};
