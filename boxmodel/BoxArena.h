// SPDX-License-Identifier: Apache-2.0
// CBoxArena: the memory of the nodes of one box tree, taken in large blocks
// and given back all at once with the tree. A file of a million boxes costs a
// few dozen allocations instead of a million.
//
// It is the one place that makes nodes (Make), and it takes only node classes
// whose destructor does nothing: no node is ever destroyed one by one, so a
// member that owns memory (a std::string, a vector) would leak. The check is
// made at compile time.
//
// Blocks are aligned to their size and begin with a pointer to their arena,
// so the arena (and the tree) of any node is found from its address alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

class CBox;
class CBoxTree;

namespace boxarena {
// Node classes keep their destructor protected (nothing may destroy a node), so
// triviality is asked of a class derived from them, which can reach it.
template <class T>
struct CProbe final : T {};
template <class T, bool bFinal = std::is_final_v<T>>
struct STrivialNode : std::bool_constant<std::is_trivially_destructible_v<CProbe<T>>> {};
template <class T>
struct STrivialNode<T, true> : std::is_trivially_destructible<T> {};
}  // namespace boxarena

// Whether the arena can make a node of class T: a CBox whose destructor (and
// those of all its members and bases) does nothing.
template <class T>
inline constexpr bool kIsArenaNode = std::conjunction_v<std::is_base_of<CBox, T>, boxarena::STrivialNode<T>>;

class CBoxArena {
public:
    explicit CBoxArena(CBoxTree* pOwner) : m_pOwner(pOwner) {}
    ~CBoxArena();
    CBoxArena(const CBoxArena&) = delete;
    CBoxArena& operator=(const CBoxArena&) = delete;

    // A new node of class T, constructed with args; throws std::bad_alloc
    // when memory runs out.
    template <class T, class... Args>
    T* Make(Args&&... args)
    {
        static_assert(kIsArenaNode<T>,
                      "the arena makes only node classes with a trivial destructor: nothing ever destroys a node");
        static_assert(sizeof(T) <= kMaxNode && alignof(T) <= kAlign, "a node is small and 8-byte aligned");
        // A scan makes a node per box: the common case stays inline.
        constexpr size_t nSize = (sizeof(T) + kAlign - 1) & ~(kAlign - 1);
        unsigned char* p = m_pNext;
        if ((size_t)(m_pEnd - p) < nSize) p = AllocateInNextBlock(nSize);
        m_pNext = p + nSize;
        return ::new (p) T(std::forward<Args>(args)...);
    }

    // Gives back the memory of pNode and of every node made after it. A
    // streamed scan forgets each box once its children are done, in the
    // reverse order of making, so its memory follows the depth it reaches.
    void ReleaseFrom(const void* pNode);

    // The arena that made pNode.
    static CBoxArena* Of(const void* pNode)
    {
        return *reinterpret_cast<CBoxArena* const*>(reinterpret_cast<uintptr_t>(pNode) & ~(uintptr_t)(kBlock - 1));
    }
    CBoxTree* GetOwner() const { return m_pOwner; }
    // Bytes of nodes made and not given back.
    size_t GetBytesInUse() const;

private:
    static constexpr size_t kBlock = 1 << 20;
    static constexpr size_t kAlign = 8;
    static constexpr size_t kHeader = 16;   // the arena's pointer, and room to keep nodes 8-aligned
    static constexpr size_t kMaxNode = 256;

    // The first nSize bytes of the next block, which becomes the current one.
    unsigned char* AllocateInNextBlock(size_t nSize);

    CBoxTree* m_pOwner;
    std::vector<unsigned char*> m_vecBlocks;
    size_t m_nCurrent = 0;               // the block m_pNext points into
    unsigned char* m_pNext = nullptr;
    unsigned char* m_pEnd = nullptr;
};
