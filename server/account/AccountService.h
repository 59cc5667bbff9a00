#pragma once

#include <memory>
#include <string>

#include "server/account/AttemptLimiter.h"
#include "server/account/CodeDelivery.h"
#include "server/account/PasswordHasher.h"
#include "server/account/Tokens.h"
#include "server/config/ServerConfig.h"
#include "server/http/Form.h"
#include "server/storage/Storage.h"
#include "server/util/Clock.h"
#include "server/util/Log.h"
#include "server/util/ServiceReply.h"

namespace server {

/// The account service: sign-in, registration, verification codes and password reset, one
/// operation per form. `address` is the client's address, for the per-address limits.
///
/// Replies: {"status":"success", ...} or {"status":"failure","message":...}; a sign-in that
/// fails carries an empty "token", which the app reads as a wrong account or password. A code
/// asked for an account that does not exist is answered like any other, so the service does not
/// tell who has an account; nothing is sent then.
class AccountService {
public:
    AccountService(const ServerConfig& config, Storage& storage, Tokens& tokens, CodeDelivery& delivery,
                   const Clock& clock, Log& log);

    ServiceReply Login(const Form& form, const std::string& address);
    ServiceReply Register(const Form& form, const std::string& address);
    /// `field` is "email" or "phoneNo"; `kind` the account kind that field must hold.
    ServiceReply SendVerification(const Form& form, const std::string& field, AccountKind kind,
                                  const std::string& address);
    ServiceReply ResetPassword(const Form& form, const std::string& address);
    /// Revokes the token of the form's "token" field.
    ServiceReply Logout(const Form& form);

private:
    void CountSignInFailure(const std::string& account, const std::string& address);

    const ServerConfig& m_config;
    Storage& m_storage;
    Tokens& m_tokens;
    CodeDelivery& m_delivery;
    const Clock& m_clock;
    Log& m_log;
    PasswordHasher m_hasher;
    AttemptLimiter m_limiter;
};

}  // namespace server
