// SPDX-License-Identifier: Apache-2.0
// Writers of the box tree: indented text, TSV and JSON. Each walks the tree
// once and formats into one buffer written in large blocks.
#pragma once
#include <cstdint>
#include <cstdio>

class CBox;

class CByteReader;

struct DUMP_STYLE {
    // A tree of the standard rules: damage marked in a last TSV column.
    bool bStandard = false;
    // The box details: under each line of the indented tree (after the
    // values its box's class keeps), or a "fields" array of each JSON object;
    // read through pReader.
    bool bFields = false;
    CByteReader* pReader = nullptr;
};

// Each writes pTop and its subtree (the whole tree from the root, or one box).
void WriteTree(std::FILE* pOut, const CBox* pTop, int64_t nBoxCount, const DUMP_STYLE& style);
void WriteTsv(std::FILE* pOut, const CBox* pTop, const DUMP_STYLE& style);
// Nested objects: the nesting is the path, so the output follows the file's size.
void WriteJson(std::FILE* pOut, const CBox* pTop, const DUMP_STYLE& style);
