// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/SampleDescriptionBox.h"

int32_t CSampleDescriptionBox::Parse(CByteSource* pSource, CSampleInfo* pInfo)
{
    // The entry count is skipped: the entries are found by the scan.
    return CFullBox::Parse(pSource, pInfo) + 4;
}
