/*
 * Keeps the simulated players in a text file between runs, one line each. Reading stops at the
 * first line that doesn't parse, and both directions throw when the file can't be opened or
 * written.
 */
#include "bench/server/LoadAccounts.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace load {

std::vector<LoadAccount> ReadAccounts(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // Collected as tuples first: LoadAccount holds an atomic and can't be moved, so its vector
    // must get its final size at once.
    std::vector<std::tuple<std::string, std::string, std::int64_t>> lines;
    std::string account, token;
    std::int64_t acknowledged = 0;
    while (in >> account >> token >> acknowledged) lines.emplace_back(account, token, acknowledged);
    std::vector<LoadAccount> accounts(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        accounts[i].account = std::get<0>(lines[i]);
        accounts[i].token = std::get<1>(lines[i]);
        accounts[i].acknowledged = std::get<2>(lines[i]);
    }
    return accounts;
}

void WriteAccounts(const std::filesystem::path& file, const std::vector<LoadAccount>& accounts) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        // Accounts without a token are left out, since an empty field would shift the reader's
        // columns.
        for (const LoadAccount& account : accounts)
            if (!account.token.empty())
                out << account.account << ' ' << account.token << ' ' << account.acknowledged << '\n';
        // Flushed before the check, so a full disk shows here and the old file stays.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, file);
}

}  // namespace load
