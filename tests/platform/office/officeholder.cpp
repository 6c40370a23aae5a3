// Helper of tst_wordapplication: starts the document engine, prints the office's process id and
// waits to be killed, so that the test can see what becomes of the office when its owner dies.

#include "platform/office/wordapplication.h"

#include <QCoreApplication>
#include <QTextStream>

#include <thread>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    office::WordApplication word;
    word.documents().add();
    QTextStream(stdout) << word.processId() << Qt::endl;
    std::this_thread::sleep_for(std::chrono::minutes(5));
    return 0;
}
