/*
 * Formats findings and gathers them without repeats. Error and Warning both go through Add, where
 * the formatted text serves as the identity of a finding, so a change to FormatDiagnostic also
 * changes what counts as a repeat.
 */
#include "tools/plotcheck/Diagnostic.h"

#include <algorithm>

namespace plotcheck {

std::string FormatDiagnostic(const Diagnostic& diagnostic) {
    std::string text = diagnostic.file;
    if (diagnostic.line > 0) text += ":" + std::to_string(diagnostic.line);
    text += diagnostic.severity == Severity::Error ? ": error: " : ": warning: ";
    text += diagnostic.message;
    return text;
}

void DiagnosticList::Add(Diagnostic diagnostic) {
    // The text is formatted before the move below empties the diagnostic. A repeat is dropped, so
    // the first one keeps its place.
    if (!m_seen.insert(FormatDiagnostic(diagnostic)).second) return;
    m_diagnostics.push_back(std::move(diagnostic));
}

void DiagnosticList::Error(std::string_view file, int line, std::string message) {
    Add({std::string(file), line, Severity::Error, std::move(message)});
}

void DiagnosticList::Warning(std::string_view file, int line, std::string message) {
    Add({std::string(file), line, Severity::Warning, std::move(message)});
}

int DiagnosticList::Count(Severity severity) const {
    return static_cast<int>(
        std::count_if(m_diagnostics.begin(), m_diagnostics.end(),
                      [severity](const Diagnostic& d) { return d.severity == severity; }));
}

}  // namespace plotcheck
