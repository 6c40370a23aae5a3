#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Runs `handle` on the next modal widget the program shows, from inside its event loop. If none
// of the expected type shows up within a few seconds, whatever modal widget there is gets closed
// so that the test ends instead of hanging.
template<typename Widget>
void whenShown(QObject *context, std::function<void(Widget *)> handle)
{
    auto *timer = new QTimer(context);
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, context, [timer, tries, handle] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *widget = qobject_cast<Widget *>(modal); widget && widget->isVisible()) {
            timer->stop();
            timer->deleteLater();
            handle(widget);
            // A handler whose answer did not close the widget must not leave the test hanging.
            QTimer::singleShot(5000, widget, [widget] {
                if (widget->isVisible())
                    widget->close();
            });
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            if (modal)
                modal->close();
        }
    });
    timer->start();
}
