#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class Log;

/// One song of the library.
struct MusicTrack {
    std::int64_t id = 0;  ///< stable: derived from the file's path inside the library
    std::string title, artist, album;
    std::int64_t durationMs = 0;
    std::int64_t bitrate = 0;  ///< bits per second
    std::filesystem::path file;
    std::uintmax_t bytes = 0;
    std::string mimeType;                         ///< audio/mpeg or audio/ogg
    std::optional<std::filesystem::path> lyrics;  ///< an .lrc of the same name beside it
};

/// The operator's music folder: its MP3 and Ogg files (searched below the folder, links not
/// followed), with the title, artist, album and length their tags give (the file name and
/// "未知歌手" when a tag is missing). Immutable once made; any thread may search it.
class MusicLibrary {
public:
    /// Scans `folder`. A file that cannot be read is skipped with a warning; a missing folder
    /// raises std::runtime_error.
    static MusicLibrary Scan(const std::filesystem::path& folder, Log& log);
    /// A library of the given tracks (tests, benchmarks).
    static MusicLibrary FromTracks(std::vector<MusicTrack> tracks);

    /// Tracks whose title, artist or album hold every word of `keywords` (separated by white
    /// space; ASCII letters without regard to case, other text as written), in title order; at
    /// most `limit`. `total` gets the number that matched.
    std::vector<const MusicTrack*> Search(std::string_view keywords, std::size_t limit,
                                          std::size_t* total = nullptr) const;
    const MusicTrack* Find(std::int64_t id) const;
    std::size_t size() const { return m_tracks.size(); }

    /// The id a file at `relativePath` inside the library gets: positive, below 2^53.
    static std::int64_t IdOf(std::string_view relativePath);

private:
    std::vector<MusicTrack> m_tracks;       // in title order
    std::vector<std::string> m_searchText;  // per track: title, artist and album, folded
};

}  // namespace server
