/*
 * Appends entries to the model's fixed arrays and refuses with false once a kind is full; each
 * array fills from slot 0 upwards, and its count is the index of the next free slot.
 */
#include "server/ribbon/ribbonmodel.h"

bool RibbonModel::appendTab(const QString &id, const QString &caption)
{
    if (m_tabCount >= kTabCapacity)
        return false;
    // An empty ID is accepted but leaves m_activeTab empty, so a later tab can still become the
    // selected one.
    m_tabs[m_tabCount++] = Tab{id, caption};
    // The first tab added with an ID is the selected one.
    if (m_activeTab.isEmpty())
        m_activeTab = id;
    return true;
}

bool RibbonModel::appendCat(const QString &id,
                            const QString &tab,
                            const QString &caption,
                            bool dlgButton)
{
    if (m_catCount >= kCatCapacity)
        return false;
    m_cats[m_catCount++] = Cat{id, tab, caption, dlgButton};
    return true;
}

bool RibbonModel::appendTopButton(const QString &id, const QString &caption)
{
    if (m_topButtonCount >= kTopButtonCapacity)
        return false;
    m_topButtons[m_topButtonCount++] = TopButton{id, caption};
    return true;
}

bool RibbonModel::appendButton(const QString &id,
                               const QString &cat,
                               const QString &caption,
                               const QPixmap &picture,
                               bool more,
                               const QString &toolTip)
{
    if (m_buttonCount >= kButtonCapacity)
        return false;
    // An empty tooltip falls back to the caption, so the stored one is empty only when both are.
    m_buttons[m_buttonCount++]
        = Button{id, cat, caption, picture, more, toolTip.isEmpty() ? caption : toolTip};
    return true;
}
