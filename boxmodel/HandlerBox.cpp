// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/HandlerBox.h"

// Keeps what CFullBox::Parse stores but drops its result for 0.
int32_t CHandlerBox::Parse(CByteSource* pSource, CSampleInfo* pInfo)
{
    CFullBox::Parse(pSource, pInfo);
    return 0;
}
