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

    // The sizes from sample 0 on, in order, for a pass over them all.
    class CStream {
    public:
        explicit CStream(const CSampleSizes& sizes) : m_sizes(sizes), m_table(sizes.m_table) {}
        uint32_t Next()
        {
            if (m_sizes.m_nConstant) return m_sizes.m_nConstant;
            switch (m_sizes.m_nBits) {
            case 4:
                if (m_nSample++ % 2 == 0) {
                    m_nByte = *m_table.Next();
                    return m_nByte >> 4;
                }
                return m_nByte & 15;
            case 8: return *m_table.Next();
            case 16: {
                const unsigned char* b = m_table.Next();
                return (uint32_t)((b[0] << 8) | b[1]);
            }
            default: return ReadU32(m_table.Next());
            }
        }

    private:
        const CSampleSizes& m_sizes;
        CTableReader::CStream m_table;
        uint64_t m_nSample = 0;
        unsigned m_nByte = 0;
    };

private:
    BOX_PLACE m_place;
    uint32_t m_nConstant = 0;
    uint32_t m_nBits = 32;
    uint64_t m_nCount = 0;
    CTableReader m_table;
};
