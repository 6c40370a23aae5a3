// The documents' windows (shown or not) and the view of the active document: layout, full
// screen, zoom, scroll bars and the scroll position.

#include "platform/office/wordengine.h"

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/FeatureStateEvent.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XStatusListener.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/URL.hpp>
#include <com/sun/star/util/URLTransformer.hpp>
#include <com/sun/star/view/DocumentZoomType.hpp>
#include <com/sun/star/view/XViewSettingsSupplier.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>

using namespace Qt::StringLiterals;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

namespace office {

namespace {

// Reads the on/off state of one command of a frame (such as full-screen view).
class StateReader : public cppu::WeakImplHelper1<css::frame::XStatusListener>
{
public:
    void SAL_CALL statusChanged(const css::frame::FeatureStateEvent &event) override
    {
        // The office may report from another thread than the one in wait(), so m_state is only
        // touched under the mutex.
        std::lock_guard lock(m_mutex);
        bool state = false;
        // Extraction fails when the event carries no boolean. m_state then stays as it was, and a
        // reader still without a state goes on waiting.
        if (event.State >>= state)
            m_state = state;
        m_wake.notify_all();
    }
    void SAL_CALL disposing(const css::lang::EventObject &) override {}

    // Blocks for at most half a second. An empty result means that no boolean state arrived in
    // that time, which the caller has to tell apart from off.
    std::optional<bool> wait()
    {
        std::unique_lock lock(m_mutex);
        // The predicate is checked before sleeping, so a state reported while the listener was
        // being added is not missed, and a wake-up without a state does not end the wait.
        m_wake.wait_for(lock, std::chrono::milliseconds(500), [this] {
            return m_state.has_value();
        });
        return m_state;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<bool> m_state;
};

// Only Complete is filled in here; parseStrict splits it into the other fields of the same struct,
// which dispatch lookup relies on. The command must be plain ASCII.
css::util::URL commandUrl(const Reference<css::uno::XComponentContext> &context, const char *command)
{
    css::util::URL url;
    url.Complete = OUString::createFromAscii(command);
    css::util::URLTransformer::create(context)->parseStrict(url);
    return url;
}

} // namespace

// --- windows ---

void WordEngine::setVisible(bool visible)
{
    m_session.call([&] {
        m_visible = visible;
        for (const auto &doc : m_documents)
            showWindow(*doc, visible);
    });
}

// A document may lack a controller, frame or window. Each gap ends the call quietly, so setVisible
// still reaches the remaining documents.
void WordEngine::showWindow(DocumentEntry &doc, bool visible)
{
    const Reference<css::frame::XController> controller = doc.model->getCurrentController();
    if (!controller.is())
        return;
    const Reference<css::frame::XFrame> frame = controller->getFrame();
    if (!frame.is())
        return;
    const Reference<css::awt::XWindow> window = frame->getContainerWindow();
    if (!window.is())
        return;
    window->setVisible(visible);
    // Only showing raises a window. setVisible goes through m_documents in order, so the last
    // entry is raised last.
    if (visible) {
        if (const Reference<css::awt::XTopWindow> top{window, UNO_QUERY}; top.is())
            top->toFront();
    }
}

// --- view ---

Reference<css::beans::XPropertySet> WordEngine::viewSettings()
{
    auto doc = active();
    // The query yields an empty reference both for a missing controller and for one without view
    // settings, so the single test below covers both. Callers can use the result unchecked because
    // failure throws.
    const Reference<css::view::XViewSettingsSupplier> supplier(doc->model->getCurrentController(),
                                                               UNO_QUERY);
    if (!supplier.is())
        throw OfficeError(OfficeError::CommandFailed, u"文档没有窗口"_s);
    return supplier->getViewSettings();
}

ViewType WordEngine::viewType()
{
    return m_session.call([&] {
        bool web = false;
        viewSettings()->getPropertyValue(OUString("ShowOnlineLayout")) >>= web;
        return web ? ViewType::Web : ViewType::Print;
    });
}

// Every type other than Web switches the online layout off, and viewType() then reads it back as
// Print.
void WordEngine::setViewType(ViewType type)
{
    m_session.call([&] {
        viewSettings()->setPropertyValue(OUString("ShowOnlineLayout"), Any(type == ViewType::Web));
    });
}

// The state is read by listening to the full-screen command: the reader is registered, waits for a
// status report and is removed again.
bool WordEngine::fullScreen()
{
    auto doc = active();
    return m_session.call([&] {
        const Reference<css::frame::XDispatchProvider>
            provider(doc->model->getCurrentController()->getFrame(), UNO_QUERY_THROW);
        const css::util::URL url = commandUrl(m_session.context(), ".uno:FullScreen");
        const Reference<css::frame::XDispatch> dispatch
            = provider->queryDispatch(url, OUString(), 0);
        if (!dispatch.is())
            return false;
        // The counted reference keeps the reader alive until its state has been read and the
        // listener removed.
        const rtl::Reference<StateReader> reader(new StateReader);
        const Reference<css::frame::XStatusListener> listener(reader.get());
        dispatch->addStatusListener(listener, url);
        const std::optional<bool> state = reader->wait();
        dispatch->removeStatusListener(listener, url);
        // No answer within the wait counts as not full screen.
        return state.value_or(false);
    });
}

void WordEngine::setFullScreen(bool on)
{
    auto doc = active();
    m_session.call([&] {
        // The command is sent without arguments and so toggles; sending it when the state already
        // matches would undo it. fullScreen() makes its own session call inside this one, so
        // OfficeSession::call must allow nesting.
        if (fullScreen() == on)
            return;
        const Reference<css::frame::XDispatchProvider>
            provider(doc->model->getCurrentController()->getFrame(), UNO_QUERY_THROW);
        css::frame::DispatchHelper::create(m_session.context())
            ->executeDispatch(provider,
                              OUString(".uno:FullScreen"),
                              OUString(),
                              0,
                              Sequence<css::beans::PropertyValue>());
    });
}

bool WordEngine::showBookmarks()
{
    return m_session.call([&] {
        const Reference<css::beans::XPropertySet> settings = viewSettings();
        // Asking for a property the settings do not have would throw, hence the check. Without it
        // the answer is the last value set through the engine, initially true, shared by all
        // documents.
        if (settings->getPropertySetInfo()->hasPropertyByName(OUString("ShowBookmarks"))) {
            bool on = false;
            settings->getPropertyValue(OUString("ShowBookmarks")) >>= on;
            return on;
        }
        return m_showBookmarks;
    });
}

void WordEngine::setShowBookmarks(bool on)
{
    m_session.call([&] {
        const Reference<css::beans::XPropertySet> settings = viewSettings();
        // Stored only after viewSettings() has succeeded, so a document without a window leaves
        // the remembered value unchanged.
        m_showBookmarks = on;
        if (settings->getPropertySetInfo()->hasPropertyByName(OUString("ShowBookmarks")))
            settings->setPropertyValue(OUString("ShowBookmarks"), Any(on));
    });
}

int WordEngine::zoom()
{
    return m_session.call([&] {
        // Stays at 100 if the office's value cannot be extracted as a 16-bit integer.
        sal_Int16 value = 100;
        viewSettings()->getPropertyValue(OUString("ZoomValue")) >>= value;
        return static_cast<int>(value);
    });
}

void WordEngine::setZoom(int percent)
{
    m_session.call([&] {
        // The zoom type is set to a fixed value so that the percentage applies instead of a fit to
        // the page or its width.
        const Reference<css::beans::XPropertySet> settings = viewSettings();
        settings->setPropertyValue(OUString("ZoomType"),
                                   Any(static_cast<sal_Int16>(
                                       css::view::DocumentZoomType::BY_VALUE)));
        // Limits the zoom to 10 to 500, so 5 becomes 10 and 800 becomes 500; the result also
        // always fits the 16-bit cast.
        settings->setPropertyValue(OUString("ZoomValue"),
                                   Any(static_cast<sal_Int16>(std::clamp(percent, 10, 500))));
    });
}

// The name is passed straight to the view settings and must be an ASCII property name they know. A
// value that is not boolean reads as false.
bool WordEngine::viewFlag(const char *name)
{
    return m_session.call([&] {
        bool on = false;
        viewSettings()->getPropertyValue(OUString::createFromAscii(name)) >>= on;
        return on;
    });
}

// Unlike setShowBookmarks, this does not check that the property exists, so an unknown name ends
// in an exception from the office.
void WordEngine::setViewFlag(const char *name, bool on)
{
    m_session.call(
        [&] { viewSettings()->setPropertyValue(OUString::createFromAscii(name), Any(on)); });
}

// Moves the view cursor to one of two places: 100 or more goes to the end of the text, anything
// lower, such as 50, to its start. The engine's own selection in m_start and m_end is not changed.
void WordEngine::scrollTo(int percent)
{
    auto doc = active();
    m_session.call([&] {
        const Reference<css::text::XTextViewCursorSupplier>
            supplier(doc->model->getCurrentController(), UNO_QUERY_THROW);
        const Reference<css::text::XTextViewCursor> cursor = supplier->getViewCursor();
        // Passing false moves the cursor without extending a selection over the text it passes.
        if (percent >= 100)
            cursor->gotoEnd(false);
        else
            cursor->gotoStart(false);
    });
}

} // namespace office
