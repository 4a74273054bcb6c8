// SPDX-License-Identifier: Apache-2.0
// What the user looks for in a scanned file, as typed, and read strictly:
//   a type     moov, ©too, \xa9nam (what the tree shows of a type)
//   a path     /1/0/2 or moov/trak[1]/mdia (CBoxPathQuery; © may stand for \xa9)
//   a field    its name (entry_count; entry stands for entry[0], entry[1], ...),
//              its value's text (any part of it), or both; letters in either case
//   bytes      in hex, spaces between them or not: 00 00 00 18 66 74 79 70
// A query that cannot be read says why, in the viewer's language.
#pragma once
#include <cstdint>
#include <string>

#include "boxmodel/BoxPathQuery.h"

enum class EFindKind { Type, Path, Field, Bytes };

struct FIND_QUERY {
    EFindKind eKind = EFindKind::Type;
    std::string strText;        // the type, the path, the field's value or the bytes
    std::string strFieldName;   // a field search's name; empty: any field
};

class CFindQuery {
public:
    // Bytes looked for at most.
    static constexpr size_t kMaxPatternBytes = 1024;

    // False, and why in *pstrError, when the query cannot be searched for.
    bool Parse(const FIND_QUERY& query, std::string* pstrError);

    EFindKind GetKind() const { return m_eKind; }
    // Type: its bytes. Bytes: the pattern.
    const std::string& GetBytes() const { return m_strBytes; }
    const CBoxPathQuery& GetPath() const { return m_path; }
    // Whether a field of that name and value is one looked for.
    bool MatchesField(const std::string& strName, const std::string& strValue) const;

private:
    EFindKind m_eKind = EFindKind::Type;
    std::string m_strBytes;
    CBoxPathQuery m_path;
    std::string m_strFieldName;   // in lower case
    bool m_bNameIndexed = false;  // it names one entry ("entry[3]"), not all of them
    std::string m_strValueFolded; // in lower case
};

// An offset as typed: decimal digits, or 0x and hex digits, spaces around
// them. False for anything else, and past INT64_MAX.
bool ParseOffsetText(const std::string& strText, int64_t* pnOffset);
