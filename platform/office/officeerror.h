#pragma once

#include <QString>

#include <stdexcept>

namespace office {

// A failure of the document engine, numbered as the word processor's automation errors are, so
// that callers can tell "the office is gone" from "this document cannot be opened" from anything
// else. Every operation of the engine reports its failures by throwing this type.
class OfficeError : public std::runtime_error
{
public:
    enum Number : int {
        CannotStart = 429,    // the office process could not be started or reached
        Gone = 462,           // the office process is gone (killed, crashed, quit, hung)
        CommandFailed = 4198, // any other failure of an operation
        NoDocument = 4248,    // an operation needs an active document and none is open
        BadPath = 5273,       // a document to open does not exist or its path is not valid
        CannotOpen = 5132,    // a document exists but cannot be read (damaged, not a document)
    };

    OfficeError(int number, const QString &description);

    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

} // namespace office
