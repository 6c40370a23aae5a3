/*
 * Starts an office process, connects to its pipe and holds the UNO bridge, context and desktop for
 * as long as the session lives. Calls are bracketed by a Guard, which arms a deadline that the
 * watchdog thread waits for. When it passes, the watchdog kills the process, the bridge breaks and
 * the blocked call throws. Depth, deadline, armed and stop state are shared between the threads
 * under m_mutex. Shutting down ends the process first, then the watchdog, and releases the UNO
 * references last.
 */
#include "platform/office/officesession.h"

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridgeFactory2.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/connection/XConnection.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
#include <rtl/bootstrap.hxx>

using namespace Qt::StringLiterals;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace office {

namespace {

// The local UNO runtime, made once per program and kept until the program ends (the runtime
// does not support being torn down and made again).
Reference<css::uno::XComponentContext> localContext()
{
    // The pointer is not freed, so no destructor touches the runtime at program exit. If the
    // set-up throws, the static stays unset and the next call tries again.
    static const Reference<css::uno::XComponentContext> *context = [] {
        // Has to be set before the context is created, which reads it.
        rtl::Bootstrap::set(rtl::OUString("URE_BOOTSTRAP"),
                            rtl::OUString("vnd.sun.star.pathname:" EXAM_LO_PROGRAM_DIR
                                          "/fundamentalrc"));
        return new Reference<css::uno::XComponentContext>(
            cppu::defaultBootstrap_InitialComponentContext());
    }();
    return *context;
}

// Marks the session's office as gone the moment the bridge to it closes.
class BridgeListener : public cppu::WeakImplHelper1<css::lang::XEventListener>
{
public:
    // The flag is shared because the bridge holds the listener and may keep it longer than the
    // session exists.
    explicit BridgeListener(std::shared_ptr<std::atomic<bool>> gone)
        : m_gone(std::move(gone))
    {}
    void SAL_CALL disposing(const css::lang::EventObject &) override { *m_gone = true; }

private:
    std::shared_ptr<std::atomic<bool>> m_gone;
};

} // namespace

OfficeSession::OfficeSession(bool headless,
                             std::chrono::milliseconds startTimeout,
                             std::chrono::milliseconds callTimeout)
    : m_process(headless)
    , m_callTimeout(callTimeout)
{
    // If this throws, there is no watchdog yet to be stopped. The office asks for SIGKILL on its
    // parent's death, which Linux ties to the thread that forked it, so the constructing thread
    // has to outlive the session.
    m_process.start();
    // The watchdog also guards the start: an office that accepts the connection but never answers
    // is ended when the start deadline passes.
    m_watchdog = std::thread([this] { watch(); });
    // A constructor that throws gets no destructor call, and destroying a thread that is still
    // joinable ends the program, so the clean-up is done here.
    try {
        connect(startTimeout);
    } catch (...) {
        m_process.kill();
        stopWatchdog();
        throw;
    }
}

OfficeSession::~OfficeSession()
{
    shutdown();
}

void OfficeSession::connect(std::chrono::milliseconds startTimeout)
{
    // One deadline covers both phases: with 30 seconds allowed and a pipe that opens after 10, the
    // handshake has 20 left.
    const auto until = std::chrono::steady_clock::now() + startTimeout;
    Reference<css::uno::XComponentContext> local;
    try {
        local = localContext();
    } catch (const css::uno::Exception &e) {
        throw OfficeError(OfficeError::CannotStart,
                          u"文档引擎的运行库无法初始化：%1"_s.arg(toQString(e.Message)));
    }
    const Reference<css::connection::XConnector> connector
        = css::connection::Connector::create(local);
    const rtl::OUString description = toOUString(u"pipe,name="_s + m_process.pipeName());
    Reference<css::connection::XConnection> connection;
    while (!connection.is()) {
        try {
            connection = connector->connect(description);
        } catch (const css::connection::NoConnectException &) {
            // keepRunning() and not isRunning(), because it also carries out the restart that a
            // new profile asks for; the loop then goes on trying the same pipe name.
            if (!m_process.keepRunning())
                throw OfficeError(OfficeError::CannotStart, u"文档引擎进程启动后立即退出"_s);
            if (std::chrono::steady_clock::now() >= until)
                throw OfficeError(OfficeError::CannotStart, u"文档引擎在规定时间内没有响应"_s);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    {
        std::lock_guard lock(m_mutex);
        // The depth is raised by hand because a Guard would set the call timeout in place of the
        // start deadline. A Guard taken meanwhile leaves this deadline alone.
        ++m_depth;
        m_deadline = until;
        m_armed = true;
        m_wake.notify_all();
    }
    struct Disarm
    {
        OfficeSession &session;
        ~Disarm()
        {
            std::lock_guard lock(session.m_mutex);
            if (--session.m_depth == 0)
                session.m_armed = false;
        }
    } disarm{*this};
    try {
        const Reference<css::bridge::XBridgeFactory2> factory
            = css::bridge::BridgeFactory::create(local);
        m_bridge
            = factory->createBridge(rtl::OUString(), rtl::OUString("urp"), connection, nullptr);
        // Registered before the first remote request, so that a bridge closing during the
        // handshake is noticed too.
        Reference<css::lang::XComponent>(m_bridge, UNO_QUERY_THROW)
            ->addEventListener(new BridgeListener(m_bridgeGone));
        m_context.set(m_bridge->getInstance(rtl::OUString("StarOffice.ComponentContext")),
                      UNO_QUERY_THROW);
        m_desktop = css::frame::Desktop::create(m_context);
    } catch (const css::uno::Exception &e) {
        // A kill by the watchdog arrives here as an ordinary UNO exception; the flag tells a hang
        // from other failures.
        if (m_timedOut)
            throw OfficeError(OfficeError::CannotStart, u"文档引擎在规定时间内没有响应"_s);
        throw OfficeError(OfficeError::CannotStart,
                          u"无法连接文档引擎：%1"_s.arg(toQString(e.Message)));
    }
}

// True means that the process runs and the bridge is open, not that the office answers; a hang
// shows up when a guarded call times out. The process check comes last and may reap the ended
// child.
bool OfficeSession::isAlive()
{
    if (m_shutDown || *m_bridgeGone || m_timedOut)
        return false;
    return m_process.isRunning();
}

void OfficeSession::ensureAlive()
{
    if (!isAlive())
        throwGone();
}

void OfficeSession::throwGone()
{
    if (m_timedOut)
        throw OfficeError(OfficeError::Gone, u"文档引擎没有响应，已被结束"_s);
    throw OfficeError(OfficeError::Gone, u"文档引擎已不存在"_s);
}

OfficeSession::Guard::Guard(OfficeSession &session)
    : m_session(session)
{
    std::lock_guard lock(m_session.m_mutex);
    // The outermost guard sets the deadline and nested ones leave it, so all calls inside it share
    // one allowance. Without a guard no time runs, and an idle session does not expire.
    if (m_session.m_depth++ == 0) {
        m_session.m_deadline = std::chrono::steady_clock::now() + m_session.m_callTimeout;
        m_session.m_armed = true;
        m_session.m_wake.notify_all();
    }
}

OfficeSession::Guard::~Guard()
{
    std::lock_guard lock(m_session.m_mutex);
    if (--m_session.m_depth == 0)
        m_session.m_armed = false;
}

void OfficeSession::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (!m_armed) {
            // A wake-up without cause does no harm, since the loop tests the state again.
            m_wake.wait(lock);
            continue;
        }
        const auto deadline = m_deadline;
        // While this thread waited, the call may have ended and another may have armed a new
        // deadline. The comparison with the copy keeps the old timeout from killing the office
        // under the new call.
        if (m_wake.wait_until(lock, deadline) == std::cv_status::timeout && m_armed
            && m_deadline == deadline) {
            // The office hangs: end it; the bridge then fails the waiting call.
            m_timedOut = true;
            m_armed = false;
            // Sends the signal without reaping, which is the form other threads may use; the
            // session's own calls collect the child.
            m_process.signalKill();
        }
    }
}

void OfficeSession::shutdown()
{
    // Lets the destructor follow an explicit shutdown.
    if (m_shutDown)
        return;
    if (m_desktop.is() && isAlive()) {
        try {
            // The watchdog must still run here, as it ends an office that hangs in terminate().
            Guard guard(*this);
            m_desktop->terminate();
        } catch (...) {
            // Whatever the office answers, it is ended below.
        }
    }
    // Set after the polite request, because isAlive() is false from here on.
    m_shutDown = true;
    // An office that closes by itself gets three seconds before it is killed.
    if (!m_process.waitForExit(std::chrono::milliseconds(3000)))
        m_process.kill();
    stopWatchdog();
    // No deadline guards these releases, so they come after the process has ended.
    m_desktop.clear();
    m_context.clear();
    if (m_bridge.is()) {
        try {
            Reference<css::lang::XComponent>(m_bridge, UNO_QUERY_THROW)->dispose();
        } catch (...) {
        }
        m_bridge.clear();
    }
}

void OfficeSession::stopWatchdog()
{
    {
        // Setting the flag under the lock keeps the watchdog from missing the wake-up between its
        // test and its wait. The join stays outside, since watch() needs the mutex to return.
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_wake.notify_all();
    }
    if (m_watchdog.joinable())
        m_watchdog.join();
}

} // namespace office
