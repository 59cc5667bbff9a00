/*
 * Builds the texts a simulated player sends and speaks the heartbeat over a plain socket. Form,
 * Scramble and RecordText only make strings; ConnectTcp opens the connection that Heartbeat then
 * uses, and the caller owns and closes it.
 */
#include "bench/server/LoadProtocol.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "engine/crypto/Crypto.h"

namespace load {

std::string Digest(const std::string& password) {
    return engine::crypto::ToHex(engine::crypto::Sha256(password), true);
}

std::string Scramble(const std::string& text, const std::string& token, const Scrambler& scrambler) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // Only the low byte of k takes part: with 0x5A the letter A, 0x41, becomes 0x1B.
    for (auto& byte : bytes) byte ^= static_cast<std::uint8_t>(scrambler.k);
    // An MD5 has 32 hex characters, so p may be at most 23 for a full nine; above 32 substr
    // throws.
    return engine::crypto::ToHex(bytes, true) +
           engine::crypto::ToHex(engine::crypto::Md5(token), true).substr(scrambler.p, 9);
}

std::string Form(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += name + "=" + httplib::detail::encode_query_param(value);
    }
    return body;
}

std::string NicknameOf(const std::string& account) {
    // Short enough for a nickname (12 characters).
    std::uint32_t hash = 2166136261u;
    // FNV-1a over the bytes, wrapping at 32 bits. The cast keeps bytes above 127 from being
    // sign-extended. The text is always "n" and eight hex digits, nine characters.
    for (const char c : account) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, "n%08x", hash);
    return text;
}

std::string RecordText(const std::string& name, std::int64_t money) {
    // One second per unit of money: a record with 5 is stamped five seconds after one with 0.
    const std::time_t time = static_cast<std::time_t>(1'700'000'000 + money);
    char stamp[32];
    std::tm parts{};
    ::gmtime_r(&time, &parts);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &parts);
    // The name goes in unescaped, so it must hold no quotes or backslashes; NicknameOf gives none.
    return std::string(R"({"DataTime":")") + stamp + R"(","Name":")" + name +
           R"(","LoveLevel":0.5,"Money":)" + std::to_string(money) +
           R"(,"PlotData":[{"id":"1","isDone":true}],"UserPetInfo":{"PetName":"","PetSelect":""}})";
}

int ConnectTcp(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    // Sends the small heartbeats at once instead of letting the system hold them back to join
    // them.
    const int yes = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    timeval timeout{10, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return socket;
}

bool Heartbeat(int socket, const std::string& token) {
    const std::string message = R"({"type":"Connectivity","token":")" + token + R"("}<EOM>)";
    // MSG_NOSIGNAL turns a closed connection into an error here instead of a signal that ends the
    // process.
    if (::send(socket, message.data(), message.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(message.size()))
        return false;
    std::string reply;
    char buffer[1024];
    // TCP may cut the reply anywhere, so the whole text is searched after each piece and a split
    // <EOM> is still found.
    while (reply.find("<EOM>") == std::string::npos) {
        const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
        // Zero means the server closed, a negative count an error or the 10 s time-out.
        if (count <= 0) return false;
        reply.append(buffer, static_cast<std::size_t>(count));
    }
    return reply.find("success") != std::string::npos;
}

}  // namespace load
