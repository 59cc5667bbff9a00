#pragma once

// What a simulated player sends: the app's forms, its scrambled uploads and the game server's
// heartbeat, written here without the app's code so the load program checks the server on its own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace load {

/// The shared upload scrambling (the server's upload.scrambler_k and upload.scrambler_p).
struct Scrambler {
    unsigned k = 0x5A;
    std::size_t p = 3;
};

/// The SHA-256 hex the app sends for a password.
std::string Digest(const std::string& password);
/// The upload form's value: XOR with K, hex, then 9 check characters of the token's MD5 from P.
std::string Scramble(const std::string& text, const std::string& token, const Scrambler& scrambler);
/// An application/x-www-form-urlencoded body.
std::string Form(const std::vector<std::pair<std::string, std::string>>& fields);

/// The record's nickname for an account: one per account, so a record under the wrong account shows.
std::string NicknameOf(const std::string& account);
/// A save record whose Money counts the uploads; DataTime moves with it, so each is newer.
std::string RecordText(const std::string& name, std::int64_t money);

/// A blocking TCP connection to 127.0.0.1:port with a 10 s receive time-out; -1 when refused.
int ConnectTcp(int port);
/// One "Connectivity" heartbeat on the connection; true when the server answered success.
bool Heartbeat(int socket, const std::string& token);

}  // namespace load
