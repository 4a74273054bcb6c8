// SPDX-License-Identifier: Apache-2.0
// Path texts of boxes: the child indexes on the way down from the root, each
// behind "/" (the root's path is empty; its children are /0, /1, ...). This is
// the one place that writes them.
#pragma once
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Appends "/" and nIndex in decimal.
void AppendChildPath(std::string& strPath, int32_t nIndex);

// The path of the node a depth-first walk stands on, kept as one running text:
// entering a node at some depth replaces whatever stood at that depth and
// below, so no path text is kept per node. (A dump writes one for each of
// millions of boxes: it costs a number written in place.)
class CBoxPathText {
public:
    // The path of the node at nDepth (0 for the walk's first node, which has
    // the path it was given) that is child nIndex of the node entered last at
    // nDepth - 1. Valid until the next Enter or SetBase.
    std::string_view Enter(int nDepth, int32_t nIndex)
    {
        if (nDepth <= 0) {
            m_nLength = m_nBase;
            m_nLevels = 1;
            return Text();
        }
        size_t nUp = (size_t)nDepth <= m_nLevels ? (size_t)nDepth : m_nLevels;   // not entered: stay in range
        size_t nAt = m_vecLevels[nUp - 1].nEnd;
        if (nUp < m_nLevels && (int64_t)nIndex == (int64_t)m_vecLevels[nUp].nIndex + 1 &&
            Increment(nAt + 1, m_vecLevels[nUp].nEnd)) {
            // The next sibling: its index is the last one's, counted on in place.
            m_nLength = m_vecLevels[nUp].nEnd;
        } else {
            if (m_vecText.size() < nAt + kIndexRoom) m_vecText.resize(2 * (nAt + kIndexRoom));
            char* p = m_vecText.data() + nAt;
            *p++ = '/';
            p = std::to_chars(p, p + kIndexRoom - 1, nIndex).ptr;
            m_nLength = (size_t)(p - m_vecText.data());
        }
        if (m_vecLevels.size() <= nUp) m_vecLevels.resize(2 * nUp + 2);
        m_vecLevels[nUp] = LEVEL{m_nLength, nIndex};
        m_nLevels = nUp + 1;
        return Text();
    }
    // The path of the node entered last.
    std::string_view Text() const { return std::string_view(m_vecText.data(), m_nLength); }
    // Whether the text's buffer holds nBytes from its start (past the text:
    // whatever stands there), for a copy of a fixed size.
    bool BufferHolds(size_t nBytes) const { return m_vecText.size() >= nBytes; }
    // The path that the walk's first node stands for (its own path, "" for the root).
    void SetBase(const std::string& strBase)
    {
        m_vecText.assign(strBase.begin(), strBase.end());
        m_vecText.resize(strBase.size() + kIndexRoom);
        m_nBase = m_nLength = strBase.size();
        m_vecLevels[0] = LEVEL{m_nBase, 0};
        m_nLevels = 1;
    }

private:
    static constexpr size_t kIndexRoom = 16;   // "/" and an index
    // Adds one to the decimal digits from nBegin up to nEnd; false when they
    // are all nines (the number grows a digit).
    bool Increment(size_t nBegin, size_t nEnd)
    {
        for (size_t n = nEnd; n-- > nBegin;) {
            char& c = m_vecText[n];
            if (c != '9') {
                ++c;
                return true;
            }
            c = '0';
        }
        return false;
    }

    struct LEVEL {
        size_t nEnd;      // the length of the path at that depth
        int32_t nIndex;   // the index entered last there
    };
    std::vector<char> m_vecText = std::vector<char>(256);
    size_t m_nLength = 0;
    size_t m_nBase = 0;
    std::vector<LEVEL> m_vecLevels = std::vector<LEVEL>(16, LEVEL{0, 0});
    size_t m_nLevels = 1;   // depths entered, the walk's first node's included
};
