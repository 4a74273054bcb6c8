// SPDX-License-Identifier: Apache-2.0
// Builds box bytes for tests: Box("moov", Box("mvhd", ...) + Box("trak")).
#pragma once
#include <cstdint>
#include <string>

namespace fixture {

inline std::string U32(uint32_t v)
{
    std::string s(4, '\0');
    s[0] = (char)(v >> 24);
    s[1] = (char)(v >> 16);
    s[2] = (char)(v >> 8);
    s[3] = (char)v;
    return s;
}
inline std::string U16(uint16_t v)
{
    std::string s(2, '\0');
    s[0] = (char)(v >> 8);
    s[1] = (char)v;
    return s;
}
inline std::string U8(uint8_t v) { return std::string(1, (char)v); }
inline std::string Zeros(size_t n) { return std::string(n, '\0'); }

// A box: its size (8 + payload) and four type bytes, then the payload.
inline std::string Box(const std::string& strType, const std::string& strPayload = std::string())
{
    return U32((uint32_t)(8 + strPayload.size())) + strType.substr(0, 4) + strPayload;
}
// A box header with a size of our choosing, for malformed sizes.
inline std::string Header(uint32_t nSize, const std::string& strType)
{
    return U32(nSize) + strType.substr(0, 4);
}
// A full box: version, 24 bits of flags, then the payload.
inline std::string FullBox(const std::string& strType, uint8_t nVersion, uint32_t nFlags,
                           const std::string& strPayload = std::string())
{
    return Box(strType, U8(nVersion) + U8((uint8_t)(nFlags >> 16)) + U8((uint8_t)(nFlags >> 8)) +
                            U8((uint8_t)nFlags) + strPayload);
}

}  // namespace fixture
