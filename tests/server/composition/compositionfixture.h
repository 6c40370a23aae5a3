#pragma once

#include "compositionbank.h"

#include "platform/dialogs.h"
#include "platform/settingsstore.h"
#include "server/composition/form2.h"
#include "server/form1.h"
#include "server/questionbank.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

// A main window on a bank made for the test, and a paper settings window loaded on it. Boxes are
// answered by a scripted responder that the test can read.
class CompositionFixture
{
public:
    bool make(const CompositionBank &content)
    {
        m_dir.emplace();
        SettingsStore::setRootFolder(m_dir->filePath(QStringLiteral("settings")));
        const QString folder = m_dir->filePath(QStringLiteral("bank"));
        if (!makeCompositionBank(folder, content))
            return false;
        auto bank = std::make_unique<QuestionBank>();
        if (!bank->open(folder + QStringLiteral("\\obqbpro.mdb")))
            return false;
        Form1::Options options;
        options.programFolder = m_dir->filePath(QStringLiteral("program"));
        options.port = 0;
        main = std::make_unique<Form1>(std::move(bank), folder + u'\\', options);
        return true;
    }

    Form2 &load()
    {
        form = std::make_unique<Form2>(*main);
        form->Form_Load();
        return *form;
    }

    QString folder() const { return m_dir->filePath(QStringLiteral("bank")); }

    dialogs::ScriptedResponder boxes;
    std::unique_ptr<Form1> main;
    std::unique_ptr<Form2> form;

private:
    std::optional<QTemporaryDir> m_dir;
};
