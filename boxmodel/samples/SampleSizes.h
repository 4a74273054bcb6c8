// SPDX-License-Identifier: Apache-2.0
// CSampleSizes: the sizes of a track's samples as the stsz or stz2 box
// stores them: one size for all, or a table of 32, 16, 8 or 4 bits an entry,
// read from the file when asked for.
#pragma once
#include <cstdint>
#include <vector>

#include "boxmodel/samples/SampleTypes.h"
#include "boxmodel/samples/TableReader.h"
#include "boxmodel/samples/TrackBoxes.h"

class CSampleSizes {
public:
    // From the stsz box, or else the stz2 box; what they claim past their
    // bytes, or cannot say, goes to the notes.
    void Open(CByteReader* pReader, const BOX_PLACE& stsz, const BOX_PLACE& stz2, std::vector<SAMPLE_NOTE>* pNotes);

    bool IsThere() const { return m_place.IsThere(); }
    bool IsConstant() const { return m_nConstant != 0; }
    uint32_t GetConstant() const { return m_nConstant; }
    // The sizes there are: the count claimed for a size shared by all,
    // otherwise the entries inside the box.
    uint64_t GetCount() const { return m_nCount; }
    uint32_t Get(uint64_t nSample) const;
    // The entry (or the shared field) that gives sample nSample's size.
    SAMPLE_SOURCE Source(uint64_t nSample) const;

private:
    BOX_PLACE m_place;
    uint32_t m_nConstant = 0;
    uint32_t m_nBits = 32;
    uint64_t m_nCount = 0;
    CTableReader m_table;
};
