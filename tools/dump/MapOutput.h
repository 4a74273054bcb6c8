// The box map as the viewer paints it: listed (--map) or rendered (--png).
#pragma once
#include <cstdio>
#include <string>

class CBox;

// One line per box drawn into a client area of cx by cy: path, type, left, top,
// right, bottom, label width, label height; tab-separated.
void WriteMap(std::FILE* pOut, const CBox* pRoot, int cx, int cy);
// The picture of the view into a PNG file; false (and the reason) on failure.
bool WritePng(const std::string& strPath, const CBox* pRoot, int nBoxCount, int cx, int cy,
              std::string* pstrError);
