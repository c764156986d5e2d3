// The gateway's one SQLite file. Every request runs inside one transaction of it, so a request that fails, or a
// process that dies halfway, leaves nothing of its work behind.
#pragma once

#include "foundation/data/repositories/Repository.h"
#include "foundation/identity/Guid.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Zentor::Tidereach::Gateway {

/// A prepared statement of the database's cache; reset and unbound when this handle ends.
class Statement {
public:
    Statement(sqlite3* database, sqlite3_stmt* statement) : _database(database), _statement(statement) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text);
    Statement& Bind(int index, std::int64_t number);
    Statement& BindNull(int index);
    Statement& Bind(int index, const std::optional<std::int64_t>& number);
    /// True while a row is there to read.
    bool Step();
    /// Runs a statement that returns no rows.
    void Run();
    std::string Text(int column) const;
    std::int64_t Number(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* _database;
    sqlite3_stmt* _statement;
};

class Database {
public:
    /// Opens or creates the file and its tables.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Execute(const std::string& sql);
    Statement Prepare(const std::string& sql);
    /// Rows changed by the last statement.
    std::int64_t Changes() const;

    /// Runs work inside one transaction, one caller at a time: committed when work returns, rolled back when it
    /// throws. Concurrent requests therefore never see each other's half-done work.
    template <typename TWork>
    auto RunInTransaction(TWork&& work) {
        std::scoped_lock lock(_requestMutex);
        Execute("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                Commit();
            } else {
                auto result = work();
                Commit();
                return result;
            }
        } catch (...) {
            Abort();
            throw;
        }
    }

    /// A nested transaction for a repository: committed work merges into the request's transaction, rolled back
    /// work is undone at once. `open` is the repository's flag that allows one at a time.
    std::unique_ptr<Commons::IRepositoryTransaction> BeginSavepoint(bool& open);

private:
    friend class Savepoint;
    void Commit();
    void Abort();
    /// Ends the savepoint and those opened after it, which merge into what is left.
    void Release(const std::string& name);
    void RollbackTo(const std::string& name);
    bool IsOpen(const std::string& name) const;

    sqlite3* _database = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> _statements;
    std::vector<std::string> _savepoints;
    std::int64_t _savepointCounter = 0;
    std::recursive_mutex _requestMutex;
};

}  // namespace Zentor::Tidereach::Gateway
