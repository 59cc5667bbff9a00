#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace plotcheck {

enum class Severity { Warning, Error };

/// One finding about the story content. `line` is 1-based; 0 when the finding concerns a whole
/// file (a missing resource, for instance).
struct Diagnostic {
    std::string file;
    int line = 0;
    Severity severity = Severity::Error;
    std::string message;

    bool operator==(const Diagnostic&) const = default;
};

/// "file:line: error: message" (without ":line" when the line is 0).
std::string FormatDiagnostic(const Diagnostic& diagnostic);

/// Collects findings in the order they are made; the same finding made twice (a node reached on
/// several play paths, say) is kept once.
class DiagnosticList {
public:
    void Add(Diagnostic diagnostic);
    void Error(std::string_view file, int line, std::string message);
    void Warning(std::string_view file, int line, std::string message);

    const std::vector<Diagnostic>& All() const { return m_diagnostics; }
    int Count(Severity severity) const;

private:
    std::vector<Diagnostic> m_diagnostics;
    std::unordered_set<std::string> m_seen;  ///< formatted findings
};

}  // namespace plotcheck
