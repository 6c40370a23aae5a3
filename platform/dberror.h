#pragma once

#include <QString>

// What went wrong in the last operation of a bank connection or recordset. The kinds tell apart
// the failures that a caller reports differently; text is a readable description for the examiner
// (it never holds the key) and code the database engine's result code, 0 for our own checks.
struct DbError
{
    enum Kind {
        None,
        FileNotFound,    // no file at the path
        CannotOpen,      // the file exists but cannot be opened (a folder, no access)
        NotADatabase,    // the file is no database at all
        NotEncrypted,    // a database without the key: not a bank
        WrongKey,        // the key does not open the file (or the file is damaged)
        MissingTable,    // a table the caller needs is not there
        MissingColumn,   // a column the caller needs is not there
        NotOpen,         // the connection is closed, or was switched to another file
        StatementFailed, // the statement could not be prepared or run
        RowChanged,      // the row to update is gone or was changed since it was read
        NoCurrentRow,    // at BOF or EOF, or the recordset is closed
        UnknownColumn,   // no column of that name in the recordset
        NotUpdatable,    // the column or row cannot be traced back to a table row
    };

    Kind kind = None;
    int code = 0;
    QString text;

    bool isError() const { return kind != None; }
};
