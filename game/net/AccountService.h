#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/Errors.h"

namespace Common::Network {

/// An account-service reply that is not a JSON object.
class AccountReplyError : public engine::EngineError {
public:
    using engine::EngineError::EngineError;
};

/// The maker's account service: the five requests the account panels send to
/// GameConst::API_URL_Account() + path, as URL-encoded forms, and the reading of their replies. Each
/// request yields the reply text or one of NetworkHelp's error texts, as it stands (a plain http://
/// address of another computer raises engine::EngineError, as NetworkHelp::Post does). With no
/// service configured a request yields NotConfigured at once, sending nothing. Each ends after the
/// POST time-out of the deployment settings (ServiceTimeouts).
class AccountService {
public:
    static constexpr std::string_view NotConfigured =
        "The account service is not configured (services.account_url).";

    /// "/Account/Login": account, password (the password's SHA-256 hex).
    static engine::Task<std::string> Login(std::string account, std::string password);
    /// "/Account/Register": account, password (SHA-256 hex).
    static engine::Task<std::string> Register(std::string account, std::string password);
    /// "/Account/SendVerification_Email": email.
    static engine::Task<std::string> SendVerification_Email(std::string email);
    /// "/Account/SendVerification_Phone": phoneNo.
    static engine::Task<std::string> SendVerification_Phone(std::string phoneNo);
    /// "/Account/ResetPassword": account, newPassword (SHA-256 hex), verification.
    static engine::Task<std::string> ResetPassword(std::string account, std::string newPassword,
                                                   std::string verification);

    /// A reply, read as a JSON object (nested no deeper than Common::kMostJsonDepth).
    class Reply {
    public:
        /// Raises AccountReplyError for one of the request's error texts (NetworkHelp's, NotConfigured),
        /// naming it, and for any other text that is not a JSON object, giving only its length (a
        /// reply may hold a token, and the message reaches the log).
        explicit Reply(std::string_view text);
        ~Reply();
        Reply(const Reply&) = delete;
        Reply& operator=(const Reply&) = delete;

        /// True when the reply has the key (null included).
        bool Has(std::string_view key) const;
        /// The value's JSON text: a string without its quotes, anything else as JSON ("" for null).
        /// Raises AccountReplyError when the key is missing.
        std::string Text(std::string_view key) const;
        /// Text("status") == "success"; false when there is no "status".
        bool IsSuccess() const;

    private:
        struct Document;
        std::unique_ptr<Document> m_document;
    };
};

}  // namespace Common::Network
