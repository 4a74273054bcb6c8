// SPDX-License-Identifier: Apache-2.0
// CVisualInfo: the values of the last visual sample entry of a scan.
#pragma once
#include <cstdint>

class CVisualInfo {
public:
    CVisualInfo() = default;
    virtual ~CVisualInfo() = default;
    CVisualInfo(const CVisualInfo&) = delete;
    CVisualInfo& operator=(const CVisualInfo&) = delete;

    // Each holds the unsigned 16-bit value read from the file.
    int32_t GetDataReferenceIndex() const { return m_nDataReferenceIndex; }
    int32_t GetWidth() const { return m_nWidth; }
    int32_t GetHeight() const { return m_nHeight; }
    void SetDataReferenceIndex(int32_t n) { m_nDataReferenceIndex = n; }
    void SetWidth(int32_t n) { m_nWidth = n; }
    void SetHeight(int32_t n) { m_nHeight = n; }

private:
    int32_t m_nDataReferenceIndex = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
};
