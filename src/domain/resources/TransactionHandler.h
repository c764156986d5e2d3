// Runs transactions through the store and answers with the balances they changed.
#pragma once

#include "domain/resources/ResourceRepositories.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

class TransactionHandler {
public:
    TransactionHandler(ITransactionRepository& transactions, IPlayerResourceRepository& playerResources)
        : _transactions(transactions), _playerResources(playerResources) {}

    /// The changed balance, or null when the store left none behind.
    Commons::ItemPtr<PlayerResource> Execute(const Transaction& transaction);
    Commons::ItemPtr<PlayerResource> Execute(const Transaction& transaction, UnsuccessfulBehaviour behaviour);
    /// Each changed balance once, as the balance store's range read returns them.
    Commons::ItemList<PlayerResource> ExecuteRange(const std::vector<Transaction>& transactions);
    Commons::ItemList<PlayerResource> ExecuteRange(const std::vector<Transaction>& transactions,
                                                   UnsuccessfulBehaviour behaviour);
    Commons::ItemPtr<PlayerResource> Rollback(const Transaction& transaction, const std::string& message);
    Commons::ItemList<PlayerResource> RollbackRange(const std::vector<Transaction>& transactions,
                                                    const std::string& message);
    /// The store's own transaction, to commit next to that of another repository.
    std::unique_ptr<Commons::IRepositoryTransaction> BeginTransaction() { return _transactions.BeginTransaction(); }

private:
    Commons::ItemList<PlayerResource> GetPlayerResources(const std::vector<Transaction>& executed) const;

    ITransactionRepository& _transactions;
    IPlayerResourceRepository& _playerResources;
};

/// The balances as plain records, for the result records that travel to the client.
std::vector<PlayerResource> ToRecords(const Commons::ItemList<PlayerResource>& balances);

}  // namespace Zentor::Tidereach
