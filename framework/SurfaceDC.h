// SPDX-License-Identifier: Apache-2.0
// The concrete surface that window DCs draw with.
#pragma once
#include "framework/ImageDC.h"

using CSurfaceDC = CImageDC;
