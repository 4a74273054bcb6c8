// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/DumpJobs.h"

#include <algorithm>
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

// The output of a file that waits for its turn: in memory up to a bound,
// past it in an unlinked temporary file. A stdio stream (fopencookie), so the
// file's writers write to it as to standard output.
class CWaitingOutput {
public:
    explicit CWaitingOutput(size_t nInMemory) : m_nInMemory(nInMemory)
    {
        cookie_io_functions_t io = {nullptr, &CWaitingOutput::Write, nullptr, &CWaitingOutput::Close};
        m_pStream = ::fopencookie(this, "w", io);
    }
    ~CWaitingOutput()
    {
        if (m_pStream) std::fclose(m_pStream);
        if (m_pSpill) std::fclose(m_pSpill);
    }
    CWaitingOutput(const CWaitingOutput&) = delete;
    CWaitingOutput& operator=(const CWaitingOutput&) = delete;

    std::FILE* GetStream() const { return m_pStream; }
    // Writes what it holds to standard output; false, with errno, when that
    // failed or the temporary file could not be read back. Where it could not
    // keep what was written the file's dump has said so: what it holds goes out.
    bool CopyOut()
    {
        std::fflush(m_pStream);
        if (!m_pSpill) return std::fwrite(m_str.data(), 1, m_str.size(), stdout) == m_str.size() && std::fflush(stdout) == 0;
        std::rewind(m_pSpill);
        std::vector<char> buf(1 << 16);
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), m_pSpill)) > 0)
            if (std::fwrite(buf.data(), 1, n, stdout) != n) return false;
        return !std::ferror(m_pSpill) && std::fflush(stdout) == 0;
    }

private:
    static ssize_t Write(void* pCookie, const char* p, size_t n)
    {
        auto* self = static_cast<CWaitingOutput*>(pCookie);
        if (!self->m_pSpill && self->m_str.size() + n <= self->m_nInMemory) {
            self->m_str.append(p, n);
            return (ssize_t)n;
        }
        if (!self->m_pSpill) {
            int fd = MakeTemporaryFile();
            self->m_pSpill = fd >= 0 ? ::fdopen(fd, "w+") : nullptr;
            if (!self->m_pSpill) {
                if (fd >= 0) ::close(fd);
                return -1;   // errno says why, to the writer's flush
            }
            // Unbuffered: a failure to keep it (a full disk) is the writer's to see, now.
            std::setvbuf(self->m_pSpill, nullptr, _IONBF, 0);
            if (std::fwrite(self->m_str.data(), 1, self->m_str.size(), self->m_pSpill) != self->m_str.size()) return -1;
            std::string().swap(self->m_str);
        }
        if (std::fwrite(p, 1, n, self->m_pSpill) != n) return -1;
        return (ssize_t)n;
    }
    static int Close(void*) { return 0; }

    size_t m_nInMemory;
    std::FILE* m_pStream = nullptr;
    std::string m_str;
    std::FILE* m_pSpill = nullptr;
};

// Files taken together: consecutive in the inputs' order, scanned one after
// another by one worker, so that small files cost few turns of the lock.
struct BATCH {
    std::vector<DUMP_INPUT> arrInputs;
    std::vector<FILE_DUMP> arrDumps;
    // Unless the batch writes straight out: a waiting output a file.
    std::vector<std::unique_ptr<CWaitingOutput>> arrWaiting;
    bool bFirst = false;   // holds the call's first file
    bool bDone = false;
};

class CJobs {
public:
    // Files a batch; at most this much waiting output is kept in memory, in
    // all (the rest waits in temporary files).
    static constexpr size_t kBatch = 8;
    static constexpr size_t kWaitingInMemory = (size_t)64 << 20;

    CJobs(const DUMP_OPTIONS& opt, int argc, char** argv)
        : m_opt(opt), m_argc(argc), m_argv(argv), m_inputs(opt.arrInputs, opt.bRecursive),
          m_nWindow(2 * (size_t)opt.nJobs), m_nInMemory(std::max<size_t>(kWaitingInMemory / (m_nWindow * kBatch), 16 << 10))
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
            m_cvRoom.wait(lock, [this] { return m_bInputsDone || m_batches.size() < m_nWindow; });
            if (m_bInputsDone) return;
            auto pBatch = std::make_unique<BATCH>();
            DUMP_INPUT input;
            while (pBatch->arrInputs.size() < kBatch && m_inputs.Next(&input)) pBatch->arrInputs.push_back(std::move(input));
            if (pBatch->arrInputs.size() < kBatch) {
                m_bInputsDone = true;
                m_cvRoom.notify_all();
                m_cvDone.notify_one();
                if (pBatch->arrInputs.empty()) return;
            }
            BATCH* p = pBatch.get();
            // Everything before it is written out: it may write straight there.
            bool bDirect = m_batches.empty();
            p->bFirst = !m_bAnyTaken;
            m_bAnyTaken = true;
            m_batches.push_back(std::move(pBatch));
            lock.unlock();
            Scan(*p, bDirect);
            lock.lock();
            p->bDone = true;
            if (p == m_batches.front().get()) m_cvDone.notify_one();   // the printer waits for this one alone
        }
    }

    void Scan(BATCH& batch, bool bDirect)
    {
        batch.arrDumps.resize(batch.arrInputs.size());
        for (size_t i = 0; i < batch.arrInputs.size(); ++i) {
            FILE_DUMP& dump = batch.arrDumps[i];
            dump.pInput = &batch.arrInputs[i];
            dump.bWithName = NamesFiles(m_opt);
            dump.bFirstFile = batch.bFirst && i == 0;
            if (!bDirect) {
                batch.arrWaiting.push_back(std::make_unique<CWaitingOutput>(m_nInMemory));
                dump.pOut = batch.arrWaiting.back()->GetStream();
                if (!dump.pOut) {
                    dump.strMessages = "tessery-dump: " + dump.pInput->strName + ": cannot keep its output: " +
                                       std::strerror(errno) + "\n";
                    dump.nStatus = 1;
                    continue;
                }
            }
            DumpFile(m_opt, dump, m_argc, m_argv);
            if (bDirect) {
                // Straight out: its messages too, in their place.
                std::fputs(dump.strMessages.c_str(), stderr);
                dump.strMessages.clear();
            }
        }
    }

    // Writes the batches out in their order, each once it is done.
    int Print()
    {
        int nStatus = 0;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_cvDone.wait(lock, [this] {
                return (!m_batches.empty() && m_batches.front()->bDone) || (m_bInputsDone && m_batches.empty());
            });
            if (m_batches.empty()) return nStatus;
            BATCH* p = m_batches.front().get();
            lock.unlock();
            for (size_t i = 0; i < p->arrDumps.size(); ++i) {
                FILE_DUMP& dump = p->arrDumps[i];
                if (i < p->arrWaiting.size() && dump.pOut && !p->arrWaiting[i]->CopyOut()) {
                    dump.strMessages += std::string("tessery-dump: standard output: ") + std::strerror(errno) + "\n";
                    dump.nStatus = 1;
                }
                std::fputs(dump.strMessages.c_str(), stderr);
                Combine(&nStatus, dump.nStatus);
            }
            lock.lock();
            m_batches.pop_front();
            m_cvRoom.notify_one();
        }
    }

    const DUMP_OPTIONS& m_opt;
    int m_argc;
    char** m_argv;
    CDumpInputs m_inputs;   // under the lock
    const size_t m_nWindow;     // batches taken and not yet written out, at most
    const size_t m_nInMemory;   // bytes a waiting output keeps in memory
    std::mutex m_mutex;
    std::condition_variable m_cvRoom;   // workers: a batch may be taken
    std::condition_variable m_cvDone;   // the printer: the first batch in line is done
    std::deque<std::unique_ptr<BATCH>> m_batches;   // taken, not yet written out, in order
    bool m_bAnyTaken = false;
    bool m_bInputsDone = false;
};

}  // namespace

int RunDumpCall(const DUMP_OPTIONS& opt, int argc, char** argv)
{
    if (opt.nJobs <= 1) return RunOneByOne(opt, argc, argv);
    CJobs jobs(opt, argc, argv);
    return jobs.Run();
}
