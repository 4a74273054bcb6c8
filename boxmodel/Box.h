// SPDX-License-Identifier: Apache-2.0
// CBox: one node of the box tree, a box of the file or the root that stands
// for the whole file. The children of a node are a chain in file order, from
// its first child along each child's next sibling.
//
// Nodes are small (56 bytes), since a file can hold millions of boxes. They
// are made only by the arena of their tree (CBoxArena::Make, BoxTree.h) and
// never destroyed one by one: the tree releases them all at once. So a node
// class keeps its destructor protected and trivial. What few nodes need beyond
// their 56 bytes (a path text asked for, a declared size past 47 bits) the
// tree keeps aside.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class CByteSource;
class CSampleInfo;

// What is wrong with a box that the standard rules list as declared.
enum class EBoxDamage : uint8_t {
    None,
    SmallerThanHeader,   // its size is smaller than its own header
    PastParent,          // it runs past the end of its parent
    SizeZeroInside,      // size 0 (to the end) where only the last box of the file may have it
};

class CBox {
public:
    CBox() = default;
    // Reads the box's own fields; returns how many payload bytes (after the
    // 8-byte header) precede its first child. The plain box reads nothing.
    virtual int32_t Parse(CByteSource* pSource, CSampleInfo* pInfo);
    CBox(const CBox&) = delete;
    CBox& operator=(const CBox&) = delete;
    // Only an arena makes nodes.
    static void* operator new(size_t) = delete;
    static void* operator new[](size_t) = delete;

    // The 32-bit place of the box. Values past the 32-bit range (standard
    // rules, big files) read as its top.
    void SetSize(int32_t nSize) { SetSize64(nSize); }
    int32_t GetSize() const { return Saturate(GetSize64()); }
    void SetOffset(int32_t nOffset) { SetOffset64(nOffset); }
    int32_t GetOffset() const { return Saturate(GetOffset64()); }
    // The same in 64 bits: the size, the first header byte. A declared size
    // of 2^63 or more reads as INT64_MAX here: the extent the scan and the
    // layout work with.
    void SetSize64(int64_t nSize)
    {
        if (!(m_nAside & kHasWideSize) && nSize >= kMin48 && nSize <= kMax48)
            PackSize(nSize);
        else
            SetSizeAside((uint64_t)nSize, nSize < 0);
    }
    int64_t GetSize64() const
    {
        if (!(m_nAside & kHasWideSize)) return Unpack48(m_nSizeLow, m_nSizeHigh);
        return GetWideSize64();
    }
    // The size exactly as declared, up to 2^64 - 1 (a 64-bit largesize); a
    // size set negative by SetSize64 reads as its two's complement.
    void SetDeclaredSize(uint64_t nSize)
    {
        if (!(m_nAside & kHasWideSize) && nSize <= (uint64_t)kMax48)
            PackSize((int64_t)nSize);
        else
            SetSizeAside(nSize, false);
    }
    uint64_t GetDeclaredSize() const;
    void SetOffset64(int64_t nOffset)
    {
        // No file reaches past 47 bits of offset.
        if (nOffset > kMax48) nOffset = kMax48;
        if (nOffset < kMin48) nOffset = kMin48;
        m_nOffsetLow = (uint32_t)nOffset;
        m_nOffsetHigh = (uint16_t)((uint64_t)nOffset >> 32);
    }
    int64_t GetOffset64() const { return Unpack48(m_nOffsetLow, m_nOffsetHigh); }
    // Header bytes before the payload: 8, 16 with a 64-bit size, 16 more for
    // an extended type.
    void SetHeaderSize(int nBytes) { m_nHeaderSize = (uint8_t)nBytes; }
    int GetHeaderSize() const { return m_nHeaderSize; }
    void SetDamage(EBoxDamage eDamage) { m_eDamage = eDamage; }
    EBoxDamage GetDamage() const { return m_eDamage; }

    // Copies exactly four bytes, whatever they are, and a terminating zero.
    void SetType(const char* pszType);
    // The type as a zero-terminated text of at most four characters.
    const char* GetType() const { return m_szType; }
    // The four type bytes as stored (zero bytes included).
    const char* GetTypeBytes() const { return m_szType; }
    // How many of the type bytes its text shows: up to the first zero under
    // the viewer's own rules, all four under the standard's.
    int GetTypeLength() const
    {
        if (m_nAside & kAllTypeBytes) return 4;
        int n = 0;
        while (n < 4 && m_szType[n]) ++n;
        return n;
    }
    void ShowAllTypeBytes() { m_nAside |= kAllTypeBytes; }

    int32_t GetChildCount() const { return m_nChildCount; }
    CBox* GetFirstChild() const { return m_pFirstChild; }
    CBox* GetNextSibling() const { return m_pNextSibling; }
    CBox* GetParent() const { return m_pParent; }
    // The node's index among its parent's children (0 without a parent);
    // walks the parent's chain up to this node.
    int32_t GetIndex() const;

    // The node's own path text ("" for the root, "/0", "/0/2", ...). The string
    // stays at the same address for the tree's lifetime. It is formed on first
    // use from the parent's path and kept aside in the tree, so a tree keeps no
    // text per node that nobody asked for.
    const std::string& GetPath() const;
    void SetPath(const std::string& strPath);

    // Adds a child (made by this node's tree) at the end of this node's
    // children and names it; a null child is ignored. Adding to the node added
    // to last takes constant time.
    void AddChild(CBox* pChild);
    // Puts the node at the end of the sibling chain that starts here.
    void AppendSibling(CBox* pNode);
    // The node a path names, counted from this node, or null.
    CBox* FindByPath(const char* pszPath) const;

    // For a scan, which keeps each level's last child itself: adds pChild
    // after pLast, this node's last child (null: it has none yet), without
    // searching and without naming.
    void LinkChild(CBox* pChild, CBox* pLast);
    // For a streamed scan, which keeps no siblings: pChild is this node's
    // child (its parent is set, the count goes up) but is not linked.
    void CountChild(CBox* pChild);

protected:
    // Nothing destroys a node (its tree releases it), and nothing in it needs
    // destroying. (A node class has no friends: the compiler would count its
    // protected destructor as reachable and warn.)
    ~CBox() = default;

private:
    // Sizes and offsets are packed in 48 bits; a wider size is kept aside.
    static constexpr int64_t kMax48 = ((int64_t)1 << 47) - 1;
    static constexpr int64_t kMin48 = -((int64_t)1 << 47);
    void PackSize(int64_t nSize)
    {
        m_nSizeLow = (uint32_t)nSize;
        m_nSizeHigh = (uint16_t)((uint64_t)nSize >> 32);
    }
    // A size that is or was kept aside in the tree; bNegative: nBits is a
    // negative int64.
    void SetSizeAside(uint64_t nBits, bool bNegative);
    int64_t GetWideSize64() const;

    static int32_t Saturate(int64_t n) { return n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : (int32_t)n; }
    static int64_t Unpack48(uint32_t nLow, uint16_t nHigh)
    {
        uint64_t u = ((uint64_t)nHigh << 32) | nLow;
        return (int64_t)(u << 16) >> 16;   // sign-extended from 48 bits
    }

    enum : uint8_t { kHasWideSize = 1, kAllTypeBytes = 2 };

    CBox* m_pFirstChild = nullptr;
    CBox* m_pNextSibling = nullptr;
    CBox* m_pParent = nullptr;        // not owned; the node that named this one
    uint32_t m_nOffsetLow = 0;        // offset and size: 48 bits each (a wider size is kept aside)
    uint16_t m_nOffsetHigh = 0;
    uint16_t m_nSizeHigh = 0;
    uint32_t m_nSizeLow = 0;
    int32_t m_nChildCount = 0;
    char m_szType[5] = {0, 0, 0, 0, 0};
    uint8_t m_nHeaderSize = 8;
    EBoxDamage m_eDamage = EBoxDamage::None;
    uint8_t m_nAside = 0;             // kHasWideSize, kAllTypeBytes
};
