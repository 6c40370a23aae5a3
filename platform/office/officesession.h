#pragma once

// Internal to the document engine: includes the office's C++ API.

#include "platform/office/officeerror.h"
#include "platform/office/officeprocess.h"

#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace office {

namespace css = com::sun::star;

inline rtl::OUString toOUString(const QString &text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()),
                         static_cast<sal_Int32>(text.size()));
}

inline QString toQString(const rtl::OUString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getStr()), text.getLength());
}

// One connection to our own office process: starts it, connects over a private pipe within a
// deadline, and runs every call under a deadline. A watchdog thread kills the office when a call
// overruns; the bridge then fails the call at once. Death is noticed through the bridge's
// disposing event and through the child process ending.
class OfficeSession
{
public:
    OfficeSession(bool headless,
                  std::chrono::milliseconds startTimeout,
                  std::chrono::milliseconds callTimeout);
    ~OfficeSession();

    OfficeSession(const OfficeSession &) = delete;
    OfficeSession &operator=(const OfficeSession &) = delete;

    bool isAlive();
    pid_t pid() const { return m_process.pid(); }
    const css::uno::Reference<css::frame::XDesktop2> &desktop() const { return m_desktop; }
    const css::uno::Reference<css::uno::XComponentContext> &context() const { return m_context; }

    void setCallTimeout(std::chrono::milliseconds timeout) { m_callTimeout = timeout; }

    // Runs f under the call deadline and turns the office's exceptions into OfficeError:
    // a gone office is Gone, anything else CommandFailed. Nested calls share the outer deadline.
    template<class F>
    auto call(F &&f) -> decltype(f())
    {
        ensureAlive();
        Guard guard(*this);
        try {
            return f();
        } catch (const OfficeError &) {
            if (!isAlive())
                throwGone();
            throw;
        } catch (const css::lang::DisposedException &) {
            throwGone();
        } catch (const css::uno::Exception &e) {
            if (!isAlive())
                throwGone();
            throw OfficeError(OfficeError::CommandFailed, toQString(e.Message));
        }
    }

    // Asks the office to end, then makes sure that it has ended.
    void shutdown();

    [[noreturn]] void throwGone();
    void ensureAlive();

private:
    class Guard
    {
    public:
        explicit Guard(OfficeSession &session);
        ~Guard();

    private:
        OfficeSession &m_session;
    };

    void connect(std::chrono::milliseconds startTimeout);
    void watch();
    void stopWatchdog();

    OfficeProcess m_process;
    std::chrono::milliseconds m_callTimeout;
    css::uno::Reference<css::bridge::XBridge> m_bridge;
    css::uno::Reference<css::uno::XComponentContext> m_context;
    css::uno::Reference<css::frame::XDesktop2> m_desktop;
    std::shared_ptr<std::atomic<bool>> m_bridgeGone = std::make_shared<std::atomic<bool>>(false);
    bool m_shutDown = false;

    // Watchdog state: the deadline of the running outermost call.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_depth = 0;
    bool m_armed = false;
    bool m_stop = false;
    std::atomic<bool> m_timedOut{false};
    std::chrono::steady_clock::time_point m_deadline;
    std::thread m_watchdog;
};

} // namespace office
