// SPDX-License-Identifier: Apache-2.0
// tessery-dump (or a shell command) run as a program, its outputs kept.
#pragma once
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fixture {

struct CRun {
    int nStatus = -1;
    std::string strOut;
    std::string strErr;
};

inline std::string ShellQuote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A shell command line; standard output and standard error apart.
inline CRun RunShell(const std::string& strCommand)
{
    char errName[] = "/tmp/tessery-dump-err-XXXXXX";
    int fd = mkstemp(errName);
    if (fd >= 0) close(fd);
    std::string cmd = "{ " + strCommand + "\n} 2>" + errName;
    CRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    std::array<char, 65536> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) run.strOut.append(buf.data(), n);
    int status = pclose(p);
    run.nStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* e = fopen(errName, "r")) {
        while ((n = fread(buf.data(), 1, buf.size(), e)) > 0) run.strErr.append(buf.data(), n);
        fclose(e);
    }
    std::remove(errName);
    return run;
}

// The dump tool with these arguments; strPrefix runs in the shell first (a limit, say).
inline CRun RunDump(const std::string& strArgs, const std::string& strPrefix = std::string())
{
    return RunShell(strPrefix + std::string(TESSERY_DUMP_TOOL) + " " + strArgs);
}

}  // namespace fixture
