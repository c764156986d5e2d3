// The one storage engine of the game: all items of one kind as a single JSON array in one file a context.
//
// The file is read on first use and kept in memory; every change writes the whole array back, or, while a
// transaction is open, at its commit. Items are stored and handed out as immutable shared records, so a caller can
// never change what another caller reads, and a rollback only has to forget the changed lists.
//
// Every public operation takes the repository's lock, so one repository can be used from several threads; a range
// is returned whole, never as a view into the stored list.
//
// A domain repository derives from this (or one of the searchable bases) and from its domain interfaces; those
// interfaces must derive from the repository contracts virtually, as the contracts do among themselves.
#pragma once

#include "foundation/data/json/JsonRepositoryFileHandler.h"
#include "foundation/data/json/JsonRepositoryTransaction.h"
#include "foundation/data/json/RepositoryEnvironment.h"
#include "foundation/data/repositories/Repository.h"
#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/json/Json.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Zentor::Commons {

struct JsonRepositoryConfig {
    /// Base name of the file; none means the repository class's full name.
    std::optional<std::string> RepositoryName;
    /// Folder of the files; none means the default folder.
    std::optional<std::string> RepositoryPath;
    /// A missing file reads as an empty repository instead of failing.
    bool EmptyIfNotOnDisk = false;
    /// A file that does not read as a list of items is treated like a missing one, and overwritten by the next save.
    bool FlushContentOnDeserializationErrors = false;
    /// Gives the current context; its files are "<name>.<context>.json". None, or an empty text, is the shared file.
    std::function<std::string()> ContextResolver;
};

template <typename TItem, typename TId = Guid>
    requires RepositoryItem<TItem, TId>
class JsonRepositoryBase : public virtual IRepository<TItem, TId>,
                           public virtual IRangeRepository<TItem, TId>,
                           public virtual ITransactionalRepository,
                           private ITransactionTarget {
public:
    explicit JsonRepositoryBase(JsonRepositoryConfig config = {},
                                std::shared_ptr<IJsonRepositoryFileHandler> fileHandler = nullptr)
        : _config(std::move(config)),
          _fileHandler(fileHandler ? std::move(fileHandler)
                                   : std::make_shared<JsonRepositoryFileHandler>(_config.RepositoryPath)),
          _link(std::make_shared<TransactionLink>(static_cast<ITransactionTarget&>(*this))) {}

    ~JsonRepositoryBase() override { _link->Detach(); }

    JsonRepositoryBase(const JsonRepositoryBase&) = delete;
    JsonRepositoryBase& operator=(const JsonRepositoryBase&) = delete;

    ItemPtr<TItem> Get(const TId& id) const override {
        std::scoped_lock lock(_mutex);
        const auto& items = EntitiesLocked(CurrentContext());
        auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item->Id == id; });
        return found == items.end() ? nullptr : *found;
    }

    ItemList<TItem> GetRange(const std::vector<TId>& ids) const override {
        std::scoped_lock lock(_mutex);
        const auto& items = EntitiesLocked(CurrentContext());
        ItemList<TItem> result;
        for (const auto& id : ids) {
            if (auto index = SingleIndexOf(items, id)) {
                result.push_back(items[*index]);
            }
        }
        return result;
    }

    ItemPtr<TItem> Create(const TItem& item) override {
        auto stored = std::make_shared<TItem>(item);
        Change("create", ItemPart(stored), [&](Items& items) { AddEntity(items, stored); });
        return stored;
    }

    ItemList<TItem> CreateRange(const std::vector<TItem>& items) override {
        auto stored = Stored(items);
        Change("create", RangePart(), [&](Items& list) {
            for (auto& entity : stored) {
                AddEntity(list, entity);
            }
        });
        return {stored.begin(), stored.end()};
    }

    ItemPtr<TItem> Update(const TItem& item) override {
        auto stored = std::make_shared<TItem>(item);
        Change("update", ItemPart(stored), [&](Items& items) { UpdateEntity(items, stored); });
        return stored;
    }

    ItemList<TItem> UpdateRange(const std::vector<TItem>& items) override {
        auto stored = Stored(items);
        Change("update", RangePart(), [&](Items& list) {
            for (auto& entity : stored) {
                UpdateEntity(list, entity);
            }
        });
        return {stored.begin(), stored.end()};
    }

    void Delete(const TId& id) override { DeleteRange(std::vector<TId>{id}); }

    void Delete(const TItem& item) override { DeleteRange(std::vector<TId>{item.Id}); }

    void DeleteRange(const std::vector<TItem>& items) override {
        std::vector<TId> ids;
        ids.reserve(items.size());
        for (const auto& item : items) {
            ids.push_back(item.Id);
        }
        DeleteRange(ids);
    }

    void DeleteRange(const std::vector<TId>& ids) override {
        Change("delete", RangePart(), [&](Items& items) {
            std::erase_if(items,
                          [&](const auto& item) { return std::find(ids.begin(), ids.end(), item->Id) != ids.end(); });
        });
    }

    std::unique_ptr<IRepositoryTransaction> BeginTransaction() override {
        std::scoped_lock lock(_mutex);
        if (_openTransaction) {
            throw DataAccessException("Only one active transaction per thread is allowed.");
        }
        Guid transactionId = RepositoryEnvironment::NewGuid();
        _openTransaction = transactionId;
        _changedContexts.clear();
        return std::make_unique<JsonRepositoryTransaction>(_link, transactionId);
    }

    /// Deletes the file of a context (none is the shared one) and forgets its loaded items; an open transaction
    /// stays open.
    void Erase(const std::optional<std::string>& context = std::nullopt) {
        std::scoped_lock lock(_mutex);
        std::string name = context.value_or("");
        _fileHandler->Delete(FullRepositoryName(name));
        _contexts.erase(name);
    }

    const JsonRepositoryConfig& Config() const { return _config; }
    IJsonRepositoryFileHandler& FileHandler() const { return *_fileHandler; }

    /// The configured name, or the repository class's full name.
    std::string RepositoryName() const {
        return _config.RepositoryName ? *_config.RepositoryName : RepositoryEnvironment::FullTypeName(typeid(*this));
    }

    std::string CurrentContext() const { return _config.ContextResolver ? _config.ContextResolver() : std::string(); }

    /// The file name of a context: the repository name, then "." and the context when there is one.
    std::string FullRepositoryName(const std::string& context) const {
        return context.empty() ? RepositoryName() : RepositoryName() + "." + context;
    }

protected:
    using Items = ItemList<TItem>;

    /// Reads the items of the current context. Runs under the repository's lock: an override (one that merges
    /// fresh items from elsewhere, say) may use the protected helpers below but no public operation.
    virtual Items LoadEntities() const { return ReadStoredEntities(); }

    /// What a missing file reads as: empty when so configured, else an `ApplicationException` naming the file.
    virtual Items GetDefaultList() const {
        if (_config.EmptyIfNotOnDisk) {
            return {};
        }
        throw ApplicationException("Can not find json repository " +
                                   _fileHandler->GetRepositoryFilePath(FullRepositoryName(LoadingContext())) + ".");
    }

    /// The current context's file, or the shared file when the context has none yet, read as items. An empty file
    /// or a JSON null counts as missing.
    Items ReadStoredEntities() const {
        auto json = LoadJson();
        if (!json || IsBlankOrNull(*json)) {
            return GetDefaultList();
        }
        try {
            auto items = Json::Deserialize<std::vector<TItem>>(*json);
            Items result;
            result.reserve(items.size());
            for (auto& item : items) {
                result.push_back(std::make_shared<TItem>(std::move(item)));
            }
            return result;
        } catch (const std::exception&) {
            if (_config.FlushContentOnDeserializationErrors) {
                return GetDefaultList();
            }
            throw;
        }
    }

    /// Writes items as the file of the context being loaded, whatever the repository holds in memory: for a
    /// `LoadEntities` override that keeps what it merged. Outside a load it writes the current context's file.
    void SaveEntities(const Items& items) const { WriteContext(LoadingContext(), items); }

    /// A copy of the current context's items, loading them when needed.
    Items Entities() const {
        std::scoped_lock lock(_mutex);
        return EntitiesLocked(CurrentContext());
    }

    /// The context being loaded while `LoadEntities` runs, else the current one. The resolver may answer
    /// differently from one call to the next (a player signs in), so one operation reads it only once.
    std::string LoadingContext() const { return _loadingContext ? *_loadingContext : CurrentContext(); }

    virtual TId GenerateNewId() const {
        if constexpr (std::is_same_v<TId, std::string>) {
            return RepositoryEnvironment::NewGuid().ToString();
        } else {
            return RepositoryEnvironment::NewGuid();
        }
    }

    static bool IsNotSet(const TId& id) {
        if constexpr (std::is_same_v<TId, std::string>) {
            return id.empty();
        } else {
            return id == TId{};
        }
    }

private:
    static bool IsBlankOrNull(const std::string& json) {
        auto first = json.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) {
            return true;
        }
        auto last = json.find_last_not_of(" \t\r\n");
        return json.compare(first, last - first + 1, "null") == 0;
    }

    std::optional<std::string> LoadJson() const {
        std::string context = LoadingContext();
        auto json = _fileHandler->Read(FullRepositoryName(context));
        if (!json && !context.empty()) {
            return _fileHandler->Read(RepositoryName());
        }
        return json;
    }

    // The loaded items of the current context, loaded now when they are not. A failed load keeps nothing, so the
    // next access tries again.
    Items& EntitiesLocked(const std::string& context) const {
        auto found = _contexts.find(context);
        if (found == _contexts.end()) {
            _loadingContext = context;
            try {
                auto loaded = LoadEntities();
                _loadingContext.reset();
                found = _contexts.emplace(context, std::move(loaded)).first;
            } catch (...) {
                _loadingContext.reset();
                throw;
            }
        }
        return found->second;
    }

    static std::optional<std::size_t> SingleIndexOf(const Items& items, const TId& id) {
        std::optional<std::size_t> result;
        for (std::size_t index = 0; index < items.size(); ++index) {
            if (items[index]->Id == id) {
                if (result) {
                    throw DataAccessException("More than one item has the id '" + RepositoryIds::ToText(id) + "'.");
                }
                result = index;
            }
        }
        return result;
    }

    std::vector<std::shared_ptr<TItem>> Stored(const std::vector<TItem>& items) const {
        std::vector<std::shared_ptr<TItem>> stored;
        stored.reserve(items.size());
        for (const auto& item : items) {
            stored.push_back(std::make_shared<TItem>(item));
        }
        return stored;
    }

    void AddEntity(Items& items, const std::shared_ptr<TItem>& entity) const {
        if (IsNotSet(entity->Id)) {
            entity->Id = GenerateNewId();
        }
        entity->CreatedAt = RepositoryEnvironment::UtcNow();
        if (SingleIndexOf(items, entity->Id)) {
            throw DataAccessException("Item with id '" + RepositoryIds::ToText(entity->Id) +
                                      "' already exists in repository.");
        }
        items.push_back(entity);
    }

    void UpdateEntity(Items& items, const std::shared_ptr<TItem>& entity) const {
        entity->ModifiedAt = RepositoryEnvironment::UtcNow();
        auto index = SingleIndexOf(items, entity->Id);
        if (!index) {
            throw KeyNotFoundException("Item with id '" + RepositoryIds::ToText(entity->Id) +
                                       "' does not exist in repository.");
        }
        items[*index] = entity;
    }

    // The tail of a failure message: " Character with id '…'" for one item, " list of Character" for a range.
    std::function<std::string()> ItemPart(const std::shared_ptr<TItem>& entity) const {
        return [entity] {
            std::string text = " " + RepositoryEnvironment::ShortTypeName(typeid(TItem));
            if constexpr (std::is_same_v<TId, std::string>) {
                if (entity->Id.empty()) {
                    return text;
                }
            }
            return text + " with id '" + RepositoryIds::ToText(entity->Id) + "'";
        };
    }

    static std::function<std::string()> RangePart() {
        return [] { return " list of " + RepositoryEnvironment::ShortTypeName(typeid(TItem)); };
    }

    // Runs one change on a copy of the loaded list and writes it, or keeps it in memory while a transaction is
    // open. Any failure forgets what was loaded and ends the open transaction, undoing all of its changes, and is
    // raised as a `DataAccessException`; the file keeps what it held before.
    template <typename Action>
    void Change(const char* operation, const std::function<std::string()>& subject, Action&& action) {
        std::scoped_lock lock(_mutex);
        std::string context = CurrentContext();
        try {
            Items changed = EntitiesLocked(context);
            action(changed);
            if (_openTransaction) {
                _changedContexts.insert(context);
            } else {
                WriteContext(context, changed);
            }
            _contexts[context] = std::move(changed);
        } catch (...) {
            auto inner = std::current_exception();
            ForgetChangesLocked(context);
            throw DataAccessException(std::string("Cannot ") + operation + subject() + ".", inner);
        }
    }

    void ForgetChangesLocked(const std::string& context) {
        _contexts.erase(context);
        for (const auto& changed : _changedContexts) {
            _contexts.erase(changed);
        }
        _changedContexts.clear();
        _openTransaction.reset();
    }

    void WriteContext(const std::string& context, const Items& items) const {
        boost::json::array array;
        array.reserve(items.size());
        for (const auto& item : items) {
            array.push_back(Json::ToValue(*item));
        }
        _fileHandler->Write(FullRepositoryName(context), Json::Write(boost::json::value(std::move(array))));
    }

    void CommitTransaction(const Guid& transactionId, bool alreadyCommitted) override {
        std::scoped_lock lock(_mutex);
        if (_openTransaction != transactionId) {
            if (!alreadyCommitted) {
                throw DataAccessException(
                    "The transaction has already ended: a change inside it failed or it was rolled back.");
            }
            // Committing again rewrites the current list, unless a newer transaction holds changes of its own.
            auto found = _contexts.find(CurrentContext());
            if (!_openTransaction && found != _contexts.end()) {
                WriteContext(found->first, found->second);
            }
            return;
        }
        try {
            for (const auto& context : _changedContexts) {
                auto found = _contexts.find(context);
                if (found != _contexts.end()) {
                    WriteContext(context, found->second);
                }
            }
        } catch (...) {
            auto inner = std::current_exception();
            throw DataAccessException("Cannot commit the changes to " + RepositoryName() + ".", inner);
        }
        _changedContexts.clear();
        _openTransaction.reset();
    }

    void RollbackTransaction(const Guid& transactionId) override {
        std::scoped_lock lock(_mutex);
        if (_openTransaction != transactionId) {
            return;
        }
        for (const auto& context : _changedContexts) {
            _contexts.erase(context);
        }
        _changedContexts.clear();
        _openTransaction.reset();
    }

    JsonRepositoryConfig _config;
    std::shared_ptr<IJsonRepositoryFileHandler> _fileHandler;
    std::shared_ptr<TransactionLink> _link;

    mutable std::mutex _mutex;
    mutable std::map<std::string, Items> _contexts;
    // Set only while `LoadEntities` runs under the lock.
    mutable std::optional<std::string> _loadingContext;
    std::optional<Guid> _openTransaction;
    // Contexts changed since the open transaction began: what its commit writes and its rollback forgets.
    std::set<std::string> _changedContexts;
};

}  // namespace Zentor::Commons
