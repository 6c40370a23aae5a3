#pragma once

#include <QComboBox>
#include <QString>

// A drop-down list the user can only pick from, with a text tag of its own (the filter lists
// remember in it the position they were last counted for).
class DropList : public QComboBox
{
    Q_OBJECT

public:
    explicit DropList(QWidget *parent = nullptr)
        : QComboBox(parent)
    {
        setEditable(false);
    }

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

private:
    QString m_tag;
};
