/*
 * Answers the account requests: sign-in, registration, verification codes, password reset and
 * sign-out. Each handler checks that its form fields are present, and those that take an address
 * consult the attempt counters before the costly or sensitive work. Storage holds accounts and
 * codes, the latter as hashes, while Tokens issues and revokes sign-ins. SendVerification and
 * ResetPassword form a pair: the first stores the hash of a code for the account, the second
 * recomputes it from the form and uses the code up. Refusals are ordinary replies with a "failure"
 * status, not exceptions.
 */
#include "server/account/AccountService.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include "server/account/Secrets.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;

// Scopes of the attempt counters.
constexpr const char* kSignInAccount = "sign-in/account";
constexpr const char* kSignInAddress = "sign-in/address";
constexpr const char* kCodeSendAccount = "code-send/account";
constexpr const char* kCodeSendAddress = "code-send/address";
constexpr const char* kCodeCheckAddress = "code-check/address";
constexpr const char* kRegisterAddress = "register/address";

// The HTTP status is 200 for failures too; clients tell them apart by "status" in the body.
// MissingFields is the exception, with 400.
ServiceReply Reply(const Json& body) { return {200, body.dump()}; }

ServiceReply Failure(const std::string& message) {
    return Reply(Json{{"status", "failure"}, {"message", message}});
}

// Sign-in failures also carry an empty "token", so the field is present in both outcomes of a
// completed form.
ServiceReply SignInFailure(const std::string& message) {
    return Reply(Json{{"status", "failure"}, {"token", ""}, {"message", message}});
}

ServiceReply MissingFields() {
    return {400,
            Json{{"status", "failure"}, {"message", "the form lacks a field this request needs"}}.dump()};
}

// Covers a to f only, which is enough for the hex digests it is given. The digest is hashed as
// text, so "ab" and "AB" would otherwise count as different passwords.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The code's hash is bound to its account: the same six digits for another account hash apart.
std::string CodeHash(const std::string& account, const std::string& code) {
    return HashSecret(code + "\n" + account);
}

// sodium_memcmp takes the same time wherever the first difference lies, so timing does not tell
// how much of a hash matched. It reads a.size() bytes from both strings, hence the length check
// first.
bool SameHash(const std::string& a, const std::string& b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

constexpr const char* kTooMany = "too many attempts; try again later";

}  // namespace

AccountService::AccountService(const ServerConfig& config, Storage& storage, Tokens& tokens,
                               CodeDelivery& delivery, const Clock& clock, Log& log)
    : m_config(config),
      m_storage(storage),
      m_tokens(tokens),
      m_delivery(delivery),
      m_clock(clock),
      m_log(log),
      m_hasher(config.passwordCost, config.passwordHashesAtOnce),
      m_limiter(storage, clock, config.limits.window) {}

// Counts a failure twice: against the account, which slows guessing from many addresses, and
// against the address, which slows one address trying many accounts.
void AccountService::CountSignInFailure(const std::string& account, const std::string& address) {
    m_limiter.Count(kSignInAccount, account, m_config.limits.signInFailuresPerAccount);
    m_limiter.Count(kSignInAddress, address, m_config.limits.signInFailuresPerAddress);
}

// The order matters: limits first, then the form of the input, then the password check. A wrong
// password, an unknown account and malformed input all get the same message, so the reply does not
// tell which accounts exist.
ServiceReply AccountService::Login(const Form& form, const std::string& address) {
    const auto account = form.Get("account");
    const auto password = form.Get("password");
    if (!account || !password) return MissingFields();
    const AttemptLimits& limits = m_config.limits;
    // Checked before the account is looked up or a password verified, so a blocked caller costs no
    // password hashing. Even the right password is refused while a limit holds.
    if (!m_limiter.Allows(kSignInAddress, address, limits.signInFailuresPerAddress) ||
        !m_limiter.Allows(kSignInAccount, *account, limits.signInFailuresPerAccount)) {
        m_log.Warning("sign-in of " + MaskAccount(*account) + " from " + address +
                      " refused: too many failures");
        return SignInFailure(kTooMany);
    }
    const AccountKind kind = ClassifyAccount(*account);
    if (kind == AccountKind::None || !IsPasswordDigest(*password)) {
        // Input that cannot be an account counts against the address alone, which keeps arbitrary
        // strings out of the per-account counters.
        m_limiter.Count(kSignInAddress, address, limits.signInFailuresPerAddress);
        return SignInFailure("wrong account or password");
    }
    const std::string digest = Upper(*password);
    const std::optional<AccountRow> found = m_storage.FindAccount(*account);
    // The condition below stops at !found, so Verify does not run for an unknown account; the
    // hasher is given the digest here instead.
    if (!found) m_hasher.VerifyNothing(digest);
    if (!found || !m_hasher.Verify(found->passwordHash, digest)) {
        CountSignInFailure(*account, address);
        m_log.Info("sign-in of " + MaskAccount(*account) + " from " + address +
                   ": wrong account or password");
        return SignInFailure("wrong account or password");
    }
    // Success resets the account's failures but not the address's; otherwise signing in to an
    // account of one's own would wipe out the count of guesses at others.
    m_limiter.Clear(kSignInAccount, *account);
    // Sign-in is a moment when the digest is at hand to be hashed anew; the stored hash cannot be
    // converted without it.
    if (m_hasher.NeedsRehash(found->passwordHash))
        m_storage.SetPasswordHash(found->id, m_hasher.Hash(digest), ToMillis(m_clock.Now()));
    const std::string token = m_tokens.Issue(found->id);
    m_log.Info("sign-in of " + MaskAccount(*account) + " from " + address + ": accepted");
    return Reply(Json{{"status", "success"}, {"token", token}, {"UID", found->id}, {"Type", found->kind}});
}

// Creates the account and signs it in at once, so the reply already carries a token.
ServiceReply AccountService::Register(const Form& form, const std::string& address) {
    const auto account = form.Get("account");
    const auto password = form.Get("password");
    if (!account || !password) return MissingFields();
    // Counts every complete form, including those refused further down for a bad account or
    // password, so failed tries use up the address's allowance too.
    if (!m_limiter.Count(kRegisterAddress, address, m_config.limits.registrationsPerAddress)) {
        m_log.Warning("registration from " + address + " refused: too many");
        return Failure(kTooMany);
    }
    const AccountKind kind = ClassifyAccount(*account);
    if (kind == AccountKind::None) return Failure("the account must be an e-mail address or a mobile number");
    if (!IsPasswordDigest(*password)) return Failure("the password must arrive as its SHA-256 in hex");
    const std::string hash = m_hasher.Hash(Upper(*password));
    // CreateAccount itself reports a name that is taken, by returning no id. There is no separate
    // lookup beforehand, so no gap opens between checking and creating.
    const std::optional<AccountId> id =
        m_storage.CreateAccount(*account, std::string(KindName(kind)), hash, ToMillis(m_clock.Now()));
    if (!id) {
        m_log.Info("registration of " + MaskAccount(*account) + " from " + address + ": already registered");
        return Failure("this account is already registered");
    }
    const std::string token = m_tokens.Issue(*id);
    m_log.Info("registration of " + MaskAccount(*account) + " from " + address + ": accepted");
    return Reply(Json{{"status", "success"}, {"UID", *id}, {"token", token}});
}

// The caller names the form field and the kind it expects, so one method serves both e-mail and
// phone requests; an account of the other kind is refused.
ServiceReply AccountService::SendVerification(const Form& form, const std::string& field, AccountKind kind,
                                              const std::string& address) {
    const auto account = form.Get(field);
    if (!account) return MissingFields();
    if (ClassifyAccount(*account) != kind)
        return Failure(kind == AccountKind::Email ? "not an e-mail address" : "not a mobile number");
    const auto now = m_clock.Now();
    if (const std::optional<CodeRow> last = m_storage.FindCode(*account)) {
        // Both times are in milliseconds. The remaining wait is rounded up to whole seconds: with
        // a lock of 60000 and 15500 waited, (44500 + 999) / 1000 gives 45.
        const std::int64_t waited = ToMillis(now) - last->createdAt;
        const std::int64_t lock =
            std::chrono::duration_cast<std::chrono::milliseconds>(m_config.codes.resendAfter).count();
        if (waited < lock)
            return Failure("a new code can be sent " + std::to_string((lock - waited + 999) / 1000) +
                           " s from now");
    }
    // Comes after the resend wait, so asking too early uses up no allowance. If the address is
    // over its limit, the account's counter is left untouched.
    if (!m_limiter.Count(kCodeSendAddress, address, m_config.limits.codeSendsPerAddress) ||
        !m_limiter.Count(kCodeSendAccount, *account, m_config.limits.codeSendsPerAccount)) {
        m_log.Warning("code for " + MaskAccount(*account) + " from " + address + " refused: too many");
        return Failure(kTooMany);
    }
    const std::string code = NewVerificationCode();
    // Stored before the account is looked up, so the resend wait applies to unknown accounts as
    // well, and before delivery, so the code can be used by the time it arrives. Storage gets the
    // hash; the plain code goes to the delivery alone.
    m_storage.PutCode(*account, CodeHash(*account, code), ToMillis(now),
                      ToMillis(now + m_config.codes.lifetime));
    if (!m_storage.FindAccount(*account)) {
        m_log.Info("code asked for " + MaskAccount(*account) + " from " + address +
                   ": no such account, none sent");
        // The same reply as for a code that was sent, so the answer does not reveal that the
        // account is missing; only the log tells.
        return Reply(Json{{"status", "success"}});
    }
    try {
        m_delivery.Deliver(*account, kind, code);
    } catch (const DeliveryError& error) {
        m_log.Error("code for " + MaskAccount(*account) + " could not be sent: " + error.what());
        return Failure("the code could not be sent; try again later");
    }
    m_log.Info("code for " + MaskAccount(*account) + " from " + address + ": sent");
    return Reply(Json{{"status", "success"}});
}

// Proves the caller by the code alone; the old password is not asked for. An expired, used-up or
// wrong code and an unknown account share one message.
ServiceReply AccountService::ResetPassword(const Form& form, const std::string& address) {
    const auto account = form.Get("account");
    const auto password = form.Get("newPassword");
    const auto code = form.Get("verification");
    if (!account || !password || !code) return MissingFields();
    if (!m_limiter.Count(kCodeCheckAddress, address, m_config.limits.codeChecksPerAddress)) {
        m_log.Warning("password reset from " + address + " refused: too many attempts");
        return Failure(kTooMany);
    }
    // Tested before the code is touched, so a malformed password does not cost one of the code's
    // attempts.
    if (!IsPasswordDigest(*password)) return Failure("the password must arrive as its SHA-256 in hex");
    const std::int64_t now = ToMillis(m_clock.Now());
    // Counts the try before the code is compared, so wrong guesses use up the attempts set in the
    // configuration. An empty result means there is no code that can still be used.
    const std::optional<CodeRow> live = m_storage.CountCodeCheck(*account, now, m_config.codes.attempts);
    if (!live) {
        m_log.Info("password reset of " + MaskAccount(*account) + ": no code that can still be used");
        return Failure("wrong verification code");
    }
    const std::string hash = CodeHash(*account, *code);
    // A matching hash is not enough: UseCode must also succeed, before the password changes, so
    // that a code serves for one reset.
    if (!SameHash(live->codeHash, hash) || !m_storage.UseCode(*account, hash, now)) {
        m_log.Info("password reset of " + MaskAccount(*account) + ": wrong code");
        return Failure("wrong verification code");
    }
    const std::optional<AccountRow> found = m_storage.FindAccount(*account);
    // Can happen with a correct code, since SendVerification stores one for unregistered accounts
    // too.
    if (!found) return Failure("wrong verification code");
    m_storage.SetPasswordHash(found->id, m_hasher.Hash(Upper(*password)), now);
    // Whoever knew the old password may hold a token: it ends with it.
    m_tokens.RevokeAll(found->id);
    // Lifts a block caused by earlier failures, so the owner can sign in with the new password
    // right away.
    m_limiter.Clear(kSignInAccount, *account);
    m_log.Info("password reset of " + MaskAccount(*account) + " from " + address + ": done");
    return Reply(Json{{"status", "success"}});
}

// Needs nothing but the token, and ends that one sign-in, unlike a password reset, which revokes
// all of the account's tokens.
ServiceReply AccountService::Logout(const Form& form) {
    const auto token = form.Get("token");
    if (!token) return MissingFields();
    if (!m_tokens.Revoke(*token)) return Failure("no such sign-in");
    return Reply(Json{{"status", "success"}});
}

}  // namespace server
