// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/MovieHeaderBox.h"

int32_t CMovieHeaderBox::Parse(CByteSource* /*pSource*/, CSampleInfo* /*pInfo*/)
{
    return 0;
}
