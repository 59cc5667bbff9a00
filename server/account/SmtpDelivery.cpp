/*
 * Sends a code by e-mail with libcurl, or passes it on when the account is a phone number. For
 * e-mail, Deliver composes the whole message in memory, and libcurl pulls it through ReadUpload
 * while curl_easy_perform blocks the calling thread. Each call has its own handle, so concurrent
 * calls share only the configuration and m_phones.
 */
#include "server/account/SmtpDelivery.h"

#include <curl/curl.h>

#include <memory>

namespace server {
namespace {

// What libcurl hands back to ReadUpload on each call; `sent` is the offset of the next byte to go
// out.
struct Upload {
    std::string text;
    std::size_t sent = 0;
};

// Called until it returns 0, which tells libcurl the message is complete. With 300 bytes of text
// and room for 200, the calls return 200, 100 and 0.
std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t room = size * count;
    const std::size_t left = upload->text.size() - upload->sent;
    const std::size_t now = left < room ? left : room;
    upload->text.copy(buffer, now, upload->sent);
    upload->sent += now;
    return now;
}

// The empty line after the headers starts the body. The 10 minutes are fixed text, so a change to
// a code's lifetime has to be repeated here.
std::string Message(const SmtpConfig& config, const std::string& to, const std::string& code) {
    return "From: <" + config.from + ">\r\nTo: <" + to +
           ">\r\nSubject: Velkie verification code\r\nMIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=utf-8\r\n\r\n"
           "Your Velkie verification code is " +
           code + ".\r\nIt is valid for 10 minutes and can be used once.\r\n";
}

}  // namespace

SmtpDelivery::SmtpDelivery(SmtpConfig config, std::unique_ptr<CodeDelivery> phones)
    : m_config(std::move(config)), m_phones(std::move(phones)) {}

void SmtpDelivery::Deliver(const std::string& account, AccountKind kind, const std::string& code) {
    // Used without a check, so m_phones must be set wherever phone codes can arrive.
    if (kind == AccountKind::Phone) {
        m_phones->Deliver(account, kind, code);
        return;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw DeliveryError("libcurl could not start a mail transfer");
    Upload upload{Message(m_config, account, code)};
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + account + ">").c_str());
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, m_config.url.c_str());
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, ("<" + m_config.from + ">").c_str());
    // libcurl copies string options, so the temporaries above may die, but not this list or
    // `upload`: both must last until the transfer ends.
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    // A password never crosses the network in clear; without one, plain SMTP on a trusted relay will do.
    curl_easy_setopt(handle, CURLOPT_USE_SSL,
                     static_cast<long>(m_config.user.empty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, 20L);
    // Keeps libcurl from using signals for its timeouts, as they would affect the whole
    // multithreaded process.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    if (!m_config.user.empty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, m_config.user.c_str());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, m_config.password.c_str());
    }
    if (!m_config.caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, m_config.caFile.c_str());
    const CURLcode result = curl_easy_perform(handle);
    // Freed before the result is tested, so that the throw does not leak it.
    curl_slist_free_all(recipients);
    if (result != CURLE_OK)
        throw DeliveryError(std::string("the mail server refused the code: ") + curl_easy_strerror(result));
}

}  // namespace server
