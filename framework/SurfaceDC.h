// The concrete surface that window DCs draw with: a CDC over a QImage.
#pragma once
#include "ImageDC.h"

using CSurfaceDC = CImageDC;
