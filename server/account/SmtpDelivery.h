#pragma once

#include <memory>

#include "server/account/CodeDelivery.h"
#include "server/config/ServerConfig.h"
#include "server/util/Clock.h"

namespace server {

/// Sends e-mail codes through an SMTP server with libcurl (STARTTLS where the server offers it,
/// certificates verified); phone codes go to `phones` (the outbox), as no SMS gateway exists.
class SmtpDelivery final : public CodeDelivery {
public:
    SmtpDelivery(SmtpConfig config, std::unique_ptr<CodeDelivery> phones);
    void Deliver(const std::string& account, AccountKind kind, const std::string& code) override;

private:
    SmtpConfig m_config;
    std::unique_ptr<CodeDelivery> m_phones;
};

}  // namespace server
