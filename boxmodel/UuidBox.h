// SPDX-License-Identifier: Apache-2.0
// CUuidBox: a box of type "uuid", which names itself by a 16-byte extended
// type after its header.
#pragma once
#include <cstdint>
#include <cstring>

#include "boxmodel/Box.h"

class CUuidBox : public CBox {
public:
    explicit CUuidBox(const unsigned char* pExtendedType) { std::memcpy(m_extendedType, pExtendedType, 16); }
    const unsigned char* GetExtendedType() const { return m_extendedType; }

protected:
    ~CUuidBox() = default;   // nodes go with their tree

private:
    unsigned char m_extendedType[16];
};
