// The documents' windows (shown or not) and the view of the active document: layout, full
// screen, zoom, scroll bars and the scroll position.

#include "platform/office/wordengine.h"

#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/WindowDescriptor.hpp>
#include <com/sun/star/awt/XToolkit2.hpp>
#include <com/sun/star/awt/XTopWindow2.hpp>
#include <com/sun/star/awt/XVclWindowPeer.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/frame/Frame.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XController2.hpp>
#include <com/sun/star/frame/XFrame2.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/ui/XSidebarProvider.hpp>
#include <com/sun/star/ui/XUIElement.hpp>
#include <com/sun/star/view/DocumentZoomType.hpp>
#include <com/sun/star/view/XViewSettingsSupplier.hpp>

#include <algorithm>

using namespace Qt::StringLiterals;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

namespace office {

namespace {

// The size a document window starts with before it fills the screen.
constexpr sal_Int32 InitialWidth = 800;
constexpr sal_Int32 InitialHeight = 600;

Reference<css::frame::XLayoutManager> layoutManager(const Reference<css::frame::XFrame> &frame)
{
    const Reference<css::beans::XPropertySet> properties(frame, UNO_QUERY);
    if (!properties.is())
        return {};
    return Reference<css::frame::XLayoutManager>(properties->getPropertyValue(
                                                     OUString("LayoutManager")),
                                                 UNO_QUERY);
}

} // namespace

// windows.

// The frame of a document in the visible office: a top-level window of our own that the window
// manager gives no frame (no title bar, no border, no buttons to close or move it), hidden until
// the document is shown. The office's own document windows carry a frame and a menu bar, and
// their full-screen view is the window manager's full-screen state, which lies above every other
// window whenever the document has the focus, windows that are kept on top included.
Reference<css::frame::XFrame> WordEngine::newDocumentFrame()
{
    const Reference<css::awt::XToolkit2> toolkit = css::awt::Toolkit::create(m_session.context());
    css::awt::WindowDescriptor descriptor;
    descriptor.Type = css::awt::WindowClass_TOP;
    descriptor.WindowServiceName = OUString("workwindow");
    descriptor.ParentIndex = -1;
    descriptor.Bounds = css::awt::Rectangle(0, 0, InitialWidth, InitialHeight);
    // No window attributes: neither border nor title, moving, sizing or closing.
    descriptor.WindowAttributes = 0;
    const Reference<css::awt::XWindow> window(toolkit->createWindow(descriptor), UNO_QUERY_THROW);
    const Reference<css::frame::XFrame2> frame = css::frame::Frame::create(m_session.context());
    frame->initialize(window);
    const Reference<css::frame::XFramesSupplier> desktop(m_session.desktop(), UNO_QUERY_THROW);
    desktop->getFrames()->append(Reference<css::frame::XFrame>(frame, UNO_QUERY_THROW));
    frame->setCreator(desktop);
    return Reference<css::frame::XFrame>(frame, UNO_QUERY_THROW);
}

Reference<css::frame::XFrame> WordEngine::frameOf(DocumentEntry &doc)
{
    const Reference<css::frame::XController> controller = doc.model->getCurrentController();
    return controller.is() ? controller->getFrame() : Reference<css::frame::XFrame>();
}

void WordEngine::setVisible(bool visible)
{
    m_session.call([&] {
        m_visible = visible;
        for (const auto &doc : m_documents)
            showWindow(*doc, visible);
    });
}

void WordEngine::showWindow(DocumentEntry &doc, bool visible)
{
    const Reference<css::frame::XFrame> frame = frameOf(doc);
    if (!frame.is())
        return;
    const Reference<css::awt::XWindow> window = frame->getContainerWindow();
    if (!window.is())
        return;
    window->setVisible(visible);
    if (visible) {
        // Activating the frame makes the office build its bars and its sidebar; the full-screen
        // view then takes them away again.
        if (doc.fullScreen) {
            frame->activate();
            applyFullScreen(doc);
        }
        if (const Reference<css::awt::XTopWindow> top{window, UNO_QUERY}; top.is())
            top->toFront();
    }
}

void WordEngine::setCaption(const QString &caption)
{
    m_session.call([&] {
        m_caption = caption;
        for (const auto &doc : m_documents)
            showCaption(*doc);
    });
}

// The office's frames keep their window's title themselves; ours take it directly.
void WordEngine::showCaption(DocumentEntry &doc)
{
    if (!m_caption)
        return;
    const Reference<css::frame::XFrame> frame = frameOf(doc);
    if (!frame.is())
        return;
    const OUString title = toOUString(*m_caption);
    if (const Reference<css::frame::XTitle> titled{frame, UNO_QUERY}; titled.is())
        titled->setTitle(title);
    // The window's properties are set through an interface the SDK's headers mark deprecated;
    // it is the one the office offers for a window's title.
    if (const Reference<css::awt::XVclWindowPeer> peer{frame->getContainerWindow(), UNO_QUERY};
        peer.is()) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        peer->setProperty(OUString("Title"), Any(title));
#pragma GCC diagnostic pop
    }
}

// view.

Reference<css::beans::XPropertySet> WordEngine::viewSettings()
{
    return viewSettings(*active());
}

Reference<css::beans::XPropertySet> WordEngine::viewSettings(DocumentEntry &doc)
{
    const Reference<css::view::XViewSettingsSupplier> supplier(doc.model->getCurrentController(),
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

// The full-screen view shows the page alone: no menu bar, toolbars, rulers or status bar, in a
// window that fills the screen. It is not the window manager's full-screen state, so that
// windows kept on top (the station's bar) stay above the document.
bool WordEngine::fullScreen()
{
    auto doc = active();
    return m_session.call([&] {
        const Reference<css::frame::XLayoutManager> layout = layoutManager(frameOf(*doc));
        return doc->fullScreen && !(layout.is() && layout->isVisible());
    });
}

void WordEngine::setFullScreen(bool on)
{
    auto doc = active();
    m_session.call([&] {
        doc->fullScreen = on;
        applyFullScreen(*doc);
    });
}

void WordEngine::applyFullScreen(DocumentEntry &doc)
{
    const Reference<css::frame::XFrame> frame = frameOf(doc);
    if (!frame.is())
        throw OfficeError(OfficeError::CommandFailed, u"文档没有窗口"_s);
    const bool on = doc.fullScreen;
    // Hiding the layout hides the toolbars and the status bar that exist; bars that the office
    // built since (the menu bar when the window was first shown) are hidden one by one.
    if (const Reference<css::frame::XLayoutManager> layout = layoutManager(frame); layout.is()) {
        layout->setVisible(!on);
        const Sequence<Reference<css::ui::XUIElement>> elements = layout->getElements();
        for (const Reference<css::ui::XUIElement> &element : elements) {
            if (!element.is())
                continue;
            if (on)
                layout->hideElement(element->getResourceURL());
            else
                layout->showElement(element->getResourceURL());
        }
    }
    if (const Reference<css::frame::XController2> controller{doc.model->getCurrentController(),
                                                             UNO_QUERY};
        controller.is()) {
        // The sidebar is only ever hidden: showing it again while the view changes ends the
        // office process about every second time (seen with the office on an X server).
        if (const Reference<css::ui::XSidebarProvider> sidebar = controller->getSidebar();
            on && sidebar.is())
            sidebar->setVisible(false);
    }
    viewSettings(doc)->setPropertyValue(OUString("ShowRulers"), Any(!on));
    if (const Reference<css::awt::XTopWindow2> top{frame->getContainerWindow(), UNO_QUERY}; top.is())
        top->setIsMaximized(on);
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
