// SPDX-License-Identifier: Apache-2.0
// CBox: one node of the box tree, a box of the file or the root that stands
// for the whole file. A node owns its first child and its next sibling.
//
// Nodes are small (56 bytes), since a file can hold millions of boxes: a
// scanned tree keeps its nodes in one arena that goes with its root, and what
// few nodes need beyond that (a path text asked for, a declared size past 48
// bits) is kept aside.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class CBoxArena;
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
    CBox();
    // Reads the box's own fields; returns how many payload bytes (after the
    // 8-byte header) precede its first child. The plain box reads nothing.
    virtual int32_t Parse(CByteSource* pSource, CSampleInfo* pInfo);
    // Destroys every descendant and every node after this one in its chain.
    virtual ~CBox();
    CBox(const CBox&) = delete;
    CBox& operator=(const CBox&) = delete;

    // Nodes live on the heap, or in the arena of a scanned tree (then they
    // are never deleted one by one: they go with the tree's root).
    static void* operator new(size_t nSize);
    static void* operator new(size_t nSize, CBoxArena* pArena);
    static void operator delete(void* p);
    static void operator delete(void* p, CBoxArena* pArena);

    // The 32-bit place of the box. Values past the 32-bit range (standard
    // rules, big files) read as its top.
    void SetSize(int32_t nSize) { SetSize64(nSize); }
    int32_t GetSize() const { return Saturate(GetSize64()); }
    void SetOffset(int32_t nOffset) { SetOffset64(nOffset); }
    int32_t GetOffset() const { return Saturate(GetOffset64()); }
    // The same in 64 bits: the declared size, the first header byte.
    void SetSize64(int64_t nSize);
    int64_t GetSize64() const;
    void SetOffset64(int64_t nOffset);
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
    int GetTypeLength() const;
    void ShowAllTypeBytes() { m_nAside |= kAllTypeBytes; }

    int32_t GetChildCount() const { return m_nChildCount; }
    CBox* GetFirstChild() const { return m_pFirstChild; }
    CBox* GetNextSibling() const { return m_pNextSibling; }
    CBox* GetParent() const { return m_pParent; }
    // The node's index among its parent's children (0 without a parent);
    // walks the parent's chain up to this node.
    int32_t GetIndex() const;

    // The node's own path text ("" for the root, "/0", "/0/2", ...). The string
    // stays at the same address for the node's lifetime. It is formed on first
    // use from the parent's path and kept aside, so a tree keeps no text per
    // node that nobody asked for.
    const std::string& GetPath() const;
    void SetPath(const std::string& strPath);

    // Adds a child at the end of this node's children and names it; a null
    // child is ignored. Adding to the node added to last takes constant time.
    void AddChild(CBox* pChild);
    // Puts the node at the end of the sibling chain that starts here.
    void AppendSibling(CBox* pNode);
    // The node a path names, counted from this node, or null.
    CBox* FindByPath(const char* pszPath) const;

protected:
    // Destroys every descendant and the rest of the chain, iteratively; the
    // nodes of an arena are left to it.
    void ReleaseLinks();

private:
    friend class CScanWalk;

    // Links pChild after pLast, the last child (null: as the first child).
    void LinkChild(CBox* pChild, CBox* pLast);
    void ForgetAside();

    static int32_t Saturate(int64_t n) { return n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : (int32_t)n; }
    static int64_t Unpack48(uint32_t nLow, uint16_t nHigh)
    {
        uint64_t u = ((uint64_t)nHigh << 32) | nLow;
        return (int64_t)(u << 16) >> 16;   // sign-extended from 48 bits
    }

    enum : uint8_t { kInArena = 1, kHasPath = 2, kHasWideSize = 4, kAllTypeBytes = 8 };

    CBox* m_pFirstChild = nullptr;
    CBox* m_pNextSibling = nullptr;
    CBox* m_pParent = nullptr;        // not owned; the node that named this one
    uint32_t m_nOffsetLow = 0;        // offset and size: 48 bits each
    uint16_t m_nOffsetHigh = 0;
    uint16_t m_nSizeHigh = 0;
    uint32_t m_nSizeLow = 0;
    int32_t m_nChildCount = 0;
    char m_szType[5] = {0, 0, 0, 0, 0};
    uint8_t m_nHeaderSize = 8;
    EBoxDamage m_eDamage = EBoxDamage::None;
    uint8_t m_nAside = 0;             // kInArena, kHasPath, kHasWideSize, kAllTypeBytes
};
