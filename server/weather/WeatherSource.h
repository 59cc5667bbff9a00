#pragma once

#include <stdexcept>
#include <string>

namespace server {

/// No report for the city: `code` is the answer's code (never "0"), what() its description.
class WeatherLookupError : public std::runtime_error {
public:
    WeatherLookupError(std::string code, const std::string& description)
        : std::runtime_error(description), m_code(std::move(code)) {}
    const std::string& Code() const { return m_code; }

private:
    std::string m_code;
};

/// Where the gateway's reports come from. Called on HTTP threads, several at once.
class WeatherSource {
public:
    virtual ~WeatherSource() = default;
    /// The whole answer (JSON text, "code" "0") for the city with this area code; raises
    /// WeatherLookupError.
    virtual std::string Report(const std::string& areaCode) = 0;
};

}  // namespace server
