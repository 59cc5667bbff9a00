#pragma once

#include <string>

namespace server {

/// What a service answers: an HTTP status and a JSON body. Refusals the app should show are
/// 200 with "status" other than "success"; 400 and 413 are for forms that are not forms.
struct ServiceReply {
    int httpStatus = 200;
    std::string body;
};

}  // namespace server
