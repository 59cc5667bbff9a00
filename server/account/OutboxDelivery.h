#pragma once

#include <filesystem>
#include <mutex>

#include "server/account/CodeDelivery.h"
#include "server/util/Clock.h"

namespace server {

/// Appends one line per code to a file only its owner may read, for an operator to pass on:
///     2026-01-02T03:04:05Z email player@example.org 123456
/// The line is flushed to disk before Deliver returns.
class OutboxDelivery final : public CodeDelivery {
public:
    OutboxDelivery(std::filesystem::path file, const Clock& clock);
    void Deliver(const std::string& account, AccountKind kind, const std::string& code) override;

private:
    std::filesystem::path m_file;
    const Clock& m_clock;
    std::mutex m_mutex;
};

}  // namespace server
