// Writers of the box tree: indented text, TSV and JSON. Each walks the tree
// once and formats into one buffer written in large blocks.
#pragma once
#include <cstdint>
#include <cstdio>

class CBox;

struct DUMP_STYLE {
    // A tree of the standard rules: all four type bytes, damage marked (a
    // last TSV column), 64-bit places.
    bool bStandard = false;
    // Each line of the indented tree also carries the values its box's class keeps.
    bool bFields = false;
};

void WriteTree(std::FILE* pOut, const CBox* pRoot, int64_t nBoxCount, const DUMP_STYLE& style);
void WriteTsv(std::FILE* pOut, const CBox* pRoot, const DUMP_STYLE& style);
// Nested objects: the nesting is the path, so the output follows the file's size.
void WriteJson(std::FILE* pOut, const CBox* pRoot, const DUMP_STYLE& style);
