#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

/// A body that is not a well-formed URL-encoded form.
class FormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The fields of an application/x-www-form-urlencoded body, by name.
class Form {
public:
    /// Decodes "a=1&b=x%20y" ('+' is a space). Raises FormError for a bad percent escape, a
    /// field without '=', a name given twice, text that is not UTF-8 or a NUL character, more
    /// than `maxFields` fields, or a value longer than `maxValueBytes` once decoded.
    static Form Parse(std::string_view body, std::size_t maxFields = 16, std::size_t maxValueBytes = 1 << 20);

    /// The field's value; nothing when the form has no such field.
    std::optional<std::string> Get(std::string_view name) const;
    /// The field's value, or "" when absent.
    std::string Value(std::string_view name) const { return Get(name).value_or(""); }
    bool Has(std::string_view name) const { return m_fields.find(name) != m_fields.end(); }
    std::size_t Size() const { return m_fields.size(); }

    void Set(std::string name, std::string value) {
        m_fields.insert_or_assign(std::move(name), std::move(value));
    }

private:
    std::map<std::string, std::string, std::less<>> m_fields;
};

/// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view text);

}  // namespace server
