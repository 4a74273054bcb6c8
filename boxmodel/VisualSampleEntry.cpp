// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/VisualSampleEntry.h"

#include "boxmodel/ByteSource.h"
#include "boxmodel/PayloadBounds.h"
#include "boxmodel/SampleInfo.h"

// Reads three fields at fixed offsets and passes them to the visual record, if a record is given.
int32_t CVisualSampleEntry::Parse(CByteSource* pSource, CSampleInfo* pInfo)
{
    SeekInBox(pSource, this, 14);
    // Casting to uint16_t before widening to int32_t keeps 0xFFFF as 65535 rather than -1.
    uint16_t nDataReferenceIndex = (uint16_t)pSource->ReadInt16BE();
    SeekInBox(pSource, this, 32);
    uint16_t nWidth = (uint16_t)pSource->ReadInt16BE();
    uint16_t nHeight = (uint16_t)pSource->ReadInt16BE();
    if (pInfo) {
        CVisualInfo* pVisual = pInfo->GetVisualInfo();
        pVisual->SetDataReferenceIndex(nDataReferenceIndex);
        pVisual->SetWidth(nWidth);
        pVisual->SetHeight(nHeight);
    }
    return 78;
}
