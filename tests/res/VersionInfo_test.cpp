// SPDX-License-Identifier: Apache-2.0
#include <string>

#include "tests/res/ResTestSupport.h"
#include "framework/StringTable.h"
#include "res/VersionInfo.h"

// Checks the version block against fixed values and against the string table. The application name
// is read from string 57344, and the description, internal name, file name and product name must
// contain it, so a rename has to reach both places.
TEST_F(CAppResourcesTest, VersionInfoNamesTheApplication)
{
    const AFX_VERSION_INFO& info = AppVersionInfo();
    for (int i = 0; i < 4; ++i) {
        // Gives 1, 0, 0, 1, the same numbers as in the version texts below.
        EXPECT_EQ(info.fileVersion[i], (i == 0 || i == 3) ? 1 : 0);
        EXPECT_EQ(info.productVersion[i], info.fileVersion[i]);
    }
    EXPECT_EQ(info.wLanguage, 0x0804);
    EXPECT_EQ(info.wCodePage, 936);
    EXPECT_EQ(Text(info.pszFileVersion), "1, 0, 0, 1");
    EXPECT_EQ(Text(info.pszProductVersion), "1, 0, 0, 1");

    const std::string strName = Text(AfxFindString(57344));
    // Pins the name first, because the searches below depend on it.
    ASSERT_EQ(strName, "Tessery");
    for (const char* psz : {info.pszFileDescription, info.pszInternalName, info.pszOriginalFilename,
                            info.pszProductName})
        EXPECT_NE(Text(psz).find(strName), std::string::npos) << Text(psz);
    EXPECT_EQ(Text(info.pszOriginalFilename), strName + ".EXE");
    EXPECT_FALSE(Text(info.pszCompanyName).empty());
    EXPECT_FALSE(Text(info.pszLegalCopyright).empty());
}
