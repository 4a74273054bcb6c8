// SPDX-License-Identifier: Apache-2.0
// CFullBox: a box whose payload opens with a version byte and 24 bits of flags.
#pragma once
#include <cstdint>

#include "boxmodel/Box.h"

class CFullBox : public CBox {
public:
    CFullBox() = default;
    // Reads version and flags at +8; the children follow them (result 4).
    int32_t Parse(CByteSource* pSource, CSampleInfo* pInfo) override;

    uint8_t GetVersion() const { return m_nVersion; }
    uint32_t GetFlags() const { return m_nFlags; }

protected:
    ~CFullBox() = default;   // nodes go with their tree

    uint8_t m_nVersion = 0;
    uint32_t m_nFlags = 0;
};
