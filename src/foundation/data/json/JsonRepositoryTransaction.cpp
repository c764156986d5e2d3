/*
 * Passes commit and rollback, with the transaction's id, through a link shared with the
 * repository; once the link is detached, Commit throws while Rollback quietly does nothing.
 */
#include "foundation/data/json/JsonRepositoryTransaction.h"

namespace Zentor::Commons {

void TransactionLink::Detach() {
    // Waits for an action still running in WithTarget, so Detach returns only once the target is
    // no longer in use.
    std::scoped_lock lock(_mutex);
    _target = nullptr;
}

JsonRepositoryTransaction::JsonRepositoryTransaction(std::shared_ptr<TransactionLink> link, Guid transactionId)
    : _link(std::move(link)), _transactionId(transactionId) {}

JsonRepositoryTransaction::~JsonRepositoryTransaction() {
    Dispose();
}

void JsonRepositoryTransaction::Commit() {
    bool reached = _link->WithTarget(
        [this](ITransactionTarget& target) { target.CommitTransaction(_transactionId, _isCommitted); });
    if (!reached) {
        throw ObjectDisposedException();
    }
    // Skipped when the target throws, so a later Dispose still rolls back.
    _isCommitted = true;
}

void JsonRepositoryTransaction::Rollback() {
    // A repository that is gone holds nothing left to undo.
    if (!_isCommitted) {
        _link->WithTarget([this](ITransactionTarget& target) { target.RollbackTransaction(_transactionId); });
    }
}

void JsonRepositoryTransaction::Dispose() {
    if (_disposed) {
        return;
    }
    // Set first, so a rollback that throws is not tried again by a second Dispose.
    _disposed = true;
    Rollback();
}

}  // namespace Zentor::Commons
