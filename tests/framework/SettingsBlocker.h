// SPDX-License-Identifier: Apache-2.0
// A pipe, a folder or a socket where a settings file belongs, and a way to
// run a read in a child that may not wait: shared by the settings tests and
// the application's start-up test.
#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/Settings.h"

namespace {

constexpr char kKey[] = "Local AppWizard-Generated Applications";
constexpr char kDesktop[] = "Control Panel\\desktop";

// What stands where a settings file belongs. A socket stands for the kinds
// of file that are neither regular nor folders; it lives in the test's own
// folder, so that a fault that wrote into it harms nothing else.
enum class Kind { Pipe, Folder, Socket };
struct Blocker {
    const char* pszName;
    Kind kind;
};
void PrintTo(const Blocker& b, std::ostream* pOut) { *pOut << b.pszName; }

class SettingsBlockerTest : public ::testing::TestWithParam<Blocker> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        AfxSetSettingsFolder(m_dir.path().toUtf8().constData());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(kKey));
    }
    void TearDown() override { AfxSetSettingsFolder(nullptr); }
    std::string Place(const char* pszRelative)
    {
        std::string strPath = (m_dir.path() + "/" + pszRelative).toStdString();
        switch (GetParam().kind) {
        case Kind::Pipe: EXPECT_EQ(mkfifo(strPath.c_str(), 0600), 0); break;
        case Kind::Folder: EXPECT_EQ(mkdir(strPath.c_str(), 0700), 0); break;
        case Kind::Socket: {
            int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            EXPECT_LT(strPath.size(), sizeof(addr.sun_path));
            std::strncpy(addr.sun_path, strPath.c_str(), sizeof(addr.sun_path) - 1);
            EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
            close(fd);
            break;
        }
        }
        return strPath;
    }
    // Runs fn in a child process and answers what it gave, or "(waited)" when
    // it still had not finished after two seconds: a test of a read that
    // waits fails instead of hanging.
    template <typename Fn>
    static std::string WithoutWaiting(Fn fn)
    {
        int fds[2];
        if (pipe(fds) != 0) return "(no pipe)";
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string str = fn();
            ssize_t n = write(fds[1], str.data(), str.size());
            _exit(n == (ssize_t)str.size() ? 0 : 1);
        }
        close(fds[1]);
        int nStatus = 0;
        bool bDone = false;
        for (int i = 0; i < 200 && !bDone; ++i) {
            bDone = waitpid(pid, &nStatus, WNOHANG) == pid;
            if (!bDone) usleep(10000);
        }
        if (!bDone) {
            kill(pid, SIGKILL);
            waitpid(pid, &nStatus, 0);
            close(fds[0]);
            return "(waited)";
        }
        std::string str;
        char buf[256];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) str.append(buf, (size_t)n);
        close(fds[0]);
        return str;
    }
    bool StillThere(const std::string& strPath)
    {
        struct stat st;
        if (lstat(strPath.c_str(), &st) != 0) return false;
        switch (GetParam().kind) {
        case Kind::Pipe: return S_ISFIFO(st.st_mode);
        case Kind::Folder: return S_ISDIR(st.st_mode);
        case Kind::Socket: return S_ISSOCK(st.st_mode);
        }
        return false;
    }
    QTemporaryDir m_dir;
};

// Every kind of blocker, for INSTANTIATE_TEST_SUITE_P.
#define SETTINGS_BLOCKERS \
    ::testing::Values(Blocker{"pipe", Kind::Pipe}, Blocker{"folder", Kind::Folder}, Blocker{"socket", Kind::Socket}), \
        [](const auto& tpi) { return std::string(tpi.param.pszName); }

}  // namespace
