#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// Equal texts, compared in time that does not depend on where they differ.
bool SameSecret(std::string_view given, std::string_view expected);

/// Reads `name="value", name="value"` (the authorization texts of signed requests); nothing
/// when the text has another form or a name twice. A leading word before the first pair (as
/// in `hmac id="..."`) is returned apart in `scheme`.
struct QuotedPairs {
    std::string scheme;
    std::map<std::string, std::string, std::less<>> values;

    static std::optional<QuotedPairs> Parse(std::string_view text);
    std::string Value(std::string_view name) const;
};

/// Percent-decodes a query value ("%2C" -> ","; '+' stays '+', as signed dates and Base64 need);
/// nothing for a broken escape.
std::optional<std::string> PercentDecode(std::string_view text);

/// The query's value for `name`, decoded; nothing when absent or broken.
std::optional<std::string> QueryValue(std::string_view query, std::string_view name);

}  // namespace server
