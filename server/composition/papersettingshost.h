#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class Form1;
class Form2;

// Keeps the paper settings window for the main window: creates and loads it for the command
// "1", shows it modally, drops it when the examiner closes it unfinished (the next command "1"
// loads a new, empty one), keeps it hidden once the settings are finished, hands the finished
// paper to the main window, and unloads it when the main window closes.
class PaperSettingsHost : public QObject
{
    Q_OBJECT

public:
    explicit PaperSettingsHost(Form1 &main);
    ~PaperSettingsHost() override;

    // Connects the main window's command "1", its load (the question-settings mode) and its
    // closing to this host.
    void install();

    // The loaded window, nothing when none is loaded.
    Form2 *form2() const { return m_form2.get(); }
    // The loaded window, created and loaded first if needed.
    Form2 &load();
    // Shows the window modally; returns when it is hidden or closed.
    void showModal();
    // Unloads the window at the program's end (its closing question does not stop it).
    void unload();

    // The question-settings mode, carried into every window loaded.
    bool ksmode = false;

private:
    Form1 &m_main;
    // Cleared when the main window is gone, so that a host that outlives it leaves it alone.
    QPointer<Form1> m_mainAlive;
    std::unique_ptr<Form2> m_form2;
};
