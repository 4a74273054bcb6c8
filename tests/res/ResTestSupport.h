// SPDX-License-Identifier: Apache-2.0
// Shared by the resource tests: a fixture that registers the application's
// resources once per test suite, and small helpers to read them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "res/AppResources.h"

class CAppResourcesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAppResources(); }
};

inline std::string Text(const char* psz) { return psz ? std::string(psz) : std::string("<null>"); }

// True when rgb (0x00RRGGBB) is one of the sixteen standard colours.
inline bool IsPaletteColour(uint32_t rgb)
{
    static const uint32_t s_palette[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    for (uint32_t clr : s_palette)
        if (clr == rgb) return true;
    return false;
}
