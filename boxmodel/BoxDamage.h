// SPDX-License-Identifier: Apache-2.0
// What is wrong with a damaged box, in words: "runs 1,234 bytes past its
// parent", "its size 4 is smaller than its 8-byte header"; empty when nothing is.
#pragma once
#include <cstdint>
#include <string>

class CBox;

std::string DescribeDamage(const CBox* pBox);
// How far a box that runs past its parent runs past the bytes the parent
// holds (0 when it does not; -1 when too many damaged parents hide them).
int64_t BytesPastParent(const CBox* pBox);
// 1234567 as "1,234,567".
std::string FormatThousands(int64_t n);
