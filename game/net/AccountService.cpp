/*
 * Sends the account requests as forms and reads what comes back. The five request functions only
 * choose a path and fields and pass them to Send, which returns text without judging it. The
 * caller then builds a Reply from that text: its constructor throws for failure texts and for
 * anything but a JSON object, so the reading methods can rely on having one.
 */
#include "game/net/AccountService.h"

#include <nlohmann/json.hpp>

#include "game/frame/GameConst.h"
#include "game/frame/JsonDepth.h"
#include "game/net/NetworkHelp.h"
#include "game/net/ServiceTimeouts.h"

namespace Common::Network {
namespace {

// Names, not temporaries, across the co_await (g++ 12 mishandles braced temporaries there).
engine::Task<std::string> Send(std::string path, QueryParameters form) {
    const std::string base = GameManager::GameConst::API_URL_Account();
    // Ends before any network use; Reply's constructor recognises this same text as a failure.
    if (base.empty()) co_return std::string(AccountService::NotConfigured);
    const double timeout = ServiceTimeouts::FromSettings().postSeconds;
    // Plain joining: each path starts with a slash, so a base address ending in one would give
    // two.
    co_return co_await NetworkHelp::Post(base + path, std::move(form), nullptr, timeout);
}

}  // namespace

engine::Task<std::string> AccountService::Login(std::string account, std::string password) {
    // The password goes into the form as given. Hashing it is up to the caller.
    return Send("/Account/Login", {{"account", std::move(account)}, {"password", std::move(password)}});
}

engine::Task<std::string> AccountService::Register(std::string account, std::string password) {
    return Send("/Account/Register", {{"account", std::move(account)}, {"password", std::move(password)}});
}

engine::Task<std::string> AccountService::SendVerification_Email(std::string email) {
    return Send("/Account/SendVerification_Email", {{"email", std::move(email)}});
}

engine::Task<std::string> AccountService::SendVerification_Phone(std::string phoneNo) {
    return Send("/Account/SendVerification_Phone", {{"phoneNo", std::move(phoneNo)}});
}

engine::Task<std::string> AccountService::ResetPassword(std::string account, std::string newPassword,
                                                        std::string verification) {
    return Send("/Account/ResetPassword", {{"account", std::move(account)},
                                           {"newPassword", std::move(newPassword)},
                                           {"verification", std::move(verification)}});
}

struct AccountService::Reply::Document {
    nlohmann::json json;
};

AccountService::Reply::Reply(std::string_view text) : m_document(std::make_unique<Document>()) {
    // Compared as whole texts and before parsing, so the message can name the failure instead of
    // just a length.
    if (text == NotConfigured || text == NetworkHelp::TimedOut || text == NetworkHelp::ConnectionError ||
        text == NetworkHelp::ProtocolError || text == NetworkHelp::DataProcessingError ||
        text == NetworkHelp::RedirectRefused)
        throw AccountReplyError("The request to the account service failed: " + std::string(text));
    // Text nested too deeply is not parsed and leaves the value null, which fails the object check
    // below. Parsing itself does not throw: "[1]" is valid JSON but an array, so it is refused as
    // 3 bytes.
    if (!Common::JsonNestsDeeperThan(text)) m_document->json = nlohmann::json::parse(text, nullptr, false);
    // Never quoted: what the service sent may hold a token.
    if (m_document->json.is_discarded() || !m_document->json.is_object())
        throw AccountReplyError("The account service's reply is not a JSON object (" +
                                std::to_string(text.size()) + " bytes)");
}

// Defined here because unique_ptr needs the complete Document to delete it.
AccountService::Reply::~Reply() = default;

bool AccountService::Reply::Has(std::string_view key) const { return m_document->json.contains(key); }

std::string AccountService::Reply::Text(std::string_view key) const {
    const auto found = m_document->json.find(key);
    if (found == m_document->json.end())
        throw AccountReplyError("The account service's reply has no \"" + std::string(key) + "\"");
    if (found->is_null()) return "";
    if (found->is_string()) return found->get<std::string>();
    // A number 5 gives "5" and true gives "true"; the replace handler keeps invalid UTF-8 from
    // throwing.
    return found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Has comes first because Text throws for a missing key.
bool AccountService::Reply::IsSuccess() const { return Has("status") && Text("status") == "success"; }

}  // namespace Common::Network
