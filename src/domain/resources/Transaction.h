// One deposit to or withdrawal from one balance, tagged with the operation that caused it.
#pragma once

#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/identity/Guid.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>

namespace Zentor::Tidereach {

enum class TransactionType : std::int32_t { Withdrawal = 0, Deposit = 1, Rollback = 2 };
BOOST_DESCRIBE_ENUM(TransactionType, Withdrawal, Deposit, Rollback)

enum class TransactionStatus : std::int32_t { Processing = 0, Succeeded = 1, NonSufficientResources = 2 };
BOOST_DESCRIBE_ENUM(TransactionStatus, Processing, Succeeded, NonSufficientResources)

enum class UnsuccessfulBehaviour : std::int32_t { SetStatus = 0, ThrowException = 1 };
BOOST_DESCRIBE_ENUM(UnsuccessfulBehaviour, SetStatus, ThrowException)

struct Transaction : Commons::RepositoryItemBase<Commons::Guid> {
    Commons::Guid PlayerId;
    std::string ResourceId;
    /// The balance the store applied the transaction to; set by the store.
    Commons::Guid PlayerResourceId;
    /// What the transaction is about: a loot-table, merchant or hero id, or "InitialTransaction".
    std::optional<std::string> TransactionItemId;
    /// The kind of operation; each rule has one fixed value.
    Commons::Guid TransactionTypeId;
    TransactionStatus Status = TransactionStatus::Processing;
    TransactionType Type = TransactionType::Withdrawal;
    /// Positive in both directions.
    std::int64_t Amount = 0;
    std::optional<std::string> Message;

    bool IsDeposit() const { return Type == TransactionType::Deposit; }
    bool IsWithdrawal() const { return Type == TransactionType::Withdrawal; }
    /// The kinds that add to a balance.
    bool IsDepositOrRollback() const { return Type == TransactionType::Deposit || Type == TransactionType::Rollback; }
};
BOOST_DESCRIBE_STRUCT(Transaction, (Commons::RepositoryItemBase<Commons::Guid>),
                      (PlayerId, ResourceId, PlayerResourceId, TransactionItemId, TransactionTypeId, Status, Type,
                       Amount, Message))

/// A withdrawal or a requirement that the player's balance cannot cover.
class NonSufficientResourcesException : public Commons::ForbiddenException {
public:
    NonSufficientResourcesException() : Commons::ForbiddenException("Not enough resources.") {}
    using Commons::ForbiddenException::ForbiddenException;
};

/// Available to a transaction store for failures of its own.
class TransactionException : public Commons::Exception {
public:
    using Exception::Exception;
};

}  // namespace Zentor::Tidereach
