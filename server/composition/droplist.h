#pragma once

#include <QComboBox>
#include <QString>

// A drop-down list the user can only pick from, with a text tag of its own (the filter lists
// remember in it the position they were last counted for). Its open list is never narrower than
// its longest entry, however narrow the box.
class DropList : public QComboBox
{
    Q_OBJECT

public:
    explicit DropList(QWidget *parent = nullptr);

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // The width (pixels) the closed box needs to show the text whole.
    int widthFor(const QString &text) const;
    // The same for its longest entry; 0 without entries.
    int entriesWidth() const;

    void showPopup() override;

private:
    QString m_tag;
};
