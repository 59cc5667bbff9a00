#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <vector>

namespace Common::Network {

/// One query parameter or form field. An empty value (std::nullopt) is left out of the request.
struct QueryParameter {
    std::string name;
    std::optional<std::string> value;
};

using QueryParameters = std::vector<QueryParameter>;

/// A parameter record: a plain struct whose Fields() lists its members as (name, text form) in
/// declaration order, for example
///     struct InfoQuery {
///         std::optional<std::string> content;
///         QueryParameters Fields() const { return {{"content", content}}; }
///     };
template <class T>
concept ParameterRecord = requires(const T& record) {
    { record.Fields() } -> std::convertible_to<QueryParameters>;
};

}  // namespace Common::Network
