#include "platform/dbconnection.h"

#include "platform/dbhandle.h"
#include "platform/dbstatement.h"

#include <QFile>
#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int busyTimeoutMs = 3000;

// Why a file that exists did not open with the key. The engine says only "not a database" for a
// wrong key as well as for a file that is no database; the file's first bytes tell some apart.
DbError::Kind diagnose(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return DbError::CannotOpen;
    const QByteArray head = file.read(16);
    if (head == QByteArrayView("SQLite format 3\0", 16))
        return DbError::NotEncrypted;
    // Encrypted pages are whole multiples of 512 bytes; anything else cannot be one.
    if (file.size() < 512 || file.size() % 512 != 0)
        return DbError::NotADatabase;
    return DbError::WrongKey;
}

QString describe(DbError::Kind kind)
{
    switch (kind) {
    case DbError::NotEncrypted:
        return u"文件是未加密的数据库，不是考试系统题库"_s;
    case DbError::NotADatabase:
        return u"文件不是数据库"_s;
    case DbError::WrongKey:
        return u"题库密码错误，或文件已损坏"_s;
    default:
        return u"文件无法打开"_s;
    }
}

} // namespace

DbConnection::DbConnection() = default;
DbConnection::~DbConnection() = default;
DbConnection::DbConnection(DbConnection &&other) noexcept = default;
DbConnection &DbConnection::operator=(DbConnection &&other) noexcept = default;

bool DbConnection::fail(DbError::Kind kind, const QString &text, int code)
{
    m_error = {kind, code, text};
    return false;
}

bool DbConnection::open(const QString &fileName, const QString &key)
{
    return openFile(fileName, key, false);
}

bool DbConnection::create(const QString &fileName, const QString &key)
{
    const bool existed = QFileInfo::exists(fileName);
    if (openFile(fileName, key, true))
        return true;
    // Leave no empty file behind from a failed start.
    if (!existed && QFileInfo(fileName).size() == 0)
        QFile::remove(fileName);
    return false;
}

bool DbConnection::openFile(const QString &fileName, const QString &key, bool create)
{
    m_error = {};
    const QFileInfo info(fileName);
    // An absolute path never reads as a "file:" URI with options of its own.
    const QString path = info.absoluteFilePath();
    if (create) {
        if (info.exists())
            return fail(DbError::CannotOpen, u"文件已存在：%1"_s.arg(fileName));
    } else {
        if (!info.exists())
            return fail(DbError::FileNotFound, u"文件不存在：%1"_s.arg(fileName));
        if (!info.isFile() || !info.isReadable())
            return fail(DbError::CannotOpen, u"文件无法打开：%1"_s.arg(fileName));
        // The engine would take an empty file for an empty database and write into it.
        if (info.size() == 0)
            return fail(DbError::NotADatabase, u"文件不是数据库：%1"_s.arg(fileName));
    }

    sqlite3 *raw = nullptr;
    // Every connection is used by the one thread that opened it: the engine's own locking of
    // each call would only cost time (it shows in every cell read into a recordset).
    const int flags
        = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    auto handle = std::make_shared<DbHandle>(raw, path);
    if (rc != SQLITE_OK)
        return fail(DbError::CannotOpen,
                    u"文件无法打开：%1（%2）"_s.arg(fileName, QString::fromUtf8(sqlite3_errstr(rc))),
                    rc);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);

    if (!key.isEmpty()) {
        const QByteArray bytes = key.toUtf8();
        const int keyRc = sqlite3_key(raw, bytes.constData(), int(bytes.size()));
        if (keyRc != SQLITE_OK)
            return fail(DbError::CannotOpen, u"无法设置数据库密码"_s, keyRc);
    }

    // The key is only tried when the first page is read.
    DbStatement probe;
    int stepRc = SQLITE_OK;
    if (probe.prepare(raw, u"SELECT count(*) FROM sqlite_master"_s, {}))
        stepRc = probe.step();
    const int probeRc = probe.error().isError() ? probe.error().code : stepRc;
    if (probe.error().isError() || stepRc != SQLITE_ROW) {
        if ((probeRc & 0xff) == SQLITE_NOTADB && !create) {
            const DbError::Kind kind = diagnose(path);
            return fail(kind, describe(kind) + u"：%1"_s.arg(fileName), probeRc);
        }
        return fail(DbError::CannotOpen,
                    u"文件无法打开：%1（%2）"_s.arg(fileName, probe.error().text),
                    probeRc);
    }
    m_handle = std::move(handle);
    return true;
}

void DbConnection::close()
{
    m_handle.reset();
}

bool DbConnection::isOpen() const
{
    return m_handle != nullptr;
}

QString DbConnection::fileName() const
{
    return m_handle ? m_handle->fileName() : QString();
}

bool DbConnection::checkTable(const QString &table, const QStringList &columns)
{
    m_error = {};
    if (!m_handle)
        return fail(DbError::NotOpen, u"数据库没有打开"_s);
    const QByteArray tableName = table.toUtf8();
    if (sqlite3_table_column_metadata(m_handle->db(),
                                      "main",
                                      tableName.constData(),
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr)
        != SQLITE_OK)
        return fail(DbError::MissingTable, u"缺少数据表：%1"_s.arg(table));
    for (const QString &column : columns) {
        const QByteArray columnName = column.toUtf8();
        if (sqlite3_table_column_metadata(m_handle->db(),
                                          "main",
                                          tableName.constData(),
                                          columnName.constData(),
                                          nullptr,
                                          nullptr,
                                          nullptr,
                                          nullptr,
                                          nullptr)
            != SQLITE_OK)
            return fail(DbError::MissingColumn, u"数据表 %1 缺少字段：%2"_s.arg(table, column));
    }
    return true;
}

bool DbConnection::execute(const QString &sql, const QVariantList &params)
{
    m_error = {};
    if (!m_handle)
        return fail(DbError::NotOpen, u"数据库没有打开"_s);
    DbStatement statement;
    if (!statement.prepare(m_handle->db(), sql, params)) {
        m_error = statement.error();
        return false;
    }
    int rc;
    while ((rc = statement.step()) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        m_error = statement.error();
        return false;
    }
    return true;
}

bool DbConnection::executeScript(const QString &sql)
{
    m_error = {};
    if (!m_handle)
        return fail(DbError::NotOpen, u"数据库没有打开"_s);
    char *message = nullptr;
    const int rc
        = sqlite3_exec(m_handle->db(), sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString detail = message ? QString::fromUtf8(message) : QString();
        sqlite3_free(message);
        // A script stopped half-way leaves no transaction open behind it.
        if (!sqlite3_get_autocommit(m_handle->db()))
            sqlite3_exec(m_handle->db(), "ROLLBACK", nullptr, nullptr, nullptr);
        return fail(DbError::StatementFailed, u"语句执行失败：%1"_s.arg(detail), rc);
    }
    return true;
}
