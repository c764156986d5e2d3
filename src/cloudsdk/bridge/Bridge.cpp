#include "cloudsdk/bridge/Bridge.h"

#include <algorithm>
#include <utility>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unordered_map>

namespace Nimbus {
namespace BridgeFile {

using namespace Zentor::Commons;

std::mutex sinkLock;
std::function<void(const std::string&)> warningSink;

struct Entry {
    std::shared_ptr<void> Object;
    const std::type_info* Type;
};
std::mutex tableLock;
/// Never destroyed: objects still pinned when the program exits may free other handles as they go, which would
/// erase from the table while its own destructor walks it.
std::unordered_map<NimbusId, Entry>& Table() {
    static auto* table = new std::unordered_map<NimbusId, Entry>();
    return *table;
}
NimbusId lastId = 0;

std::mutex pendingLock;
int pendingThreads = 0;
thread_local std::exception_ptr pendingError;

thread_local std::vector<std::exception_ptr> callbackErrors;
thread_local std::string returnedText;

std::string MessageOf(const std::exception_ptr& error) {
    return DescribeError(error);
}

template <class Kind>
void ReportPlain(const char* message) {
    try {
        auto inner = PendingException::Retrieve();
        PendingException::Set(std::make_exception_ptr(Kind(message != nullptr ? message : "", inner)));
    } catch (...) {
        // A reporter runs inside the library: nothing may unwind through it.
    }
}

void ReportArgument(const char* message, const char* paramName) {
    try {
        auto inner = PendingException::Retrieve();
        PendingException::Set(std::make_exception_ptr(
            ArgumentException(message != nullptr ? message : "", paramName != nullptr ? paramName : "", inner)));
    } catch (...) {
    }
}

// These two kinds carry an earlier error as text, as the platform's constructors for them take no inner error.
template <class Kind>
void ReportArgumentWithText(const char* message, const char* paramName) {
    try {
        std::string text = message != nullptr ? message : "";
        if (auto inner = PendingException::Retrieve()) {
            text += " Inner Exception: " + MessageOf(inner);
        }
        PendingException::Set(std::make_exception_ptr(Kind(paramName != nullptr ? paramName : "", text)));
    } catch (...) {
    }
}

char* CreateString(const char* text) {
    return strdup(text != nullptr ? text : "");
}

}  // namespace BridgeFile

void BridgeLog::SetWarningSink(std::function<void(const std::string&)> sink) {
    std::scoped_lock lock(BridgeFile::sinkLock);
    BridgeFile::warningSink = std::move(sink);
}

void BridgeLog::Warning(const std::string& text) {
    std::function<void(const std::string&)> sink;
    {
        std::scoped_lock lock(BridgeFile::sinkLock);
        sink = BridgeFile::warningSink;
    }
    if (sink) {
        sink(text);
    } else {
        std::cerr << text << '\n';
    }
}

NimbusId HandleTable::Pin(std::shared_ptr<void> object, const std::type_info& type) {
    std::scoped_lock lock(BridgeFile::tableLock);
    NimbusId id = ++BridgeFile::lastId;
    BridgeFile::Table().emplace(id, BridgeFile::Entry{std::move(object), &type});
    return id;
}

std::shared_ptr<void> HandleTable::Find(NimbusId id, const std::type_info& type) {
    std::scoped_lock lock(BridgeFile::tableLock);
    auto found = BridgeFile::Table().find(id);
    if (found == BridgeFile::Table().end() || *found->second.Type != type) {
        return nullptr;
    }
    return found->second.Object;
}

void HandleTable::Free(NimbusId id) {
    std::shared_ptr<void> released;  // destroyed after the lock: it may hold the last reference to a proxy
    std::scoped_lock lock(BridgeFile::tableLock);
    auto found = BridgeFile::Table().find(id);
    if (found != BridgeFile::Table().end()) {
        released = std::move(found->second.Object);
        BridgeFile::Table().erase(found);
    }
}

std::size_t HandleTable::Count() {
    std::scoped_lock lock(BridgeFile::tableLock);
    return BridgeFile::Table().size();
}

bool PendingException::Pending() {
    {
        std::scoped_lock lock(BridgeFile::pendingLock);
        if (BridgeFile::pendingThreads == 0) {
            return false;
        }
    }
    return BridgeFile::pendingError != nullptr;
}

void PendingException::Set(std::exception_ptr error) {
    if (BridgeFile::pendingError != nullptr) {
        throw Zentor::Commons::ApplicationException(
            "FATAL: An earlier pending exception from unmanaged code was missed and thus not thrown (" +
                BridgeFile::MessageOf(BridgeFile::pendingError) + ")",
            error);
    }
    BridgeFile::pendingError = std::move(error);
    std::scoped_lock lock(BridgeFile::pendingLock);
    ++BridgeFile::pendingThreads;
}

std::exception_ptr PendingException::Retrieve() {
    if (!Pending()) {
        return nullptr;
    }
    auto error = std::exchange(BridgeFile::pendingError, nullptr);
    std::scoped_lock lock(BridgeFile::pendingLock);
    --BridgeFile::pendingThreads;
    return error;
}

void Bridge::RegisterWith(void* library) {
    using namespace Zentor::Commons;
    using namespace BridgeFile;
    auto registerPlain = reinterpret_cast<Native::RegisterExceptionCallbacks_NIMBUSSDK_function>(
        dlsym(library, "RegisterExceptionCallbacks_NIMBUSSDK"));
    auto registerArgument = reinterpret_cast<Native::RegisterExceptionArgumentCallbacks_NIMBUSSDK_function>(
        dlsym(library, "RegisterExceptionArgumentCallbacks_NIMBUSSDK"));
    auto registerText = reinterpret_cast<Native::RegisterStringCallback_NIMBUSSDK_function>(
        dlsym(library, "RegisterStringCallback_NIMBUSSDK"));
    if (registerPlain == nullptr || registerArgument == nullptr || registerText == nullptr) {
        throw NotSupportedException("The cloud library cannot register error reporters: an entry point is missing.");
    }
    registerPlain(ReportPlain<ApplicationException>, ReportPlain<ArithmeticException>,
                  ReportPlain<DivideByZeroException>, ReportPlain<IndexOutOfRangeException>,
                  ReportPlain<InvalidCastException>, ReportPlain<InvalidOperationException>, ReportPlain<IOException>,
                  ReportPlain<NullReferenceException>, ReportPlain<OutOfMemoryException>,
                  ReportPlain<OverflowException>, ReportPlain<SystemException>);
    registerArgument(ReportArgument, ReportArgumentWithText<ArgumentNullException>,
                     ReportArgumentWithText<ArgumentOutOfRangeException>);
    registerText(CreateString);
}

void Bridge::ThrowPending() {
    if (auto error = PendingException::Retrieve()) {
        std::rethrow_exception(error);
    }
}

std::string Bridge::TakeText(char* text) {
    if (text == nullptr) {
        return {};
    }
    std::string result(text);
    std::free(text);
    return result;
}

void Bridge::Guard(const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        BridgeFile::callbackErrors.push_back(std::current_exception());
    }
}

void Bridge::RethrowCallbackErrors() {
    if (BridgeFile::callbackErrors.empty()) {
        return;
    }
    auto errors = std::exchange(BridgeFile::callbackErrors, {});
    // The first error is raised; later ones of the same pump would be lost otherwise, so they are logged.
    for (std::size_t index = 1; index < errors.size(); ++index) {
        BridgeLog::Warning("[Nimbus] A further callback failed in the same update: " +
                           BridgeFile::MessageOf(errors[index]));
    }
    std::rethrow_exception(errors.front());
}

const char* Bridge::ReturnText(std::string text) {
    BridgeFile::returnedText = std::move(text);
    return BridgeFile::returnedText.c_str();
}

void Bridge::WarnStale(const char* className) {
    BridgeLog::Warning("[" + std::string(className) + "] Ignoring callback from previously disposed object instance");
}

void Bridge::ThrowDisposed(const char* className) {
    throw Zentor::Commons::ObjectDisposedException("Cannot access a disposed object.\nObject name: '" +
                                                   std::string(className) + "'.");
}

NativeStringList::NativeStringList(const std::vector<std::string>& values) : _handle(Native::Nimbus_new_StringList()) {
    for (const auto& value : values) {
        Native::Nimbus_StringList_Add(_handle, value.c_str());
    }
}

NativeStringList::~NativeStringList() {
    Native::Nimbus_delete_StringList(_handle);
}

NativeStringDict::NativeStringDict(const std::map<std::string, std::string>& values)
    : _handle(Native::Nimbus_new_StringDict()) {
    for (const auto& [key, value] : values) {
        Native::Nimbus_StringDict_Set(_handle, key.c_str(), value.c_str());
    }
}

NativeStringDict::~NativeStringDict() {
    Native::Nimbus_delete_StringDict(_handle);
}

std::vector<std::string> BridgeTypeExtensions::ToList(NimbusHandle stringList) {
    std::vector<std::string> result;
    if (stringList == nullptr) {
        return result;
    }
    auto size = Native::Nimbus_StringList_Size(stringList);
    for (std::int32_t index = 0; index < size; ++index) {
        result.push_back(Bridge::TakeText(Native::Nimbus_StringList_Get(stringList, index)));
    }
    return result;
}

std::map<std::string, std::string> BridgeTypeExtensions::ToDictionary(NimbusHandle stringDict) {
    std::map<std::string, std::string> result;
    if (stringDict == nullptr) {
        return result;
    }
    auto size = Native::Nimbus_StringDict_Size(stringDict);
    for (std::int32_t index = 0; index < size; ++index) {
        result.emplace(Bridge::TakeText(Native::Nimbus_StringDict_KeyAt(stringDict, index)),
                       Bridge::TakeText(Native::Nimbus_StringDict_ValueAt(stringDict, index)));
    }
    return result;
}

}  // namespace Nimbus
