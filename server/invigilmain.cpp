/*
 * Starts the server: claims the single instance, settles which folder the question bank comes
 * from, opens the bank and builds the main window around it. The steps run in that order and each
 * failure on the way ends in a null result, so the caller gets either a loaded window or nothing.
 */
#include "server/invigilmain.h"

#include "common/pathtext.h"
#include "platform/dialogs.h"
#include "platform/nativepath.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/singleinstance.h"
#include "server/bankschema.h"
#include "server/questionbank.h"
#include "server/servertexts.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

QString startBankFolder(QString setting, const QString &programFolder)
{
    // A stored "/srv/bank/" that comes back as "/srv/bank/\" loses the slash before the backslash
    // and becomes "/srv/bank\". The size test in the loop leaves a bare "/\" as it is.
    QString folder = fixPath(setting);
    // The bank switch stores the folder in its shown form ("/srv/bank/"); older settings hold the
    // programs' form ("/srv/bank\"). Both name the same folder, written "/srv/bank\" here.
    while (folder.size() > 2 && folder.endsWith(u"/\\"_s))
        folder.remove(folder.size() - 2, 1);
    // The setting counts only if its folder and the bank file in it both exist; an empty or
    // one-character setting falls through to the program folder.
    if (setting.size() > 1 && nativepath::isFolder(nativepath::resolve(setting))
        && nativepath::isNormalFile(nativepath::resolve(folder + bankschema::fileName()))) {
        return folder;
    }
    QString program = QDir::cleanPath(programFolder);
    return fixPath(program);
}

std::unique_ptr<Form1> Main(SingleInstance &instance,
                            const Form1::Options &options,
                            const std::function<void(Form1 &)> &beforeLoad)
{
    const QString program = QCoreApplication::applicationName();
    if (!instance.tryAcquire(program)) {
        dialogs::msgBox(servertexts::Title + u"程序已经运行！"_s,
                        dialogs::Exclamation | dialogs::SystemModal,
                        program);
        return nullptr;
    }

    Form1::Options opts = options;
    if (opts.programFolder.isEmpty())
        opts.programFolder = programfolder::forProgram(u"invigil"_s, programfolder::thisProgram());
    const QString setting = SettingsStore().getSetting(u"setting"_s, u"mdbpath"_s);
    const QString mdbDir = startBankFolder(setting, opts.programFolder);
    // Plain joining works because the folder already ends in its separator.
    const QString mdbFile = mdbDir + bankschema::fileName();
    if (!nativepath::isNormalFile(nativepath::resolve(mdbFile))) {
        dialogs::msgBox(u"没有找到系统题库文件，请重新安装考试系统！"_s,
                        dialogs::Information | dialogs::SystemModal,
                        servertexts::Title);
        return nullptr;
    }

    auto bank = std::make_unique<QuestionBank>();
    if (!bank->open(mdbFile)) {
        dialogs::msgBox(QString::number(bank->lastError().code) + bank->lastError().text,
                        dialogs::OkOnly,
                        program);
        return nullptr;
    }
    auto window = std::make_unique<Form1>(std::move(bank), mdbDir, opts);
    // Runs before Form_Load() so that hooks set here are in place when the load uses them.
    if (beforeLoad)
        beforeLoad(*window);
    // Returning here destroys the window, and with it the bank it took over.
    if (!window->Form_Load())
        return nullptr;
    return window;
}
