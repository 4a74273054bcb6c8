// SPDX-License-Identifier: Apache-2.0
// Telling from raw bytes whether a box begins there, where a format leaves
// it open: the scan and the box details decide it alike.
#pragma once
#include <cstdint>

// Four bytes that can stand for a type: letters, digits, space and the like,
// or © first (iTunes item names).
bool LooksLikeBoxType(const unsigned char* pType);

// Whether a meta box whose payload begins with the nRead bytes at pPayload
// (of nRoom bytes in all) is QuickTime's, with no version and flags: a box
// that fits in it begins at once.
bool IsQuickTimeMeta(const unsigned char* pPayload, uint32_t nRead, int64_t nRoom);
