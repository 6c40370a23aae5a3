#pragma once

#include <QValidator>

// The admission-number box takes the characters "0" to "9" and ":" only, typed or pasted: the
// number names the station's folders and files, which are emptied at every new paper.
class AdmissionValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    static bool isAdmissionChar(QChar c);

    State validate(QString &input, int &pos) const override;
};
