#pragma once

#include <QObject>

// The examiner's box about a station turned away because every slot is taken. It opens one
// event-loop turn after the refusal, so the refused request is closed first; while it is due or
// open, further refusals show no second box (one box, however many stations keep trying).
class SlotLimitBox : public QObject
{
    Q_OBJECT

public:
    explicit SlotLimitBox(QObject *parent = nullptr);

    // Connected to SessionServer::slotLimitRefused.
    void refused();

private:
    void show();

    // The box is due or open.
    bool m_up = false;
};
