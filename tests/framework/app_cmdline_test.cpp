// SPDX-License-Identifier: Apache-2.0
// The command line: a file named alone opens only when a new file was the preset.
#include "tests/framework/AppFixture.h"
#include "framework/CommandLineInfo.h"

namespace {
// Checks the command line in two halves: how parsed parameters change the shell command, and what
// the application does with the result. The first test starts from a preset command and feeds the
// parameters one at a time to ParseParam. The second sets the command and file name by hand, then
// counts open documents after ProcessShellCommand.
struct CmdCase {
    int nPreset;
    std::vector<std::pair<const char*, BOOL>> params;   // text, is an option
    int nShellCommand;
};

TEST(CommandLine, PresetDecidesWhatAFileNameMeans)
{
    const CmdCase cases[] = {
        {CCommandLineInfo::FileNew, {{"movie.mp4", FALSE}}, CCommandLineInfo::FileOpen},
        {CCommandLineInfo::FileNothing, {{"movie.mp4", FALSE}}, CCommandLineInfo::FileNothing},
        {CCommandLineInfo::FileNew, {}, CCommandLineInfo::FileNew},
        {CCommandLineInfo::FileNothing, {{"p", TRUE}, {"movie.mp4", FALSE}}, CCommandLineInfo::FilePrint},
        {CCommandLineInfo::FileNothing, {{"Unregister", TRUE}}, CCommandLineInfo::AppUnregister},
    };
    for (const CmdCase& c : cases) {
        CCommandLineInfo info;
        info.m_nShellCommand = c.nPreset;
        // The third argument marks the last parameter: for "p" and "movie.mp4" it is false, then
        // true. An empty list skips the loop, so the preset must come through unchanged.
        for (size_t i = 0; i < c.params.size(); ++i)
            info.ParseParam(c.params[i].first, c.params[i].second, i + 1 == c.params.size());
        EXPECT_EQ(info.m_nShellCommand, c.nShellCommand);
    }
}

using ShellCommand = CAppFixture;

TEST_F(ShellCommand, NothingOpensNothingAndOpenOpens)
{
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FileNothing;
    info.m_strFileName = WriteFile("x.mp4", "abc").c_str();
    EXPECT_TRUE(m_pApp->ProcessShellCommand(info));
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    EXPECT_TRUE(m_pApp->ProcessShellCommand(info));
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 1);
    info.m_strFileName = "/nonexistent/y.mp4";
    EXPECT_FALSE(m_pApp->ProcessShellCommand(info));
}
}  // namespace
