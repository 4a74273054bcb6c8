// SPDX-License-Identifier: Apache-2.0
// Path texts of boxes: the child indexes on the way down from the root, each
// behind "/" (the root's path is empty; its children are /0, /1, ...). This is
// the one place that writes them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Appends "/" and nIndex in decimal.
void AppendChildPath(std::string& strPath, int32_t nIndex);

// The path of the node a depth-first walk stands on, kept as one running text:
// entering a node at some depth replaces whatever stood at that depth and
// below, so no path text is kept per node.
class CBoxPathText {
public:
    // The path of the node at nDepth (0 for the walk's first node, which has
    // the path it was given) that is child nIndex of the node entered last at
    // nDepth - 1.
    const std::string& Enter(int nDepth, int32_t nIndex)
    {
        if (nDepth <= 0) {
            m_str.resize(m_nBase);
            m_vecEnds.assign(1, m_nBase);
            return m_str;
        }
        if ((size_t)nDepth > m_vecEnds.size()) nDepth = (int)m_vecEnds.size();   // not entered: stay in range
        m_str.resize(m_vecEnds[(size_t)nDepth - 1]);
        AppendChildPath(m_str, nIndex);
        m_vecEnds.resize((size_t)nDepth);
        m_vecEnds.push_back(m_str.size());
        return m_str;
    }
    // The path that the walk's first node stands for (its own path, "" for the root).
    void SetBase(const std::string& strBase)
    {
        m_str = strBase;
        m_nBase = strBase.size();
        m_vecEnds.assign(1, m_nBase);
    }

private:
    std::string m_str;
    size_t m_nBase = 0;
    std::vector<size_t> m_vecEnds{0};   // length of the path at each depth entered
};
