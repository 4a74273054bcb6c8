// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/DumpJobs.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tools/dump/DumpFile.h"
#include "tools/dump/DumpInputs.h"
#include "tools/dump/DumpOptions.h"

namespace {

// 1 wins over 3, 3 over 0.
void Combine(int* pnStatus, int nFile)
{
    if (nFile == 1 || (nFile == 3 && *pnStatus == 0)) *pnStatus = nFile;
}

bool NamesFiles(const DUMP_OPTIONS& opt)
{
    if (opt.nWithFilename >= 0) return opt.nWithFilename == 1;
    return opt.arrInputs.size() > 1 || opt.bRecursive;
}

int RunOneByOne(const DUMP_OPTIONS& opt, int argc, char** argv)
{
    CDumpInputs inputs(opt.arrInputs, opt.bRecursive);
    DUMP_INPUT input;
    int nStatus = 0;
    for (bool bFirst = true; inputs.Next(&input); bFirst = false) {
        FILE_DUMP file;
        file.pInput = &input;
        file.bWithName = NamesFiles(opt);
        file.bFirstFile = bFirst;
        DumpFile(opt, file, argc, argv);
        std::fputs(file.strMessages.c_str(), stderr);
        Combine(&nStatus, file.nStatus);
    }
    return nStatus;
}

struct JOB {
    DUMP_INPUT input;
    FILE_DUMP dump;
    std::FILE* pTemp = nullptr;   // where it writes unless it writes straight out
    bool bDone = false;
};

class CJobs {
public:
    CJobs(const DUMP_OPTIONS& opt, int argc, char** argv)
        : m_opt(opt), m_argc(argc), m_argv(argv), m_inputs(opt.arrInputs, opt.bRecursive)
    {
    }

    int Run()
    {
        std::vector<std::thread> workers;
        for (int i = 0; i < m_opt.nJobs; ++i) workers.emplace_back([this] { Work(); });
        int nStatus = Print();
        for (std::thread& t : workers) t.join();
        return nStatus;
    }

private:
    void Work()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_cv.wait(lock, [this] { return m_bInputsDone || m_nTaken - m_nPrinted < 2 * (size_t)m_opt.nJobs; });
            if (m_bInputsDone) return;
            auto pJob = std::make_unique<JOB>();
            if (!m_inputs.Next(&pJob->input)) {
                m_bInputsDone = true;
                m_cv.notify_all();
                return;
            }
            JOB* p = pJob.get();
            // Everything before it is written out: it may write straight there.
            bool bDirect = m_nTaken == m_nPrinted;
            p->dump.bFirstFile = m_nTaken++ == 0;
            m_jobs.push_back(std::move(pJob));
            lock.unlock();
            p->dump.pInput = &p->input;
            p->dump.bWithName = NamesFiles(m_opt);
            if (!bDirect) {
                int fd = MakeTemporaryFile();
                p->pTemp = fd >= 0 ? ::fdopen(fd, "w+") : nullptr;
                if (fd >= 0 && !p->pTemp) ::close(fd);
            }
            if (bDirect || p->pTemp) {
                p->dump.pOut = bDirect ? stdout : p->pTemp;
                DumpFile(m_opt, p->dump, m_argc, m_argv);
            } else {
                p->dump.strMessages = "tessery-dump: " + p->input.strName +
                                      ": cannot make a temporary file for its output: " + std::strerror(errno) + "\n";
                p->dump.nStatus = 1;
            }
            lock.lock();
            p->bDone = true;
            m_cv.notify_all();
        }
    }

    // Writes the files out in their order, each once it is done.
    int Print()
    {
        int nStatus = 0;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_cv.wait(lock, [this] { return (!m_jobs.empty() && m_jobs.front()->bDone) || (m_bInputsDone && m_jobs.empty()); });
            if (m_jobs.empty()) return nStatus;
            JOB* p = m_jobs.front().get();
            lock.unlock();
            if (p->pTemp) {
                if (!CopyOut(p->pTemp)) {
                    p->dump.strMessages += std::string("tessery-dump: standard output: ") + std::strerror(errno) + "\n";
                    p->dump.nStatus = 1;
                }
                std::fclose(p->pTemp);
            }
            std::fputs(p->dump.strMessages.c_str(), stderr);
            Combine(&nStatus, p->dump.nStatus);
            lock.lock();
            m_jobs.pop_front();
            ++m_nPrinted;
            m_cv.notify_all();
        }
    }

    static bool CopyOut(std::FILE* pTemp)
    {
        std::rewind(pTemp);
        std::vector<char> buf(1 << 16);
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), pTemp)) > 0)
            if (std::fwrite(buf.data(), 1, n, stdout) != n) return false;
        return !std::ferror(pTemp) && std::fflush(stdout) == 0;
    }

    const DUMP_OPTIONS& m_opt;
    int m_argc;
    char** m_argv;
    CDumpInputs m_inputs;   // under the lock
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::unique_ptr<JOB>> m_jobs;   // taken, not yet written out, in order
    size_t m_nTaken = 0;
    size_t m_nPrinted = 0;
    bool m_bInputsDone = false;
};

}  // namespace

int RunDumpCall(const DUMP_OPTIONS& opt, int argc, char** argv)
{
    if (opt.nJobs <= 1) return RunOneByOne(opt, argc, argv);
    CJobs jobs(opt, argc, argv);
    return jobs.Run();
}
