/*
 * Runs each operation in two steps: the transaction store executes or rolls back first, then the
 * balance store is read by the PlayerResourceId of the returned transactions. The ids have to come
 * from those returned records, because the store fills them in and the caller's input may not
 * carry them. Range calls share GetPlayerResources, which gathers the ids for a single range read.
 */
#include "domain/resources/TransactionHandler.h"

#include <algorithm>

namespace Zentor::Tidereach {

Commons::ItemPtr<PlayerResource> TransactionHandler::Execute(const Transaction& transaction) {
    return _playerResources.Get(_transactions.Execute(transaction).PlayerResourceId);
}

// Only the balance comes back; the Status of the executed transaction is not passed on.
Commons::ItemPtr<PlayerResource> TransactionHandler::Execute(const Transaction& transaction,
                                                             UnsuccessfulBehaviour behaviour) {
    return _playerResources.Get(_transactions.Execute(transaction, behaviour).PlayerResourceId);
}

Commons::ItemList<PlayerResource> TransactionHandler::ExecuteRange(const std::vector<Transaction>& transactions) {
    return GetPlayerResources(_transactions.ExecuteRange(transactions));
}

Commons::ItemList<PlayerResource> TransactionHandler::ExecuteRange(const std::vector<Transaction>& transactions,
                                                                   UnsuccessfulBehaviour behaviour) {
    return GetPlayerResources(_transactions.ExecuteRange(transactions, behaviour));
}

Commons::ItemPtr<PlayerResource> TransactionHandler::Rollback(const Transaction& transaction,
                                                              const std::string& message) {
    return _playerResources.Get(_transactions.Rollback(transaction, message).PlayerResourceId);
}

Commons::ItemList<PlayerResource> TransactionHandler::RollbackRange(const std::vector<Transaction>& transactions,
                                                                    const std::string& message) {
    return GetPlayerResources(_transactions.RollbackRange(transactions, message));
}

Commons::ItemList<PlayerResource> TransactionHandler::GetPlayerResources(
    const std::vector<Transaction>& executed) const {
    std::vector<Commons::Guid> ids;
    ids.reserve(executed.size());
    // Several transactions on one balance yield that balance once.
    for (const auto& transaction : executed) {
        // The linear search keeps first-seen order: transactions on balances A, B, A give the ids
        // A, B.
        if (std::find(ids.begin(), ids.end(), transaction.PlayerResourceId) == ids.end()) {
            ids.push_back(transaction.PlayerResourceId);
        }
    }
    return _playerResources.GetRange(ids);
}

// Copies every balance, so later changes to the records do not reach the list; entries must be
// non-null, as each is dereferenced.
std::vector<PlayerResource> ToRecords(const Commons::ItemList<PlayerResource>& balances) {
    std::vector<PlayerResource> records;
    records.reserve(balances.size());
    for (const auto& balance : balances) {
        records.push_back(*balance);
    }
    return records;
}

}  // namespace Zentor::Tidereach
