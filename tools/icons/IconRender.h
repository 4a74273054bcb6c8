// SPDX-License-Identifier: Apache-2.0
// An icon resource at any square size: the image that scales to it by a whole
// factor (the largest such), or else the largest one, enlarged or reduced
// pixel by pixel so its hard edges stay hard.
#pragma once
#include <QImage>

struct AFX_ICON;

// A null image when the icon has no image.
QImage RenderIcon(const AFX_ICON& icon, int nSize);
