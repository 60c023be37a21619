/*
 * Wraps one prepared SQLite statement on a Connection. Both constructors prepare the SQL. The bind
 * methods set parameters, which are numbered from 1, and step walks the result rows; the column
 * readers read the current row and number columns from 0. After the rows are read, reset readies
 * the statement to run again, and clearBindings empties its parameters. A failed prepare or step
 * is passed to the connection's failSql with the text given as `doing`.
 */
#include "store/Statement.h"

#include "store/Connection.h"

#include <sqlcipher/sqlite3.h>

namespace store {

Statement::Statement(Connection& db, const char* sql, const QString& doing) : m_db(db), m_doing(doing)
{
    // fromRawData does not copy, so `sql` only has to live until prepare returns.
    prepare(QByteArray::fromRawData(sql, int(qstrlen(sql))));
}

Statement::Statement(Connection& db, const QString& sql, const QString& doing) : m_db(db), m_doing(doing)
{
    prepare(sql.toUtf8());
}

void Statement::prepare(const QByteArray& sql)
{
    if (sqlite3_prepare_v2(m_db.m_db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        // On failure m_stmt may already hold nothing, and finalizing a null statement does
        // nothing.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_db.failSql(m_doing);
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement& Statement::bind(int parameter, std::int64_t value)
{
    sqlite3_bind_int64(m_stmt, parameter, value);
    return *this;
}

Statement& Statement::bindReal(int parameter, double value)
{
    sqlite3_bind_double(m_stmt, parameter, value);
    return *this;
}

Statement& Statement::bind(int parameter, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8` is freed when
    // this returns.
    sqlite3_bind_text(m_stmt, parameter, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindNull(int parameter)
{
    sqlite3_bind_null(m_stmt, parameter);
    return *this;
}

Statement& Statement::bindValue(int parameter, const QVariant& value)
{
    switch (value.typeId()) {
    // An empty QVariant binds NULL and a bool binds 0 or 1; a double or any other type goes in as
    // its text.
    case QMetaType::UnknownType: return bindNull(parameter);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return bind(parameter, std::int64_t(value.toLongLong()));
    default: return bind(parameter, value.toString());
    }
}

Statement& Statement::bindColumn(int parameter, const Statement& row, int column)
{
    // Copies the value `row` stands on at `column`; `row` must be on a row when this is called.
    sqlite3_bind_value(m_stmt, parameter, sqlite3_column_value(row.m_stmt, column));
    return *this;
}

void Statement::clearBindings()
{
    // Sets every parameter to NULL, which reset alone does not do.
    sqlite3_clear_bindings(m_stmt);
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        // The code is read before the reset so that the statement can be run again after the
        // failure is reported.
        const int code = sqlite3_extended_errcode(sqlite3_db_handle(m_stmt));
        sqlite3_reset(m_stmt);
        m_db.failSql(m_doing, code);
    }
    return false;
}

void Statement::run()
{
    // Runs the statement to its end and drops any rows, then resets it so it can be bound and run
    // again.
    while (step()) {
    }
    reset();
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

ColumnType Statement::type(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: return ColumnType::Integer;
    case SQLITE_FLOAT: return ColumnType::Float;
    case SQLITE_TEXT: return ColumnType::Text;
    case SQLITE_BLOB: return ColumnType::Blob;
    // A type code outside the four listed is read as NULL.
    default: return ColumnType::Null;
    }
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString Statement::text(int column) const
{
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // The byte count is read after the text pointer, and passing it means an embedded NUL byte
    // does not cut the string short.
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

QVariant Statement::value(int column) const
{
    switch (type(column)) {
    case ColumnType::Integer: return QVariant(qint64(integer(column)));
    case ColumnType::Float: return QVariant(sqlite3_column_double(m_stmt, column));
    case ColumnType::Null: return QVariant();
    // A blob lands here and is read as text.
    default: return QVariant(text(column));
    }
}

}  // namespace store
