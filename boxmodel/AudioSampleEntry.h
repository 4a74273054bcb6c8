// SPDX-License-Identifier: Apache-2.0
// CAudioSampleEntry: "samr", "sawb". Keeps the data reference index and the
// integer part of the 16.16 sample rate; children (damr) follow at +36.
#pragma once
#include <cstdint>

#include "boxmodel/Box.h"

class CAudioSampleEntry : public CBox {
public:
    int32_t Parse(CByteSource* pSource, CSampleInfo* pInfo) override;

    uint16_t GetDataReferenceIndex() const { return m_nDataReferenceIndex; }
    uint16_t GetSampleRate() const { return m_nSampleRate; }

private:
    uint16_t m_nDataReferenceIndex = 0;
    uint16_t m_nSampleRate = 0;

protected:
    ~CAudioSampleEntry() = default;   // nodes go with their tree
};
