// SPDX-License-Identifier: Apache-2.0
// CChunkOffsetBox: "stco" (32-bit offsets) and "co64" (64-bit offsets, of
// which only the low half is read). Chunk count and offsets from +16; into
// the record.
#pragma once
#include "boxmodel/FullBox.h"

class CChunkOffsetBox : public CFullBox {
public:
    int32_t Parse(CByteSource* pSource, CSampleInfo* pInfo) override;

protected:
    ~CChunkOffsetBox() = default;   // nodes go with their tree
};
