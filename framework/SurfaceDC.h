// The concrete surface that window DCs draw with.
#pragma once
#include "ImageDC.h"

using CSurfaceDC = CImageDC;
