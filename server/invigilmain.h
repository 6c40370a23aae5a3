#pragma once

#include "server/form1.h"

#include <QString>

#include <functional>
#include <memory>

class SingleInstance;

// The exam server's start-up: one running copy per user, the bank folder from the setting
// "mdbpath" (or the program folder), the bank opened, and the main window loaded and shown.
// Returns the window, or nothing when the program has to end (every reason was shown to the
// examiner in a box). beforeLoad runs on the new window before its load (the program connects
// the paper composition there).
std::unique_ptr<Form1> Main(SingleInstance &instance,
                            const Form1::Options &options = {},
                            const std::function<void(Form1 &)> &beforeLoad = {});

// The bank folder for start-up, in the programs' form ending in "\": the setting's folder when it
// holds the bank file, otherwise the program folder.
QString startBankFolder(QString setting, const QString &programFolder);
