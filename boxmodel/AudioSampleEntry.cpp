// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/AudioSampleEntry.h"

#include "boxmodel/ByteSource.h"
#include "boxmodel/PayloadBounds.h"

// Seeks to fixed places 14 and 32 for two 16-bit values; returning 28 puts children at 8 + 28 =
// 36.
int32_t CAudioSampleEntry::Parse(CByteSource* pSource, CSampleInfo* /*pInfo*/)
{
    SeekInBox(pSource, this, 14);
    m_nDataReferenceIndex = (uint16_t)pSource->ReadInt16BE();
    SeekInBox(pSource, this, 32);
    m_nSampleRate = (uint16_t)pSource->ReadInt16BE();
    return 28;
}
