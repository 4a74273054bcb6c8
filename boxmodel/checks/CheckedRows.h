// SPDX-License-Identifier: Apache-2.0
// The catalogue rows whose containers and full-box versions were checked,
// line by line, against ISO/IEC 14496-12's box definitions: a box of these
// codes in the wrong place, or with an undefined version, breaks the
// standard. For the other rows the catalogue may not know every container a
// format allows, so such a finding is only a warning.
#pragma once

bool IsCheckedRow(const char* pType);
