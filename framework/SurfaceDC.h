// The concrete surface that window DCs draw with: a CDC over a QImage.
// Stand-in until the image surface of the drawing layer is merged; then this
// becomes an alias of CImageDC and TempImageDC.* go away.
#pragma once
#include "TempImageDC.h"

using CSurfaceDC = CTempImageDC;
