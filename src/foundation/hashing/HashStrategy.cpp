/*
 * Computes digests with OpenSSL, keeping the fetched algorithm and its context per thread and per
 * strategy. Constructing a strategy checks its name and takes a fresh id. Each hash looks that id
 * up in the calling thread's map, creates the entry on first use, then runs init, update and final
 * on its context.
 */
#include "foundation/hashing/HashStrategy.h"

#include "foundation/errors/Exceptions.h"

#include <openssl/evp.h>

#include <atomic>
#include <memory>
#include <unordered_map>

namespace Zentor::Commons {
namespace HashStrategyDetail {

struct DigestDeleter {
    void operator()(EVP_MD* digest) const { EVP_MD_free(digest); }
};

struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// One thread's digest of one strategy: the algorithm is fetched once and its context reused for every hash.
struct ThreadDigest {
    std::unique_ptr<EVP_MD, DigestDeleter> Digest;
    std::unique_ptr<EVP_MD_CTX, ContextDeleter> Context;
};

std::unique_ptr<EVP_MD, DigestDeleter> FetchDigest(const std::string& name) {
    std::unique_ptr<EVP_MD, DigestDeleter> digest(EVP_MD_fetch(nullptr, name.c_str(), nullptr));
    if (!digest) {
        throw NotSupportedException("The hash algorithm '" + name + "' is not available.");
    }
    return digest;
}

// The map belongs to the calling thread, so lookup and insertion need no lock. The returned
// reference survives later insertions, because an unordered_map does not move its elements when it
// grows.
ThreadDigest& DigestFor(std::uint64_t strategyId, const std::string& name) {
    thread_local std::unordered_map<std::uint64_t, ThreadDigest> digests;
    auto found = digests.find(strategyId);
    if (found != digests.end()) {
        return found->second;
    }
    // Built completely before it is stored, so a failed fetch or allocation leaves no half-made
    // entry behind and the next call tries again.
    ThreadDigest created{FetchDigest(name), std::unique_ptr<EVP_MD_CTX, ContextDeleter>(EVP_MD_CTX_new())};
    if (!created.Context) {
        throw InvalidOperationException("Cannot create a digest context.");
    }
    return digests.emplace(strategyId, std::move(created)).first->second;
}

// fetch_add returns the value before the increment: the first strategy gets 1, the second 2, and
// no id is handed out twice.
std::atomic<std::uint64_t> NextStrategyId{1};

}  // namespace HashStrategyDetail

HashStrategy::HashStrategy(std::string digestName)
    : _digestName(std::move(digestName)), _id(HashStrategyDetail::NextStrategyId.fetch_add(1)) {
    // Fails here rather than at the first hash when the name is unknown.
    HashStrategyDetail::FetchDigest(_digestName);
}

HashStrategy::~HashStrategy() = default;

HashStrategy& HashStrategy::Md5() {
    static HashStrategy md5("MD5");
    return md5;
}

std::vector<std::uint8_t> HashStrategy::Hash(std::span<const std::uint8_t> bytes) const {
    auto& thread = HashStrategyDetail::DigestFor(_id, _digestName);
    std::vector<std::uint8_t> digest(static_cast<std::size_t>(EVP_MD_get_size(thread.Digest.get())));
    unsigned int length = 0;
    // Init comes first because the context still holds the state of the previous hash. The chain
    // stops at the first step that fails.
    if (EVP_DigestInit_ex(thread.Context.get(), thread.Digest.get(), nullptr) != 1 ||
        EVP_DigestUpdate(thread.Context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(thread.Context.get(), digest.data(), &length) != 1) {
        throw InvalidOperationException("Computing the " + _digestName + " digest failed.");
    }
    digest.resize(length);
    return digest;
}

// Hashes exactly size() bytes, embedded zeros included and no terminator added.
std::vector<std::uint8_t> HashStrategy::Hash(std::string_view text) const {
    return Hash(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace Zentor::Commons
