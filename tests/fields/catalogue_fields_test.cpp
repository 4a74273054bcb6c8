// SPDX-License-Identifier: Apache-2.0
// The details read the catalogue: every decoder a row names is there, and
// every decoder is named by some row.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "boxmodel/BoxCatalogue.h"
#include "boxmodel/fields/BoxFieldDecoder.h"

namespace {

// Builds a box of nothing but its 8-byte header, which is enough to ask whether a decoder exists.
// Exactly four bytes of each code are copied, so neither needs a terminator, and a null pParent
// leaves the parent zeroed.
FIELD_BOX BoxOf(const char* pType, const char* pParent)
{
    FIELD_BOX box;
    std::memset(&box, 0, sizeof box);
    std::memcpy(box.type, pType, 4);
    if (pParent) std::memcpy(box.parent, pParent, 4);
    box.nSize = 8;
    box.nHeaderSize = 8;
    return box;
}

}  // namespace

// Gathers the decoders the rows name while checking the rows, then looks for gaps in the set.
TEST(CatalogueFields, EveryDecoderARowNamesReadsTheBox)
{
    std::set<int> used;
    for (const BOX_ROW& row : GetBoxRows()) {
        std::string strCode(row.szType, 4);
        EXPECT_EQ(HasFieldDecoder(BoxOf(row.szType, nullptr)), row.eFields != EFields::None) << strCode;
        used.insert((int)row.eFields);
        if (row.szBelow[0]) {
            EXPECT_EQ(HasFieldDecoder(BoxOf(row.szType, row.szBelow)), row.eFieldsBelow != EFields::None) << strCode;
            used.insert((int)row.eFieldsBelow);
        }
        if (row.eFieldsOfChild != EFields::None) {
            EXPECT_TRUE(HasFieldDecoder(BoxOf("zzzz", row.szType))) << "a child of " << strCode;
            used.insert((int)row.eFieldsOfChild);
        }
    }
    // The enumerators are walked as consecutive integers, so one added after MetadataMeanName is
    // checked when this bound moves to it.
    for (int e = (int)EFields::Nothing; e <= (int)EFields::MetadataMeanName; ++e)
        EXPECT_TRUE(used.count(e)) << "no row names decoder " << e;
}

