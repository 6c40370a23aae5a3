#include "server/composition/papersettingshost.h"

#include "server/composition/form2.h"
#include "server/form1.h"

PaperSettingsHost::PaperSettingsHost(Form1 &main)
    : m_main(main)
    , m_mainAlive(&main)
{}

PaperSettingsHost::~PaperSettingsHost()
{
    // The main window may outlive this host: it must not call back into it. When the main window
    // went first (the program's end), there is nothing to disconnect.
    if (!m_mainAlive)
        return;
    m_main.setPaperSettingsHook({});
    m_main.setPaperSettingsModeHook({});
    m_main.setPaperSettingsUnloadHook({});
    m_main.setMakePaperHook({});
}

void PaperSettingsHost::install()
{
    m_main.setPaperSettingsHook([this] { showModal(); });
    m_main.setPaperSettingsModeHook([this] {
        ksmode = true;
        if (m_form2)
            m_form2->ksmode = true;
    });
    m_main.setPaperSettingsUnloadHook([this] { unload(); });
    // The finished settings stay in the hidden window: every dispatch draws from its rows.
    m_main.setMakePaperHook(
        [this] { return m_form2 ? m_form2->MakeSJ() : PaperOutcome::notMade(); });
}

Form2 &PaperSettingsHost::load()
{
    if (!m_form2) {
        // A child of the main window, so that it stays above it; this host decides its life.
        m_form2 = std::make_unique<Form2>(m_main, &m_main);
        m_form2->ksmode = ksmode;
        connect(m_form2.get(), &Form2::paperFinished, &m_main, &Form1::setPaper);
        m_form2->Form_Load();
    }
    return *m_form2;
}

void PaperSettingsHost::showModal()
{
    Form2 &window = load();
    window.exec();
    if (m_form2 && m_form2->isUnloaded())
        m_form2.reset();
}

void PaperSettingsHost::unload()
{
    if (!m_form2)
        return;
    if (!m_form2->isUnloaded())
        m_form2->Form_Unload();
    m_form2.reset();
}
