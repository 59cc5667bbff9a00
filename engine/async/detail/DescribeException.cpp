/*
 * Rethrows the stored exception so the catch clauses can tell its type; `error` must not be null.
 */
#include "engine/async/detail/DescribeException.h"

namespace engine::detail {

std::string DescribeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

}  // namespace engine::detail
