// The deferred-write transaction of the file repositories.
#pragma once

#include "foundation/data/repositories/Repository.h"

#include <memory>
#include <mutex>

namespace Zentor::Commons {

/// What a transaction asks of the repository that opened it. Both calls name the transaction, so that one which
/// has already ended can never commit or roll back the work of a newer one.
class ITransactionTarget {
public:
    virtual ~ITransactionTarget() = default;

    virtual void CommitTransaction(const Guid& transactionId, bool alreadyCommitted) = 0;
    virtual void RollbackTransaction(const Guid& transactionId) = 0;
};

/// Lets a transaction outlive its repository safely: the repository detaches itself when it is destroyed.
class TransactionLink {
public:
    explicit TransactionLink(ITransactionTarget& target) : _target(&target) {}

    void Detach();
    /// Runs action on the repository; false when the repository is gone.
    template <typename Action>
    bool WithTarget(Action&& action) {
        std::scoped_lock lock(_mutex);
        if (_target == nullptr) {
            return false;
        }
        action(*_target);
        return true;
    }

private:
    std::mutex _mutex;
    ITransactionTarget* _target;
};

class JsonRepositoryTransaction final : public IRepositoryTransaction {
public:
    JsonRepositoryTransaction(std::shared_ptr<TransactionLink> link, Guid transactionId);
    ~JsonRepositoryTransaction() override;

    JsonRepositoryTransaction(const JsonRepositoryTransaction&) = delete;
    JsonRepositoryTransaction& operator=(const JsonRepositoryTransaction&) = delete;

    void Commit() override;
    void Rollback() override;
    void Dispose() override;
    Guid TransactionId() const override { return _transactionId; }
    bool IsCommitted() const { return _isCommitted; }

private:
    std::shared_ptr<TransactionLink> _link;
    Guid _transactionId;
    bool _isCommitted = false;
    bool _disposed = false;
};

}  // namespace Zentor::Commons
