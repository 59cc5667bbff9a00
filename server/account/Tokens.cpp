/*
 * Stores and finds tokens by their hash: Issue returns the text to its caller, and Check and
 * Revoke hash what they are given to reach the same entry.
 */
#include "server/account/Tokens.h"

#include <algorithm>

#include "server/account/Secrets.h"

namespace server {

bool Tokens::LooksLikeToken(const std::string& token) {
    // Upper-case hex is refused, as it would hash differently from the lower-case text that was
    // issued.
    return token.size() == 32 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string Tokens::Issue(AccountId account) {
    const std::string token = NewToken();
    // One clock reading serves both times, so the expiry lies exactly one lifetime after the
    // issue.
    const auto now = m_clock.Now();
    m_storage.AddToken(HashSecret(token), account, ToMillis(now), ToMillis(now + m_lifetime));
    return token;
}

std::optional<AccountId> Tokens::Check(const std::string& token) {
    if (!LooksLikeToken(token)) return std::nullopt;
    return m_storage.FindLiveToken(HashSecret(token), ToMillis(m_clock.Now()));
}

bool Tokens::Revoke(const std::string& token) {
    if (!LooksLikeToken(token)) return false;
    return m_storage.RevokeToken(HashSecret(token), ToMillis(m_clock.Now()));
}

void Tokens::RevokeAll(AccountId account) { m_storage.RevokeAllTokens(account, ToMillis(m_clock.Now())); }

}  // namespace server
