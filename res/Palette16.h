// SPDX-License-Identifier: Apache-2.0
// The sixteen colours the icons and tool-bar images are drawn with
// (0x00RRGGBB), and the letters that stand for them in pixel art.
#pragma once
#include <cstdint>

constexpr uint32_t CLR_BLACK = 0x000000, CLR_MAROON = 0x800000, CLR_GREEN = 0x008000,
                   CLR_OLIVE = 0x808000, CLR_NAVY = 0x000080, CLR_PURPLE = 0x800080,
                   CLR_TEAL = 0x008080, CLR_SILVER = 0xC0C0C0, CLR_GREY = 0x808080,
                   CLR_RED = 0xFF0000, CLR_LIME = 0x00FF00, CLR_YELLOW = 0xFFFF00,
                   CLR_BLUE = 0x0000FF, CLR_FUCHSIA = 0xFF00FF, CLR_AQUA = 0x00FFFF,
                   CLR_WHITE = 0xFFFFFF;

constexpr uint32_t g_palette16[16] = {
    CLR_BLACK, CLR_MAROON, CLR_GREEN, CLR_OLIVE, CLR_NAVY, CLR_PURPLE, CLR_TEAL, CLR_SILVER,
    CLR_GREY, CLR_RED, CLR_LIME, CLR_YELLOW, CLR_BLUE, CLR_FUCHSIA, CLR_AQUA, CLR_WHITE,
};

// Pixel-art letters, in palette order; '.' is the background.
constexpr const char g_szArtLetters[] = "KrdobmcsgRGYBMCW";
constexpr char ART_BACKGROUND = '.';

// Palette index of an art letter; -1 for the background, -2 for no letter of the set.
constexpr int ArtColourIndex(char ch)
{
    if (ch == ART_BACKGROUND) return -1;
    for (int i = 0; i < 16; ++i)
        if (g_szArtLetters[i] == ch) return i;
    return -2;
}
