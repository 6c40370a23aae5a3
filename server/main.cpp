// invigil, the exam server.

#include "platform/singleinstance.h"
#include "server/invigilmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("invigil"));
    SingleInstance instance;
    const std::unique_ptr<Form1> window = Main(instance);
    if (!window)
        return 1;
    return QApplication::exec();
}
