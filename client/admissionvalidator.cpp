/*
 * Checks an admission number character by character, answering Invalid or Acceptable but never
 * Intermediate, so empty text passes.
 */
#include "client/admissionvalidator.h"

bool AdmissionValidator::isAdmissionChar(QChar c)
{
    // Character codes 48 to 58.
    return c.unicode() >= u'0' && c.unicode() <= u':';
}

QValidator::State AdmissionValidator::validate(QString &input, int &) const
{
    for (const QChar c : input) {
        if (!isAdmissionChar(c))
            return Invalid;
    }
    return Acceptable;
}
