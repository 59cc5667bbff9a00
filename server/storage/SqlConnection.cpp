/*
 * Reads cells of a result row by column number, counted from zero, converting between text and
 * whole numbers so that callers need not know which database answered.
 */
#include "server/storage/SqlConnection.h"

#include <charconv>

namespace server {

const SqlValue& SqlRow::Cell(std::size_t column) const {
    if (column >= m_cells.size())
        throw StorageError("result column " + std::to_string(column) + " does not exist");
    return m_cells[column];
}

bool SqlRow::IsNull(std::size_t column) const { return std::holds_alternative<std::monostate>(Cell(column)); }

std::int64_t SqlRow::Integer(std::size_t column) const {
    const SqlValue& cell = Cell(column);
    if (const auto* number = std::get_if<std::int64_t>(&cell)) return *number;
    if (const auto* text = std::get_if<std::string>(&cell)) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        // The whole text must be a number: "42" gives 42, while "42a", an empty text or a value
        // beyond 64 bits throws, as does NULL.
        if (error == std::errc() && end == text->data() + text->size()) return value;
    }
    throw StorageError("result column " + std::to_string(column) + " is not a whole number");
}

std::string SqlRow::Text(std::size_t column) const {
    const SqlValue& cell = Cell(column);
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&cell)) return std::to_string(*number);
    // NULL reads as empty text here; OptionalText keeps the two apart.
    return "";
}

std::optional<std::string> SqlRow::OptionalText(std::size_t column) const {
    if (IsNull(column)) return std::nullopt;
    return Text(column);
}

}  // namespace server
