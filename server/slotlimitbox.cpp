/*
 * Turns a refusal into a queued message box; the m_up flag drops refusals that arrive before that
 * box has returned.
 */
#include "server/slotlimitbox.h"

#include "platform/dialogs.h"
#include "server/servertexts.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

const QString TooManyStations = u"同时连接考生数超出限制！"_s;

} // namespace

SlotLimitBox::SlotLimitBox(QObject *parent)
    : QObject(parent)
{}

void SlotLimitBox::refused()
{
    if (m_up)
        return;
    m_up = true;
    QMetaObject::invokeMethod(this, &SlotLimitBox::show, Qt::QueuedConnection);
}

void SlotLimitBox::show()
{
    // The object may be destroyed before msgBox returns; the guard keeps the reset of m_up off
    // freed memory.
    const QPointer<SlotLimitBox> self(this);
    dialogs::msgBox(TooManyStations, dialogs::Information, servertexts::Title);
    if (self)
        m_up = false;
}
