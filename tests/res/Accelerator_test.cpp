// SPDX-License-Identifier: Apache-2.0
#include <vector>

#include "tests/res/ResTestSupport.h"
#include "framework/Resources.h"

namespace {
// Checks that accelerator tables 128 and 6 hold exactly the expected shortcuts in the expected
// order. The test looks both tables up, flattens their entries into one list of rows and compares
// that list index by index with a hand-written one. The expected rows must therefore stay grouped
// by table, 128 before 6, and in entry order.
struct AccelRow {
    UINT nTable;
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

// FVIRTKEY makes the key a virtual-key code, not a character, so 'N' stands for the N key whatever
// the Caps Lock state.
constexpr BYTE VK = FVIRTKEY;
constexpr BYTE CTRL = FVIRTKEY | FCONTROL;
constexpr BYTE SHIFT = FVIRTKEY | FSHIFT;
constexpr BYTE ALT = FVIRTKEY | FALT;

const AccelRow s_expectedAccels[] = {
    {128, CTRL, 'N', 57600},
    {128, CTRL, 'O', 57601},
    {128, CTRL, 'S', 57603},
    {128, CTRL, 'P', 57607},
    {128, CTRL, 'Z', 57643},
    {128, CTRL, 'X', 57635},
    {128, CTRL, 'C', 57634},
    {128, CTRL, 'V', 57637},
    {128, ALT, 0x08, 57643},     // Backspace
    {128, SHIFT, 0x2E, 57635},   // Delete
    {128, CTRL, 0x2D, 57634},    // Insert
    {128, SHIFT, 0x2D, 57637},
    {128, VK, 0x75, 57680},      // F6
    {128, SHIFT, 0x75, 57681},
    {128, VK | FNOINVERT, 0x1B, 32768},   // Escape
    {128, CTRL, 'F', 32810},     // finding, beside the specified keys
    {128, VK, 0x72, 32811},      // F3
    {128, SHIFT, 0x72, 32812},
    {128, CTRL, 'G', 32813},

    {6, CTRL, 'N', 57600},
    {6, CTRL, 'O', 57601},
    {6, CTRL, 'S', 57603},
    {6, CTRL, 'P', 57607},
    {6, VK, 0x75, 57680},
    {6, SHIFT, 0x75, 57681},
    {6, VK | FNOINVERT, 0x1B, 32768},
};
}  // namespace

TEST_F(CAppResourcesTest, AcceleratorTablesHoldEveryKeyInOrder)
{
    std::vector<AccelRow> actual;
    for (UINT nTable : {128u, 6u}) {
        const AFX_ACCEL_TABLE* pTable = AfxFindAccelTable(nTable);
        ASSERT_NE(pTable, nullptr) << "accelerator table " << nTable;
        // The row takes the table's own nID, so a table found under the wrong id fails the nTable
        // comparison.
        for (const AFX_ACCEL& accel : pTable->entries)
            actual.push_back({pTable->nID, accel.fVirt, accel.key, accel.cmd});
    }
    const size_t nExpected = sizeof(s_expectedAccels) / sizeof(s_expectedAccels[0]);
    // Must stop the test on a mismatch, as the loop below indexes both lists up to nExpected.
    ASSERT_EQ(actual.size(), nExpected);
    for (size_t i = 0; i < nExpected; ++i) {
        const AccelRow& e = s_expectedAccels[i];
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(actual[i].nTable, e.nTable);
        EXPECT_EQ(actual[i].fVirt, e.fVirt);
        EXPECT_EQ(actual[i].key, e.key);
        EXPECT_EQ(actual[i].cmd, e.cmd);
    }
}
