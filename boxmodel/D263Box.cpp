/*
 * Reads nothing and returns 0, leaving source and record untouched.
 */
#include "D263Box.h"

int32_t CH263SpecificBox::Parse(CByteSource* /*pSource*/, CSampleInfo* /*pInfo*/)
{
    return 0;
}
