/*
 * Turns the argument list into optional fields and holds the help text. Parse fills in no
 * defaults, so a caller can tell an option that was left out from one that was given.
 */
#include "server/config/CommandLine.h"

namespace server {

// Expects the list without the program name, which would count as an unknown option. A repeated
// option keeps its last value, and arguments after --help are still checked.
CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. Whatever follows is taken, even "--help".
        const auto value = [&]() -> std::string {
            if (i + 1 >= arguments.size()) throw UsageError(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h")
            line.help = true;
        else if (argument == "--version")
            line.version = true;
        else if (argument == "--listen")
            line.listen = value();
        else if (argument == "--tcp-listen")
            line.tcpListen = value();
        else if (argument == "--data-dir")
            line.dataDir = value();
        else if (argument == "--config")
            line.configFile = value();
        else
            throw UsageError("unknown option " + argument + " (see --help)");
    }
    return line;
}

std::string CommandLine::Usage() {
    // The default addresses here repeat those in ServerConfig and must be changed together with
    // them.
    return R"(Usage: velkie-server --listen HOST:PORT --data-dir DIR [options]

Runs Velkie's companion services in the foreground until SIGTERM or SIGINT:
the account service and the game service over HTTP (HTTPS with tls.certificate
and tls.private_key), and the game server over TCP.

Options:
  --listen HOST:PORT      HTTP address (default 127.0.0.1:8480; port 0 picks a free one)
  --tcp-listen HOST:PORT  game server address (default 127.0.0.1:8481; "off" for none)
  --data-dir DIR          data folder: the SQLite database and the outbox of codes
  --config FILE           settings file (else $VELKIE_SERVER_CONFIG, else none)
  --help                  this text
  --version               the version

Every setting "section.key" of the file can be given as VELKIE_SERVER_SECTION_KEY
in the environment, which wins over the file; the options win over both.
See config/server.example.ini for the settings.

Without TLS the server speaks plain HTTP: for loopback, or behind a proxy that
terminates TLS.
)";
}

}  // namespace server
