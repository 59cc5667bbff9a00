/*
 * Answers the music service's HTTP requests from the library. The handlers for a single song go
 * through RequestedTrack, which reads the id and looks the song up; when it gives null the answer
 * is already written and the handler just returns. Search results are shaped by SongJson, and JSON
 * goes out through AnswerJson with the outcome in the body's code field. A client takes an id from
 * /search, gets the address of /song/file from /song/url, and fetches the bytes there.
 */
#include "server/music/MusicRoutes.h"

#include <httplib.h>

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/music/MusicLibrary.h"
#include "server/util/Log.h"

namespace server {

namespace {

using nlohmann::ordered_json;

constexpr const char* kJson = "application/json; charset=utf-8";
constexpr std::size_t kMostResults = 30;
// Counted in bytes, not characters: a common Chinese character takes three in UTF-8, so about 170
// of them fit.
constexpr std::size_t kMostKeywordBytes = 512;
constexpr std::uintmax_t kMostLyricsBytes = 256 * 1024;

// Leaves the HTTP status alone. dump() throws on text that is not UTF-8, and does so before the
// response gets any content.
void AnswerJson(httplib::Response& response, const ordered_json& body) {
    response.set_content(body.dump(), kJson);
}

// The whole text has to be a number that fits 64 bits: "12x", "+5", " 5" and an empty or missing
// id give nullopt. "-5" does parse, and then finds no song because ids are positive.
std::optional<std::int64_t> IdParameter(const httplib::Request& request) {
    const std::string text = request.get_param_value("id");
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

// The song named by the request's id, or the answer already given when there is none.
const MusicTrack* RequestedTrack(const MusicLibrary& library, const httplib::Request& request,
                                 httplib::Response& response) {
    const std::optional<std::int64_t> id = IdParameter(request);
    if (!id) {
        AnswerJson(response, {{"code", 400}, {"message", "id must be a whole number"}});
        return nullptr;
    }
    // The pointer leads into the library, which the route handlers keep alive.
    const MusicTrack* track = library.Find(*id);
    if (!track)
        AnswerJson(response, {{"code", 404}, {"message", "no such song"}, {"data", ordered_json::array()}});
    return track;
}

// Id, title, artist, album name and duration come from the track; the other fields are fixed
// values that keep the shape of the answer.
ordered_json SongJson(const MusicTrack& track) {
    // Built once and used twice, as the one entry of the artists list and as the album's artist.
    const ordered_json artist{
        {"id", 0},         {"name", track.artist}, {"picUrl", nullptr},    {"alias", ordered_json::array()},
        {"albumSize", 0},  {"picId", 0},           {"img1v1Url", nullptr}, {"img1v1", 0},
        {"trans", nullptr}};
    return {{"id", track.id},
            {"name", track.title},
            {"artists", ordered_json::array({artist})},
            {"album",
             {{"id", 0},
              {"name", track.album},
              {"artist", artist},
              {"publishTime", 0},
              {"size", 0},
              {"copyrightId", 0},
              {"status", 0},
              {"picId", 0},
              {"mark", 0}}},
            {"duration", track.durationMs},
            {"copyrightId", 0},
            {"status", 0},
            {"alias", ordered_json::array()},
            {"rtype", 0},
            {"ftype", 0},
            {"mvid", 0},
            {"fee", 0},
            {"rUrl", nullptr},
            {"mark", 0}};
}

}  // namespace

// The handlers hold the library by shared_ptr, so it lives as long as the routes do. The log is
// held by reference and must outlive the server.
void RegisterMusicRoutes(httplib::Server& http, std::shared_ptr<const MusicLibrary> library, bool tls,
                         Log& log) {
    http.Get("/search", [library](const httplib::Request& request, httplib::Response& response) {
        const std::string keywords = request.get_param_value("keywords");
        if (keywords.size() > kMostKeywordBytes) {
            AnswerJson(response, {{"code", 400}, {"message", "the search text is too long"}});
            return;
        }
        std::size_t total = 0;
        ordered_json songs = ordered_json::array();
        for (const MusicTrack* track : library->Search(keywords, kMostResults, &total))
            songs.push_back(SongJson(*track));
        // Worked out before songs is moved into the answer, while its size still counts. With 45
        // matches the answer has 30 songs, hasMore true and songCount 45.
        const bool more = total > songs.size();
        AnswerJson(response,
                   {{"result", {{"songs", std::move(songs)}, {"hasMore", more}, {"songCount", total}}},
                    {"code", 200}});
    });

    http.Get("/song/url", [library, tls](const httplib::Request& request, httplib::Response& response) {
        const MusicTrack* track = RequestedTrack(*library, request, response);
        if (!track) return;
        // Back to this server under the name the app reached it by.
        const std::string url = std::string(tls ? "https://" : "http://") + request.get_header_value("Host") +
                                "/song/file?id=" + std::to_string(track->id);
        // One of the two types MimeOf gives, so whatever is not Ogg is MP3.
        const std::string type = track->mimeType == "audio/ogg" ? "ogg" : "mp3";
        AnswerJson(response, {{"code", 200},
                              {"data", ordered_json::array({{{"id", track->id},
                                                             {"url", url},
                                                             {"br", track->bitrate},
                                                             {"size", track->bytes},
                                                             {"md5", nullptr},
                                                             {"code", 200},
                                                             {"expi", 1200},
                                                             {"type", type},
                                                             {"gain", 0.0},
                                                             {"fee", 0},
                                                             {"payed", 0},
                                                             {"flag", 0},
                                                             {"level", "standard"},
                                                             {"encodeType", type},
                                                             {"time", track->durationMs}}})}});
    });

    http.Get("/song/file", [library, &log](const httplib::Request& request, httplib::Response& response) {
        const MusicTrack* track = RequestedTrack(*library, request, response);
        if (!track) return;
        // The provider below runs after this handler has returned, so it must own the stream. A
        // shared_ptr does that and can be copied along with the lambda, which a stream itself
        // cannot.
        auto file = std::make_shared<std::ifstream>(track->file, std::ios::binary);
        std::error_code error;
        // Asked for afresh instead of taken from the scan, so the length announced fits the file
        // as it is now.
        const std::uintmax_t size = std::filesystem::file_size(track->file, error);
        if (!*file || error) {
            log.Warning("music: cannot open " + track->file.string());
            // This failure is told by the HTTP status, with no JSON body, as the client expects a
            // song's bytes here.
            response.status = 500;
            return;
        }
        // The library's files are read as they are sent; the server slices them for Range requests.
        response.set_content_provider(
            static_cast<std::size_t>(size), track->mimeType,
            [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                char buffer[64 * 1024];
                // A read that ran into the end leaves the stream in a failed state, in which seekg
                // would do nothing; clearing it first lets the next slice be read.
                file->clear();
                file->seekg(static_cast<std::streamoff>(offset));
                // Sending less than asked is fine: the server calls again from the new offset
                // until the length is met. A song of 150000 bytes goes out as 65536, 65536 and
                // 18928.
                const std::size_t wanted = std::min(length, sizeof buffer);
                file->read(buffer, static_cast<std::streamsize>(wanted));
                const std::streamsize got = file->gcount();
                // Nothing could be read, as when the file has shrunk since its size was taken;
                // false breaks off the transfer.
                if (got <= 0) return false;
                return sink.write(buffer, static_cast<std::size_t>(got));
            });
    });

    http.Get("/lyric", [library](const httplib::Request& request, httplib::Response& response) {
        const MusicTrack* track = RequestedTrack(*library, request, response);
        if (!track) return;
        std::error_code error;
        // The order matters: the path is dereferenced only once it is known to be there. A failed
        // file_size also lands here, so lyrics that vanished since the scan, or are too large,
        // answer like a song without any.
        if (!track->lyrics || std::filesystem::file_size(*track->lyrics, error) > kMostLyricsBytes || error) {
            AnswerJson(response, {{"code", 404}, {"message", "the song has no lyrics"}});
            return;
        }
        std::ifstream stream(*track->lyrics, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        // Lyrics go out as UTF-8 text; a file in another encoding is refused rather than garbled.
        try {
            // The encoding check is dump() inside AnswerJson: it throws before the response is
            // touched, so the catch block can still write its own answer.
            AnswerJson(response, {{"code", 200}, {"lrc", text}});
        } catch (const nlohmann::json::exception&) {
            AnswerJson(response, {{"code", 415}, {"message", "the lyrics are not UTF-8"}});
        }
    });
}

}  // namespace server
