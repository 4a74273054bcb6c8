// SPDX-License-Identifier: Apache-2.0
// The box map as the viewer paints it: listed (--map) or rendered (--png).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

class CBox;
class CFileByteSource;
struct DUMP_STYLE;

// One line per box drawn into a client area of cx by cy: path, type, left, top,
// right, bottom, label width, label height (and the damage, for the standard
// rules); tab-separated.
// bBytes: the byte map's layout, in the same columns.
void WriteMap(std::FILE* pOut, const CBox* pRoot, int cx, int cy, const DUMP_STYLE& style, bool bBytes);
// The picture of the view into a PNG file, never over the input file (whose
// source is given); false (and the reason) on failure.
bool WritePng(const std::string& strPath, const CFileByteSource& input, const CBox* pRoot, int32_t nBoxCount,
              int cx, int cy, bool bBytes, std::string* pstrError);
