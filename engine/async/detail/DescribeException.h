#pragma once

#include <exception>
#include <string>

namespace engine::detail {

/// The message of an exception, for the debug log.
std::string DescribeException(const std::exception_ptr& error);

}  // namespace engine::detail
