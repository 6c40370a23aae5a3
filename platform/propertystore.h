#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Key/value store into which a control persists its properties. Every key has a default: a value
// equal to its default is not written (an older value under the key is dropped), and a missing key
// reads as its default.
class PropertyStore
{
public:
    PropertyStore() = default;
    explicit PropertyStore(QVariantMap values);

    QVariant readProperty(const QString &key, const QVariant &defaultValue) const;
    void writeProperty(const QString &key, const QVariant &value, const QVariant &defaultValue);

    bool contains(const QString &key) const;
    QVariantMap values() const { return m_values; }

private:
    QVariantMap m_values;
};
