// Writers of the box tree: indented text, TSV and JSON. Each walks the tree
// iteratively and writes through a buffered FILE*.
#pragma once
#include <cstdint>
#include <cstdio>

class CBox;

// With bFields, each line also carries the values its box's class keeps.
void WriteTree(std::FILE* pOut, const CBox* pRoot, int64_t nBoxCount, bool bFields = false);
void WriteTsv(std::FILE* pOut, const CBox* pRoot);
void WriteJson(std::FILE* pOut, const CBox* pRoot);
