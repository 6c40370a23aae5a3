#include "platform/office/officeprocess.h"

#include "platform/office/officeerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QUuid>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace office {

namespace {

// Exit codes with which soffice asks its launcher to start it again (after creating a profile,
// after a crash it recovered from).
constexpr int RestartAfterCrash = 79;
constexpr int RestartRequested = 81;
constexpr int MaxRestarts = 3;

QString officeBinary()
{
    return QStringLiteral(EXAM_LO_PROGRAM_DIR "/soffice.bin");
}

QString profileRoot()
{
    return QDir::tempPath() + u"/exam-office-"_s + QString::number(getuid());
}

// Profiles are named "<pid>-<unique>"; one whose owner no longer runs was left by a crash.
void removeStaleProfiles(const QString &root)
{
    const QDir dir(root);
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : entries) {
        bool ok = false;
        const pid_t owner = name.section(u'-', 0, 0).toInt(&ok);
        if (!ok || owner <= 0 || owner == getpid())
            continue;
        if (::kill(owner, 0) == -1 && errno == ESRCH)
            QDir(dir.filePath(name)).removeRecursively();
    }
}

// Settings of the private profile: no lock files beside the documents, no macros of any kind, no
// automatic saving or recovery data, no first-start dialogs.
constexpr char ProfileSettings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="UseDocumentSystemFileLocking" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="UseDocumentOOoLockFile" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Writer/Filter/Import/VBA"><prop oor:name="Load" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Writer/Filter/Import/VBA"><prop oor:name="Executable" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/AutoSave"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/RecoveryInfo"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Save/Document"><prop oor:name="CreateBackup" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Save/Document"><prop oor:name="WarnAlienFormat" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

std::atomic<int> instanceCounter{0};

} // namespace

OfficeProcess::OfficeProcess(bool headless)
    : m_headless(headless)
{
    const QString unique = QString::number(getpid()) + u'-' + QString::number(++instanceCounter)
                           + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(8);
    m_pipeName = u"exam_office_"_s + unique;
    const QString root = profileRoot();
    removeStaleProfiles(root);
    m_profile = root + u'/' + unique;
}

OfficeProcess::~OfficeProcess() noexcept
{
    // Clean-up failures are ignored: nothing may leave a destructor.
    try {
        kill();
        QDir(m_profile).removeRecursively();
        // The office leaves its listening pipe behind when it is killed.
        QFile::remove(u"/tmp/OSL_PIPE_"_s + QString::number(getuid()) + u'_' + m_pipeName);
    } catch (...) {
    }
}

void OfficeProcess::writeProfileSettings() const
{
    const QString user = m_profile + u"/user"_s;
    if (!QDir().mkpath(user))
        throw OfficeError(OfficeError::CannotStart, u"无法建立文档引擎的配置文件夹：%1"_s.arg(user));
    QFile file(user + u"/registrymodifications.xcu"_s);
    if (file.exists())
        return;
    if (!file.open(QIODevice::WriteOnly) || file.write(ProfileSettings) < 0)
        throw OfficeError(OfficeError::CannotStart,
                          u"无法写入文档引擎的配置：%1"_s.arg(file.fileName()));
}

void OfficeProcess::start()
{
    writeProfileSettings();

    std::vector<std::string> args = {
        officeBinary().toStdString(),
        "--invisible",
        "--nologo",
        "--norestore",
        "--nodefault",
        "--nolockcheck",
        QString(u"-env:UserInstallation="_s
                + QUrl::fromLocalFile(m_profile).toString(QUrl::FullyEncoded))
            .toStdString(),
        QString(u"--accept=pipe,name="_s + m_pipeName + u";urp;StarOffice.ComponentContext"_s)
            .toStdString(),
    };
    if (m_headless)
        args.insert(args.begin() + 1, "--headless");
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == -1) {
        if (devNull >= 0)
            ::close(devNull);
        throw OfficeError(OfficeError::CannotStart, u"无法启动文档引擎进程"_s);
    }
    if (child == 0) {
        // Only async-signal-safe calls from here to exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        setpgid(0, 0);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (devNull >= 0) {
            dup2(devNull, 0);
            dup2(devNull, 1);
            dup2(devNull, 2);
        }
        // Our sockets and files (the exam port among them) must not stay open in the office.
        close_range(3, ~0U, 0);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (devNull >= 0)
        ::close(devNull);
    setpgid(child, child); // also from here, so that the group exists before we might signal it
    m_pid = child;
}

bool OfficeProcess::reap(bool block)
{
    const pid_t pid = m_pid;
    if (pid <= 0)
        return true;
    // Look first, reap after: while the ended child is not reaped its process group cannot be
    // taken by another process, so the group can be cleared of helpers safely.
    siginfo_t info{};
    if (waitid(P_PID, pid, &info, WEXITED | WNOWAIT | (block ? 0 : WNOHANG)) != 0) {
        if (errno != ECHILD)
            return false;
        m_pid = -1; // reaped elsewhere
        return true;
    }
    if (info.si_pid == 0)
        return false;
    ::kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    m_pid = -1;
    const bool restart
        = info.si_code == CLD_EXITED
          && (info.si_status == RestartRequested || info.si_status == RestartAfterCrash);
    if (restart && !block && m_restarts < MaxRestarts) {
        ++m_restarts;
        start();
        return false;
    }
    return true;
}

bool OfficeProcess::keepRunning()
{
    return m_pid > 0 && !reap(false);
}

bool OfficeProcess::isRunning()
{
    if (m_pid <= 0)
        return false;
    const int restarts = m_restarts;
    m_restarts = MaxRestarts; // no restart once the office is in use
    const bool ended = reap(false);
    m_restarts = restarts;
    return !ended;
}

void OfficeProcess::signalKill() const
{
    const pid_t pid = m_pid;
    if (pid > 0) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
    }
}

void OfficeProcess::kill()
{
    if (m_pid <= 0)
        return;
    signalKill();
    reap(true);
}

bool OfficeProcess::waitForExit(std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (m_pid > 0) {
        if (!isRunning())
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace office
