#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace load {

/// A simulated player's account, its sign-in token and the Money of its last acknowledged upload.
struct LoadAccount {
    std::string account;
    std::string token;
    std::atomic<std::int64_t> acknowledged{0};
};

/// "account token acknowledged" lines.
std::vector<LoadAccount> ReadAccounts(const std::filesystem::path& file);
/// Replaces the file whole (a reader after a kill finds the old one or the new one).
void WriteAccounts(const std::filesystem::path& file, const std::vector<LoadAccount>& accounts);

}  // namespace load
