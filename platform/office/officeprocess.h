#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <sys/types.h>

namespace office {

// The office process that belongs to one engine instance: soffice started by us with a private
// profile and a private pipe name. The child runs in its own process group and is killed by the
// kernel when our program ends for whatever reason (it asks for SIGKILL on its parent's death), so
// no office outlives us. The profile folder is removed when the process is done with; profiles
// left behind by a program that crashed are removed by the next start.
class OfficeProcess
{
public:
    explicit OfficeProcess(bool headless);
    ~OfficeProcess() noexcept;

    OfficeProcess(const OfficeProcess &) = delete;
    OfficeProcess &operator=(const OfficeProcess &) = delete;

    // Starts the process; throws OfficeError(CannotStart) when it cannot be started.
    void start();

    // True while the process runs. A first start with a new profile ends with a request to be
    // started again: that restart happens here, a few times at most.
    bool keepRunning();
    bool isRunning();

    // Kills the whole process group and reaps the child. Safe to call from any thread only in
    // the form signalKill(), which sends the signal and does not reap.
    void kill();
    void signalKill() const;
    bool waitForExit(std::chrono::milliseconds timeout);

    pid_t pid() const { return m_pid; }
    QString pipeName() const { return m_pipeName; }

private:
    void writeProfileSettings() const;
    bool reap(bool block);

    bool m_headless;
    QString m_pipeName;
    QString m_profile;
    std::atomic<pid_t> m_pid{-1};
    int m_restarts = 0;
};

} // namespace office
