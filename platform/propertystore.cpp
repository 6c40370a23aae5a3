/*
 * Holds properties in one in-memory map, which the constructor can seed; reads leave the map alone
 * and writes add or remove entries.
 */
#include "platform/propertystore.h"

#include <utility>

PropertyStore::PropertyStore(QVariantMap values)
    : m_values(std::move(values))
{}

QVariant PropertyStore::readProperty(const QString &key, const QVariant &defaultValue) const
{
    return m_values.value(key, defaultValue);
}

void PropertyStore::writeProperty(const QString &key,
                                  const QVariant &value,
                                  const QVariant &defaultValue)
{
    // With a default of 5, writing 5 erases a stored 7, and contains() then gives false.
    if (value == defaultValue)
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

bool PropertyStore::contains(const QString &key) const
{
    return m_values.contains(key);
}
