// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/SampleInfo.h"

CVisualInfo* CSampleInfo::GetVisualInfo()
{
    if (!m_pVisualInfo) m_pVisualInfo.reset(new CVisualInfo);
    return m_pVisualInfo.get();
}

// Each reset gives the memory back before the next table is made, so two
// large tracks never hold two tables at once.
void CSampleInfo::ResetSampleSizes(int32_t nSampleSize, int32_t nSampleCount)
{
    m_nSampleSize = nSampleSize;
    m_nSampleCount = nSampleCount;
    std::vector<int32_t>().swap(m_arrSampleSizes);
}

void CSampleInfo::ResetSampleToChunk(int32_t nEntryCount)
{
    m_nSampleToChunkCount = nEntryCount;
    std::vector<CSampleToChunkEntry>().swap(m_arrSampleToChunk);
}

void CSampleInfo::ResetChunkOffsets(int32_t nChunkCount)
{
    m_nChunkCount = nChunkCount;
    std::vector<uint32_t>().swap(m_arrChunkOffsets);
}
