/*
 * Wraps one SQLite statement from SQL text to column values. prepare() compiles the text, refuses
 * it unless it is one statement with a matching number of parameters, and binds them; then step()
 * runs it row by row and value() reads the row just reached. A failure is kept in m_error, which
 * prepare() clears, and a prepare() that fails leaves no statement behind.
 */
#include "platform/dbstatement.h"

#include <QDate>
#include <QDateTime>

#include <sqlcipher/sqlite3.h>

using namespace Qt::StringLiterals;

DbStatement::~DbStatement()
{
    sqlite3_finalize(m_stmt);
}

// sqlite3_errmsg() describes the latest call on the connection, so this has to run before another
// call on db, a finalise included, can replace the message.
DbError DbStatement::failure(sqlite3 *db, int code, const QString &what)
{
    DbError error;
    error.kind = DbError::StatementFailed;
    error.code = code;
    const QString detail
        = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    error.text = what + u"："_s + detail;
    return error;
}

bool DbStatement::prepare(sqlite3 *db, const QString &sql, const QVariantList &params)
{
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_db = db;
    m_error = {};

    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        m_error = failure(db, rc, u"语句无法执行"_s);
        return false;
    }
    // Text that is empty or holds just blanks or comments compiles without an error but yields no
    // statement.
    if (!m_stmt) {
        m_error = {DbError::StatementFailed, SQLITE_MISUSE, u"语句为空"_s};
        return false;
    }
    // tail points behind the first statement. "SELECT 1;" leaves nothing there and "SELECT 1;;" a
    // lone semicolon, both accepted; "SELECT 1; SELECT 2" leaves " SELECT 2" and is refused.
    if (tail && !QByteArrayView(tail).trimmed().isEmpty() && QByteArrayView(tail).trimmed() != ";") {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_error = {DbError::StatementFailed, SQLITE_MISUSE, u"一次只能执行一条语句"_s};
        return false;
    }
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != params.size()) {
        m_error = {DbError::StatementFailed,
                   SQLITE_RANGE,
                   u"语句需要 %1 个参数，给出了 %2 个"_s.arg(expected).arg(params.size())};
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (!bind(i + 1, params.at(i))) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            return false;
        }
    }
    return true;
}

bool DbStatement::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    // In Qt 6 a null QString inside a variant does not make the variant null, so it goes to the
    // default branch as empty text; an invalid variant becomes NULL.
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.metaType().id()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the local array is gone at
        // the end of this case, before step() runs.
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(m_stmt,
                                     index,
                                     bytes.constData(),
                                     sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Dates become text whose alphabetical order is also their order in time, such as
            // 2024-03-05 or 2024-03-05 14:07:09; fractions of a second are dropped.
            QString asText;
            if (value.metaType().id() == QMetaType::QDate)
                asText = value.toDate().toString(Qt::ISODate);
            else if (value.metaType().id() == QMetaType::QDateTime)
                asText = value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
            else
                asText = value.toString();
            const QByteArray text = asText.toUtf8();
            rc = sqlite3_bind_text64(m_stmt,
                                     index,
                                     text.constData(),
                                     sqlite3_uint64(text.size()),
                                     SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) {
        m_error = failure(m_db, rc, u"参数 %1 无法绑定"_s.arg(index));
        return false;
    }
    return true;
}

int DbStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_error = failure(m_db, rc, u"语句执行失败"_s);
    return rc;
}

bool DbStatement::isReadOnly() const
{
    return sqlite3_stmt_readonly(m_stmt) != 0;
}

int DbStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

static QString utf8OrEmpty(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

QString DbStatement::columnName(int column) const
{
    return utf8OrEmpty(sqlite3_column_name(m_stmt, column));
}

QString DbStatement::columnTable(int column) const
{
    return utf8OrEmpty(sqlite3_column_table_name(m_stmt, column));
}

QString DbStatement::columnOrigin(int column) const
{
    return utf8OrEmpty(sqlite3_column_origin_name(m_stmt, column));
}

QVariant DbStatement::value(int column) const
{
    // The type is asked first because reading a column as another type can convert it. NULL gives
    // an invalid variant, which bind() turns back into NULL.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
        // The pointer is fetched before the byte count, so that the count is that of the UTF-8
        // text.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return QVariant();
    }
}
