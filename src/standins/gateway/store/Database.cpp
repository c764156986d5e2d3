/*
 * Runs one SQLite connection: it creates the tables, lends out prepared statements and turns
 * transactions into SQL. Prepare compiles a text once and keeps it, and the Statement handle that
 * borrows it resets it at its end for the next user. The names of open savepoints are the state
 * that Database and the Savepoint handles share. A commit or abort of the whole transaction
 * empties that list, so a handle that is still alive afterwards finds its name gone and sends no
 * SQL.
 */
#include "standins/gateway/store/Database.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/identity/GuidAdapter.h"

#include <sqlite3.h>

#include <algorithm>

namespace Zentor::Tidereach::Gateway {

namespace DatabaseDetail {
// The message is that of the connection's latest failure, so this must run before another call on
// the same connection replaces it.
[[noreturn]] void Fail(sqlite3* database, const std::string& what) {
    throw Commons::DataAccessException(what + ": " + sqlite3_errmsg(database));
}

// Runs at every open, which is why each statement tolerates what already exists. Ids are unique
// within a kind only, so two kinds may hold the same id.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS records(
    seq INTEGER PRIMARY KEY,
    kind TEXT NOT NULL,
    id TEXT NOT NULL,
    player TEXT NOT NULL,
    body TEXT NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS records_by_id ON records(kind, id);
CREATE INDEX IF NOT EXISTS records_by_player ON records(kind, player, seq);
CREATE TABLE IF NOT EXISTS cache(key TEXT PRIMARY KEY, body TEXT NOT NULL, expires INTEGER);
CREATE TABLE IF NOT EXISTS sessions(token_hash TEXT PRIMARY KEY, player TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS battles(
    signature TEXT PRIMARY KEY,
    player TEXT NOT NULL,
    context TEXT NOT NULL,
    team TEXT NOT NULL,
    result TEXT);
)sql";
}  // namespace DatabaseDetail

// Resetting lets the cached statement run again, but keeps its bound values; these need the
// separate clearing, or the next user could run with leftovers.
Statement::~Statement() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

// SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary string may be bound and die
// before the statement runs.
Statement& Statement::Bind(int index, const std::string& text) {
    sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t number) {
    sqlite3_bind_int64(_statement, index, number);
    return *this;
}

Statement& Statement::BindNull(int index) {
    sqlite3_bind_null(_statement, index);
    return *this;
}

Statement& Statement::Bind(int index, const std::optional<std::int64_t>& number) {
    return number ? Bind(index, *number) : BindNull(index);
}

// Any code other than a row or the end throws, including a lock that outlasts the busy timeout.
bool Statement::Step() {
    int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    DatabaseDetail::Fail(_database, "A statement of the gateway's store failed");
}

void Statement::Run() {
    while (Step()) {
    }
}

// NULL and empty text both come back as an empty string; IsNull tells them apart. The byte count
// is asked for after the text, since fetching the text may convert the value.
std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(_statement, column));
}

std::int64_t Statement::Number(int column) const {
    return sqlite3_column_int64(_statement, column);
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still yield a handle. It holds the message, which is copied before the
        // close frees it.
        std::string message = _database ? sqlite3_errmsg(_database) : "out of memory";
        sqlite3_close(_database);
        throw Commons::DataAccessException("Cannot open the gateway's store " + path + ": " + message);
    }
    sqlite3_busy_timeout(_database, 5000);
    // The write-ahead log survives a killed process with every committed request; only a power loss could drop
    // the newest ones, which a development server can afford.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute(DatabaseDetail::Schema);
}

Database::~Database() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so these
    // go first.
    for (auto& [sql, statement] : _statements) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(_database);
}

void Database::Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(_database, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw Commons::DataAccessException("The gateway's store refused " + sql + ": " + message);
    }
}

// The cache key is the exact SQL text, so changing values belong in bindings. Two live handles of
// one text would share a single statement and disturb each other's rows; let the first end before
// preparing the same text again.
Statement Database::Prepare(const std::string& sql) {
    auto found = _statements.find(sql);
    if (found == _statements.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_database, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
            SQLITE_OK) {
            DatabaseDetail::Fail(_database, "Cannot prepare " + sql);
        }
        found = _statements.emplace(sql, statement).first;
    }
    return Statement(_database, found->second);
}

std::int64_t Database::Changes() const {
    return sqlite3_changes64(_database);
}

void Database::Commit() {
    _savepoints.clear();
    Execute("COMMIT");
}

void Database::Abort() {
    _savepoints.clear();
    // SQLite rolls back by itself on some errors. A ROLLBACK without a transaction would then fail
    // and hide the exception that led here.
    if (sqlite3_get_autocommit(_database) == 0) {
        Execute("ROLLBACK");
    }
}

bool Database::IsOpen(const std::string& name) const {
    return std::find(_savepoints.begin(), _savepoints.end(), name) != _savepoints.end();
}

void Database::Release(const std::string& name) {
    auto found = std::find(_savepoints.begin(), _savepoints.end(), name);
    if (found == _savepoints.end()) {
        return;  // merged already into an outer savepoint that ended first
    }
    // RELEASE also ends the savepoints opened later, and the list follows: with repository_1,
    // repository_2 and repository_3 open, releasing repository_2 leaves only repository_1.
    Execute("RELEASE " + name);
    _savepoints.erase(found, _savepoints.end());
}

void Database::RollbackTo(const std::string& name) {
    if (IsOpen(name)) {
        Execute("ROLLBACK TO " + name);
    }
}

// Holds references to the database and to the repository's flag, so both must outlive it. Ending
// without Commit undoes its work.
class Savepoint final : public Commons::IRepositoryTransaction {
public:
    Savepoint(Database& database, std::string name, bool& open)
        : _database(database), _name(std::move(name)), _open(open), _id(Commons::GuidAdapter::NewGuid()) {}
    ~Savepoint() override { Dispose(); }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void Commit() override {
        if (_ended) {
            throw Commons::DataAccessException("The transaction has already ended.");
        }
        _database.Release(_name);
        End();
    }
    // Undoes the work but does not end the savepoint: the repository's flag stays set until Commit
    // or Dispose.
    void Rollback() override {
        if (!_ended) {
            _database.RollbackTo(_name);
        }
    }
    void Dispose() override {
        if (_ended) {
            return;
        }
        _database.RollbackTo(_name);
        // ROLLBACK TO leaves the savepoint itself open, so it still has to be released.
        _database.Release(_name);
        End();
    }
    Commons::Guid TransactionId() const override { return _id; }

private:
    void End() {
        _ended = true;
        _open = false;
    }

    Database& _database;
    std::string _name;
    bool& _open;
    Commons::Guid _id;
    bool _ended = false;
};

std::unique_ptr<Commons::IRepositoryTransaction> Database::BeginSavepoint(bool& open) {
    if (open) {
        throw Commons::DataAccessException("Only one active transaction per repository is allowed.");
    }
    // The counter only grows, so a name is not reused while this Database lives, and nested
    // savepoints of several repositories stay distinct.
    std::string name = "repository_" + std::to_string(++_savepointCounter);
    Execute("SAVEPOINT " + name);
    // The list takes its copy before the name is moved into the handle. The flag is set only once
    // SQLite has accepted the savepoint, so a failure does not block the repository.
    _savepoints.push_back(name);
    open = true;
    return std::make_unique<Savepoint>(*this, std::move(name), open);
}

}  // namespace Zentor::Tidereach::Gateway
