#pragma once

#include <stdexcept>
#include <string>

#include "server/account/AccountName.h"

namespace server {

/// A code that could not be handed on; the message never holds the code.
class DeliveryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Hands a verification code to the account's owner: by e-mail, or to the operator's outbox.
class CodeDelivery {
public:
    virtual ~CodeDelivery() = default;
    /// Raises DeliveryError when the code did not go out.
    virtual void Deliver(const std::string& account, AccountKind kind, const std::string& code) = 0;
};

}  // namespace server
