#pragma once

#include <memory>

namespace httplib {
class Server;
}

namespace server {

class Log;
class MusicLibrary;

/// The music service over `library`:
///   GET /search?keywords=     {"result": {"songs": [...], "hasMore": false, "songCount": N}, "code": 200}
///   GET /song/url?id=         {"code": 200, "data": [{"id": N, "url": ".../song/file?id=N", ...}]}
///   GET /song/file?id=        the song's file, with HTTP range requests
///   GET /lyric?id=            {"code": 200, "lrc": "..."} for a song with lyrics, else code 404
/// An unknown song answers code 404, a malformed id code 400 (HTTP 200 in both: the code says it).
void RegisterMusicRoutes(httplib::Server& http, std::shared_ptr<const MusicLibrary> library, bool tls,
                         Log& log);

}  // namespace server
