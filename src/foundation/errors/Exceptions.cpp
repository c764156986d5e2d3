/*
 * Gets at an error's text by rethrowing it and catching it again, since an exception_ptr cannot be
 * read directly.
 */
#include "foundation/errors/Exceptions.h"

namespace Zentor::Commons {

std::string DescribeError(const std::exception_ptr& error) {
    if (!error) {
        return "no error";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        // Reached for a thrown value outside std::exception, such as an int.
        return "unknown error";
    }
}

}  // namespace Zentor::Commons
