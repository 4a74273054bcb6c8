// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/H263SpecificBox.h"

int32_t CH263SpecificBox::Parse(CByteSource* /*pSource*/, CSampleInfo* /*pInfo*/)
{
    return 0;
}
