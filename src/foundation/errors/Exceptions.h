// The one small family of errors that the whole game raises and catches.
//
// Every error derives from Exception, which carries a message and, optionally, the error that caused it. The kinds
// below are the ones callers tell apart; anything else is an Exception or an ApplicationException.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Zentor::Commons {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), _inner(std::move(inner)) {}

    const std::string Message() const { return what(); }
    /// The error that caused this one, or null.
    const std::exception_ptr& Inner() const noexcept { return _inner; }

private:
    std::exception_ptr _inner;
};

/// Raised for an argument that a function refuses; `ParamName` names it when known.
class ArgumentException : public Exception {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {},
                               std::exception_ptr inner = nullptr)
        : Exception(message, std::move(inner)), ParamName(std::move(paramName)) {}

    std::string ParamName;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
    ArgumentNullException(std::string paramName, const std::string& message)
        : ArgumentException(message, std::move(paramName)) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(std::string paramName)
        : ArgumentException("Specified argument was out of the range of valid values. (Parameter '" + paramName + "')",
                            paramName) {}
    ArgumentOutOfRangeException(std::string paramName, const std::string& message)
        : ArgumentException(message, std::move(paramName)) {}
};

#define ZENTOR_DECLARE_EXCEPTION(Name, Base) \
    class Name : public Base {               \
    public:                                  \
        using Base::Base;                    \
    }

/// A call made in the wrong state or order ("Combat can only be initialized once.").
ZENTOR_DECLARE_EXCEPTION(InvalidOperationException, Exception);
/// A call on an object that has been released.
class ObjectDisposedException : public InvalidOperationException {
public:
    ObjectDisposedException() : InvalidOperationException("Cannot access a disposed object.") {}
    using InvalidOperationException::InvalidOperationException;
};
/// A sequence that had to hold an element held none.
ZENTOR_DECLARE_EXCEPTION(NoElementsException, InvalidOperationException);
/// Something looked up by key or id that is not there.
ZENTOR_DECLARE_EXCEPTION(KeyNotFoundException, Exception);
ZENTOR_DECLARE_EXCEPTION(ItemNotFoundException, KeyNotFoundException);
/// A rule refused an operation; the message gives the reason.
ZENTOR_DECLARE_EXCEPTION(ForbiddenException, Exception);
/// The caller is not signed in, or not allowed to see what it asked for.
ZENTOR_DECLARE_EXCEPTION(UnauthorizedAccessException, Exception);
/// Malformed data or a failure that callers don't tell apart, with a fixed English message.
ZENTOR_DECLARE_EXCEPTION(ApplicationException, Exception);
/// Text or data that doesn't have the expected form; the message names the place.
ZENTOR_DECLARE_EXCEPTION(FormatException, Exception);
ZENTOR_DECLARE_EXCEPTION(OverflowException, Exception);
ZENTOR_DECLARE_EXCEPTION(DivideByZeroException, Exception);
ZENTOR_DECLARE_EXCEPTION(InvalidCastException, Exception);
ZENTOR_DECLARE_EXCEPTION(NotSupportedException, Exception);
/// Reading or writing a file or stream failed.
ZENTOR_DECLARE_EXCEPTION(IOException, Exception);
/// A store refused a change or a transaction was used after it ended.
ZENTOR_DECLARE_EXCEPTION(DataAccessException, Exception);
ZENTOR_DECLARE_EXCEPTION(TimeoutException, Exception);
/// Kinds that the native cloud library reports and the binding raises as they came.
ZENTOR_DECLARE_EXCEPTION(ArithmeticException, Exception);
ZENTOR_DECLARE_EXCEPTION(IndexOutOfRangeException, Exception);
ZENTOR_DECLARE_EXCEPTION(NullReferenceException, Exception);
ZENTOR_DECLARE_EXCEPTION(OutOfMemoryException, Exception);
ZENTOR_DECLARE_EXCEPTION(SystemException, Exception);
ZENTOR_DECLARE_EXCEPTION(StackOverflowException, SystemException);
/// Work that was cancelled, or whose owner ended before it could finish.
class OperationCanceledException : public Exception {
public:
    OperationCanceledException() : Exception("The operation was canceled.") {}
    using Exception::Exception;
};

/// The message of any error, also of one that is not ours.
std::string DescribeError(const std::exception_ptr& error);

}  // namespace Zentor::Commons
