// SPDX-License-Identifier: Apache-2.0
// A minimal program that writes the same TSV as `tessery-dump --tsv` (the
// viewer's own rules), as fast as a plain program can: the whole file in
// memory, nodes in one array, one output buffer. The dump tool is timed
// against it (bench/dump_ratio.py). It shares no code with the tool on purpose.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Maps the file named on the command line, collects its boxes in one pass with an explicit stack,
// then prints one line a node. The pass stores a parent before its children, and the printing
// relies on that order to build each path from the previous one. Printing waits for the whole pass
// because a node's child count grows as its children are found.
const unsigned char* g_pData = nullptr;
int64_t g_nLength = 0;

// Big-endian. A byte outside the file reads as 0, so callers need no length check; a value from
// 0x80000000 up comes back negative, which ends a level in main and means no entries in Table.
int32_t At32(int64_t nPos)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | (nPos + i >= 0 && nPos + i < g_nLength ? g_pData[nPos + i] : 0);
    return (int32_t)v;
}

constexpr uint32_t Code(const char* p) { return ((uint32_t)(unsigned char)p[0] << 24) | ((uint32_t)(unsigned char)p[1] << 16) | ((uint32_t)(unsigned char)p[2] << 8) | (unsigned char)p[3]; }

int32_t Table(int32_t nFixed, int32_t nEntry, int32_t nCount)
{
    // The sum is clamped, not wrapped: 200,000,000 entries of 12 bytes give INT32_MAX, which puts
    // the children's start past the box's end, so main looks for none.
    if (nCount <= 0) return nFixed;
    int64_t n = (int64_t)nFixed + (int64_t)nEntry * nCount;
    return n > INT32_MAX ? INT32_MAX : (int32_t)n;
}

// Payload bytes before the children, by type (the type table and its classes).
int32_t PayloadBefore(const char* pType, int64_t nPos)
{
    static const char* const kFull[] = {"smhd", "stss", "stsh", "stdp", "sdtp", "sbgp", "sgpd", "stsl", "subs",
                                        "schm", "srpp", "bxml", "ctts", "cprt", "dref", "elst", "hmhd", "iloc",
                                        "ipro", "mdhd", "mehd", "meta", "mfro", "nmhd", "padb", "pitm", "pdin",
                                        "tkhd", "trex", "vmhd", "url ", "urn ", "xml "};
    for (int i = 0; i < 4; ++i)
        if (!pType[i]) return 0;
    switch (Code(pType)) {
    case Code("stsd"): return 8;
    case Code("s263"): return 78;
    case Code("samr"): case Code("sawb"): return 28;
    case Code("mvhd"): case Code("hdlr"): case Code("d263"): return 0;
    // Offsets count from the box's start, header included. A nonzero value at 12 means no table
    // follows; otherwise a count of 1,000 gives 12 + 4 * 1,000 = 4,012.
    case Code("stsz"): return At32(nPos + 12) != 0 ? 12 : Table(12, 4, At32(nPos + 16));
    case Code("stsc"): return Table(8, 12, At32(nPos + 12));
    case Code("stco"): return Table(8, 4, At32(nPos + 12));
    case Code("co64"): return Table(8, 8, At32(nPos + 12));
    default:
        for (const char* p : kFull)
            if (std::memcmp(p, pType, 4) == 0) return 4;
        return 0;
    }
}

struct NODE {
    int64_t nOffset;
    int32_t nSize;
    int32_t nChildren;
    int32_t nDepth;
    int32_t nIndex;
    char szType[5];
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    int fd = open(argv[1], O_RDONLY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) return 1;
    g_nLength = st.st_size;
    // An empty file cannot be mapped; the pointer stays null and At32's range check keeps it from
    // being read.
    if (g_nLength > 0) g_pData = (const unsigned char*)mmap(nullptr, (size_t)g_nLength, PROT_READ, MAP_PRIVATE, fd, 0);

    std::vector<NODE> nodes;
    nodes.push_back({0, (int32_t)g_nLength, 0, 0, 0, "root"});
    struct FRAME { size_t nParent; int64_t nPos, nEnd; };
    std::vector<FRAME> stack{{0, 0, g_nLength}};
    while (!stack.empty()) {
        FRAME& f = stack.back();
        int32_t nSize = f.nPos <= INT32_MAX ? At32(f.nPos) : 0;
        if (f.nPos >= f.nEnd || nSize <= 0 || nSize >= nodes[f.nParent].nSize) {
            stack.pop_back();
            continue;
        }
        // The stack has one frame per open level, so its size is the depth, and the parent's count
        // before the increment is the index, from 0.
        NODE n{f.nPos, nSize, 0, (int32_t)stack.size(), nodes[f.nParent].nChildren++, {0, 0, 0, 0, 0}};
        for (int i = 0; i < 4; ++i) n.szType[i] = f.nPos + 4 + i < g_nLength ? (char)g_pData[f.nPos + 4 + i] : 0;
        int32_t nBefore = PayloadBefore(n.szType, f.nPos);
        int64_t nStart = f.nPos + 8 + nBefore, nEnd = f.nPos + nSize;
        // Advance before the push below, which may reallocate the stack and invalidate f.
        f.nPos += nSize;
        nodes.push_back(n);
        if (nBefore >= 0 && nStart < nEnd) stack.push_back({nodes.size() - 1, nStart, nEnd});
    }

    std::string out, path;
    std::vector<size_t> ends{0};
    out.reserve(1 << 17);
    auto number = [&](int64_t v) { char b[24]; out.append(b, std::to_chars(b, b + 24, v).ptr); };
    static const char kHex[] = "0123456789abcdef";
    for (const NODE& n : nodes) {
        if (n.nDepth > 0) {
            // ends[d] is the path's length at depth d: after /0/2/5, a node of depth 2 and index 3
            // cuts back to /0 and becomes /0/3.
            path.resize(ends[(size_t)n.nDepth - 1]);
            path += '/';
            char b[16];
            path.append(b, std::to_chars(b, b + 16, n.nIndex).ptr);
            ends.resize((size_t)n.nDepth);
            ends.push_back(path.size());
        }
        out += path;
        out += '\t';
        // Stops at the first zero byte of the type; a byte 0xA9 is written as \xa9.
        for (const unsigned char* p = (const unsigned char*)n.szType; *p; ++p) {
            if (*p == '\\') out += "\\\\";
            else if (*p >= 0x20 && *p <= 0x7E) out += (char)*p;
            else { out += "\\x"; out += kHex[*p >> 4]; out += kHex[*p & 15]; }
        }
        out += '\t'; number(n.nOffset); out += '\t'; number(n.nSize); out += '\t'; number(n.nChildren); out += '\n';
        if (out.size() >= (1 << 16)) { fwrite(out.data(), 1, out.size(), stdout); out.clear(); }
    }
    fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
