// tessery-dump: prints the box tree of a file, as the viewer scans it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "Box.h"
#include "BoxParser.h"
#include "DumpWriter.h"
#include "FileByteSource.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: tessery-dump [--tsv | --json] FILE\n"
                 "  (no option)  indented tree: type, offset and size of each box\n"
                 "  --tsv        path, type, offset, size, child count; tab-separated\n"
                 "  --json       the tree as nested JSON objects\n");
    return 2;
}

enum class EFormat { Tree, Tsv, Json };

}  // namespace

int main(int argc, char** argv)
{
    EFormat eFormat = EFormat::Tree;
    const char* pszFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--tsv") == 0) {
            eFormat = EFormat::Tsv;
        } else if (std::strcmp(a, "--json") == 0) {
            eFormat = EFormat::Json;
        } else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            Usage();
            return 0;
        } else if (std::strcmp(a, "--") == 0 && i + 1 < argc && !pszFile) {
            pszFile = argv[++i];
        } else if (a[0] == '-' && a[1] != 0) {
            return Usage();
        } else if (!pszFile) {
            pszFile = a;
        } else {
            return Usage();
        }
    }
    if (!pszFile) return Usage();

    CFileByteSource source;
    std::string strError;
    if (!source.Open(pszFile, &strError)) {
        std::fprintf(stderr, "tessery-dump: %s: %s\n", pszFile, strError.c_str());
        return 1;
    }
    CBoxParser parser(&source);
    CBox* pRoot = parser.BuildTree();
    if (source.HasReadError()) {
        std::fprintf(stderr, "tessery-dump: %s: %s\n", pszFile, source.GetReadError().c_str());
        delete pRoot;
        return 1;
    }
    switch (eFormat) {
    case EFormat::Tree: WriteTree(stdout, pRoot, parser.GetBoxCount()); break;
    case EFormat::Tsv: WriteTsv(stdout, pRoot); break;
    case EFormat::Json: WriteJson(stdout, pRoot); break;
    }
    delete pRoot;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tessery-dump: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
