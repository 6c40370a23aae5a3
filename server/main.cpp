// invigil, the exam server.

#include "platform/singleinstance.h"
#include "server/composition/papersettingshost.h"
#include "server/invigilmain.h"
#include "server/servericons.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The application name stays the executable's name: the settings and the one-copy check go by
    // it, so a copy of the program under another name keeps its own settings.
    QApplication::setWindowIcon(servericons::programIcon());
    // The main window ends the program when it closes; message boxes shown while it is hidden
    // (during the bank check) must not.
    QApplication::setQuitOnLastWindowClosed(false);
    SingleInstance instance;
    // The paper composition outlives the main window, which unloads its window when it closes.
    std::unique_ptr<PaperSettingsHost> paperSettings;
    const std::unique_ptr<Form1> window = Main(instance, {}, [&paperSettings](Form1 &main) {
        paperSettings = std::make_unique<PaperSettingsHost>(main);
        paperSettings->install();
    });
    if (!window)
        return 1;
    return QApplication::exec();
}
