/*
 * Makes what() from the number, a space and the description, so 462 gives "462 ...".
 */
#include "platform/office/officeerror.h"

namespace office {

OfficeError::OfficeError(int number, const QString &description)
    : std::runtime_error(QString(QString::number(number) + u' ' + description).toStdString())
    , m_number(number)
    , m_description(description)
{}

} // namespace office
