// invigil, the exam server.

#include "platform/singleinstance.h"
#include "server/invigilmain.h"
#include "server/servericons.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("invigil"));
    QApplication::setWindowIcon(servericons::programIcon());
    // The main window ends the program when it closes; message boxes shown while it is hidden
    // (during the bank check) must not.
    QApplication::setQuitOnLastWindowClosed(false);
    SingleInstance instance;
    const std::unique_ptr<Form1> window = Main(instance);
    if (!window)
        return 1;
    return QApplication::exec();
}
