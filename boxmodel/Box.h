// CBox: one node of the box tree, a box of the file or the root that stands
// for the whole file. A node owns its first child and its next sibling.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class CByteSource;
class CSampleInfo;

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

    void SetSize(int32_t nSize) { m_nSize = nSize; }
    int32_t GetSize() const { return m_nSize; }
    void SetOffset(int32_t nOffset) { m_nOffset = nOffset; }
    int32_t GetOffset() const { return m_nOffset; }
    // Copies exactly four bytes, whatever they are, and a terminating zero.
    void SetType(const char* pszType);
    // The type as a zero-terminated text of at most four characters.
    const char* GetType() const { return m_pszType; }
    // The four type bytes as stored (zero bytes included).
    const char* GetTypeBytes() const { return m_pszType; }

    int32_t GetChildCount() const { return m_nChildCount; }
    CBox* GetFirstChild() const { return m_pFirstChild; }
    CBox* GetNextSibling() const { return m_pNextSibling; }
    CBox* GetParent() const { return m_pParent; }

    // The node's own path text ("" for the root, "/0", "/0/2", ...). The string
    // stays at the same address for the node's lifetime. It is formed on first
    // use from the parent's path, so deep trees do not keep a text per level
    // of every node.
    const std::string& GetPath() const;
    void SetPath(const std::string& strPath);

    // Adds a child at the end of this node's children and names it; a null
    // child is ignored. Constant time, whatever the number of children.
    void AddChild(CBox* pChild);
    // Puts the node at the end of the sibling chain that starts here.
    void AppendSibling(CBox* pNode);
    // The node a path names, counted from this node, or null.
    CBox* FindByPath(const char* pszPath) const;

private:
    int32_t m_nSize = 0;
    int32_t m_nOffset = 0;
    int32_t m_nChildCount = 0;
    int32_t m_nIndex = -1;            // index among the parent's children, -1 unnamed
    char m_pszType[5] = {0, 0, 0, 0, 0};
    mutable std::unique_ptr<std::string> m_pstrPath;   // null until asked for or set
    CBox* m_pFirstChild = nullptr;
    CBox* m_pNextSibling = nullptr;
    CBox* m_pLastChild = nullptr;     // end of the children's chain, for constant-time adds
    CBox* m_pParent = nullptr;        // not owned; the node that named this one
};
