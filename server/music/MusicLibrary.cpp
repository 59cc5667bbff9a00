/*
 * Walks a music folder into a list of tracks and answers searches and id lookups from memory. Scan
 * picks files by extension, reads their tags and looks for lyrics, then hands the list to
 * FromTracks, which sorts it and builds one folded search text per track. Search folds the
 * keywords the same way before comparing, so both sides must go through Fold. Tracks and search
 * texts belong together by index.
 */
#include "server/music/MusicLibrary.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "server/util/Log.h"

namespace server {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUnknownArtist = "未知歌手";

// Changes the bytes A to Z alone. The bytes of a multi-byte UTF-8 character are all 0x80 or above,
// so Chinese text passes through whole.
std::string Fold(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Cuts at runs of blanks and folds what lies between: " Blue  Moon " gives "blue" and "moon", and
// text of nothing but blanks gives an empty list.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (at < text.size()) {
        while (at < text.size() && blank(text[at])) ++at;
        // The ideographic space of Chinese input separates words too.
        if (text.substr(at).starts_with("\xE3\x80\x80")) {
            // The space is three bytes long in UTF-8. Starting the loop again skips further blanks
            // of either kind before a word begins.
            at += 3;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !blank(text[end]) && !text.substr(end).starts_with("\xE3\x80\x80")) ++end;
        // The word is empty when trailing blanks ran to the end of the text.
        if (end > at) words.push_back(Fold(text.substr(at, end - at)));
        at = end;
    }
    return words;
}

// Goes by the extension, in any case of letters; an empty result tells Scan to pass the file over.
std::string MimeOf(const fs::path& file) {
    std::string extension = Fold(file.extension().string());
    if (extension == ".mp3") return "audio/mpeg";
    if (extension == ".ogg") return "audio/ogg";
    return "";
}

std::string TagText(const TagLib::String& text) { return text.isEmpty() ? std::string() : text.to8Bit(true); }

}  // namespace

std::int64_t MusicLibrary::IdOf(std::string_view relativePath) {
    // FNV-1a, cut to 53 bits so that every JSON reader keeps it exact.
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : relativePath) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // The mask keeps the value below 2^53 and the last bit set keeps it above zero: a masked hash
    // of 6 becomes 7.
    return static_cast<std::int64_t>(hash & ((1ull << 53) - 1)) | 1;
}

MusicLibrary MusicLibrary::Scan(const fs::path& folder, Log& log) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw std::runtime_error("the music library " + folder.string() + " is not a folder");
    std::vector<MusicTrack> tracks;
    fs::recursive_directory_iterator entries(folder, fs::directory_options::skip_permission_denied, error);
    // The calls in the body share this error, and a missing .lrc may set it too. increment
    // overwrites it before the condition is tested, so only a failure of the walk itself ends the
    // loop.
    for (; !error && entries != fs::recursive_directory_iterator(); entries.increment(error)) {
        const fs::path& file = entries->path();
        const std::string mime = MimeOf(file);
        if (mime.empty() || !entries->is_regular_file(error)) continue;
        TagLib::FileRef ref(file.c_str());
        // A file without a single audio frame is no song, whatever its name says.
        if (ref.isNull() || !ref.audioProperties() || ref.audioProperties()->lengthInMilliseconds() <= 0) {
            log.Warning("music: skipping " + file.string() + ": not a readable song");
            continue;
        }
        MusicTrack track;
        track.file = file;
        track.mimeType = mime;
        track.bytes = fs::file_size(file, error);
        // Hashing the path relative to the folder, with forward slashes, keeps ids the same when
        // the whole library moves; renaming a file gives it a new one.
        track.id = IdOf(fs::relative(file, folder).generic_string());
        if (const TagLib::Tag* tag = ref.tag()) {
            track.title = TagText(tag->title());
            track.artist = TagText(tag->artist());
            track.album = TagText(tag->album());
        }
        if (track.title.empty()) track.title = file.stem().string();
        if (track.artist.empty()) track.artist = kUnknownArtist;
        track.durationMs = ref.audioProperties()->lengthInMilliseconds();
        // TagLib reports kilobits per second: 192 is stored as 192000.
        track.bitrate = static_cast<std::int64_t>(ref.audioProperties()->bitrate()) * 1000;
        fs::path lyrics = file;
        lyrics.replace_extension(".lrc");
        if (fs::is_regular_file(lyrics, error)) track.lyrics = lyrics;
        tracks.push_back(std::move(track));
    }
    if (error) log.Warning("music: the scan of " + folder.string() + " stopped early: " + error.message());
    log.Info("music: " + std::to_string(tracks.size()) + " songs in " + folder.string());
    return FromTracks(std::move(tracks));
}

MusicLibrary MusicLibrary::FromTracks(std::vector<MusicTrack> tracks) {
    // Sorting must come before the search texts are built, since both vectors share their indexes.
    // Titles compare byte by byte, and equal ones keep the order they came in.
    std::stable_sort(tracks.begin(), tracks.end(),
                     [](const MusicTrack& a, const MusicTrack& b) { return a.title < b.title; });
    MusicLibrary library;
    library.m_searchText.reserve(tracks.size());
    // The line breaks stop a word from matching across two fields, because a word from Words holds
    // none.
    for (const MusicTrack& track : tracks)
        library.m_searchText.push_back(Fold(track.title + "\n" + track.artist + "\n" + track.album));
    library.m_tracks = std::move(tracks);
    return library;
}

// With no words all_of is true for every track, so empty keywords list the library from its start.
// The returned pointers lead into m_tracks and are good while the library lives.
std::vector<const MusicTrack*> MusicLibrary::Search(std::string_view keywords, std::size_t limit,
                                                    std::size_t* total) const {
    const std::vector<std::string> words = Words(keywords);
    std::vector<const MusicTrack*> found;
    std::size_t matched = 0;
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        const std::string& text = m_searchText[i];
        const bool all = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
            return text.find(word) != std::string::npos;
        });
        if (!all) continue;
        // Counting goes on past the limit, so that total covers the matches left out of the
        // result.
        ++matched;
        if (found.size() < limit) found.push_back(&m_tracks[i]);
    }
    if (total) *total = matched;
    return found;
}

// Looks through the tracks one by one and gives null for an unknown id; the pointer is good while
// the library lives.
const MusicTrack* MusicLibrary::Find(std::int64_t id) const {
    for (const MusicTrack& track : m_tracks)
        if (track.id == id) return &track;
    return nullptr;
}

}  // namespace server
