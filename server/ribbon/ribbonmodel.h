#pragma once

#include <QPixmap>
#include <QString>

#include <array>

// What the host has added to the ribbon: tabs, groups, big buttons and quick-access buttons, in
// order of addition, in arrays of fixed capacity. The model only grows.
class RibbonModel
{
public:
    static constexpr int kTabCapacity = 31;
    static constexpr int kCatCapacity = 31;
    static constexpr int kTopButtonCapacity = 31;
    static constexpr int kButtonCapacity = 91;

    struct Tab
    {
        QString id;
        QString caption;
    };
    struct Cat
    {
        QString id;
        QString tab;
        QString caption;
        bool dlgButton = false;
    };
    struct TopButton
    {
        QString id;
        QString caption;
    };
    struct Button
    {
        QString id;
        QString cat;
        QString caption;
        QPixmap picture;
        bool more = false;
        QString toolTip;
    };

    // Each append returns false, and leaves the model as it was, when the kind is full.
    bool appendTab(const QString &id, const QString &caption);
    bool appendCat(const QString &id, const QString &tab, const QString &caption, bool dlgButton);
    bool appendTopButton(const QString &id, const QString &caption);
    bool appendButton(const QString &id,
                      const QString &cat,
                      const QString &caption,
                      const QPixmap &picture,
                      bool more,
                      const QString &toolTip);

    qint16 tabCount() const { return m_tabCount; }
    qint16 catCount() const { return m_catCount; }
    qint16 topButtonCount() const { return m_topButtonCount; }
    qint16 buttonCount() const { return m_buttonCount; }

    // Element k of each array; only 0 to count - 1 are valid.
    const Tab &tab(int k) const { return m_tabs.at(k); }
    const Cat &cat(int k) const { return m_cats.at(k); }
    const TopButton &topButton(int k) const { return m_topButtons.at(k); }
    const Button &button(int k) const { return m_buttons.at(k); }

    const QString &activeTab() const { return m_activeTab; }
    void setActiveTab(const QString &id) { m_activeTab = id; }

private:
    qint16 m_topButtonCount = 0;
    qint16 m_buttonCount = 0;
    qint16 m_tabCount = 0;
    qint16 m_catCount = 0;
    QString m_activeTab;
    std::array<Tab, kTabCapacity> m_tabs;
    std::array<Cat, kCatCapacity> m_cats;
    std::array<TopButton, kTopButtonCapacity> m_topButtons;
    std::array<Button, kButtonCapacity> m_buttons;
};
