// The music service: the library's scan over a folder of songs with tags, its search, and the
// routes the app reads, over HTTP on 127.0.0.1.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/focus/MusicModels.h"
#include "server/music/MusicLibrary.h"
#include "server/music/MusicRoutes.h"
#include "server/util/Log.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using ScenesScripts::FocusClock::ReadMusicInfoModel;
using ScenesScripts::FocusClock::ReadMusicSearchModel;

// Keeps warnings and errors instead of printing them, so that a test can count the files a scan
// complained about.
class QuietLog final : public Log {
public:
    void Write(LogLevel level, std::string_view message) override {
        // The view is copied into a string, since its text need not outlive the call.
        if (level != LogLevel::Info) warnings.emplace_back(message);
    }
    std::vector<std::string> warnings;
};

// ID3 sizes carry seven bits in each byte, high bit clear, so that no size byte can look like the
// start of an MPEG frame. 200 is 1 * 128 + 72 and becomes the bytes 0, 0, 1, 72. Values must stay
// below 2^28, as higher bits are dropped.
std::string SyncSafe(std::uint32_t value) {
    return {static_cast<char>((value >> 21) & 0x7F), static_cast<char>((value >> 14) & 0x7F),
            static_cast<char>((value >> 7) & 0x7F), static_cast<char>(value & 0x7F)};
}

/// An ID3v2.4 tag with UTF-8 text frames (TIT2 title, TPE1 artist, TALB album), empty ones left out.
std::string Id3(const std::string& title, const std::string& artist, const std::string& album) {
    std::string frames;
    for (const auto& [id, text] : {std::pair{"TIT2", title}, {"TPE1", artist}, {"TALB", album}}) {
        if (text.empty()) continue;
        // The leading 3 declares the text as UTF-8 and counts towards the frame's size.
        const std::string body = "\x03" + text;
        // A frame is its id, its size, two flag bytes and the body.
        frames +=
            std::string(id) + SyncSafe(static_cast<std::uint32_t>(body.size())) + std::string(2, '\0') + body;
    }
    // The length 6 is given because the literal contains zero bytes: without it the string would
    // stop after the version byte. When all three texts are empty, a bare ten-byte header with
    // size 0 remains.
    return std::string("ID3\x04\x00\x00", 6) + SyncSafe(static_cast<std::uint32_t>(frames.size())) + frames;
}

void WriteSong(const fs::path& file, const std::string& title, const std::string& artist,
               const std::string& album, int frames = 100) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // scan opens it.
    std::ofstream(file, std::ios::binary) << Id3(title, artist, album) << audio_fixtures::MpegFrames(frames);
}

/// An Ogg Vorbis file as a tag reader sees it: the identification and comment headers (the
/// comments as given, "TITLE=..."), then a last page whose position makes it `seconds` long.
std::string OggVorbis(const std::vector<std::string>& comments, int seconds) {
    using audio_fixtures::PutLittle;
    // Type 3 marks the comment header. The lengths and the count that follow are four-byte
    // little-endian numbers.
    std::string packet = "\x03vorbis";
    const std::string vendor = "velkie test";
    PutLittle(packet, vendor.size(), 4);
    packet += vendor;
    PutLittle(packet, comments.size(), 4);
    for (const std::string& comment : comments) {
        PutLittle(packet, comment.size(), 4);
        packet += comment;
    }
    packet.push_back(1);  // framing
    // The 2 and the 4 flag the first and the last page of the stream. The last page's position
    // counts samples: 12 seconds give 12 * 44100 = 529200, and the cast widens the product to 64
    // bits.
    return audio_fixtures::OggPage(0, 0, audio_fixtures::VorbisIdentification(2, 44100), 2) +
           audio_fixtures::OggPage(0, 1, packet) +
           audio_fixtures::OggPage(static_cast<std::uint64_t>(seconds) * 44100, 2, std::string(4000, 'v'), 4);
}

class MusicLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteSong(folder / "星光.mp3", "星光小夜曲", "薇尔琪", "书桌旁的歌", 200);
        WriteSong(folder / "morning/coffee.mp3", "Morning Coffee", "Mio", "Desk Songs");
        // Written with empty texts, so its title has to come from the file name.
        WriteSong(folder / "untagged tune.mp3", "", "", "");
        std::ofstream(folder / "星光.lrc") << "[00:01.00]第一句\n";
        std::ofstream(folder / "notes.txt") << "not a song";
        // An MPEG frame starts with a 0xFF byte, and there is none here, so the name promises a
        // song that the content does not hold.
        std::ofstream(folder / "broken.mp3", std::ios::binary) << std::string(300, '\x7F');
    }

    testing_support::TempDir folder;
    QuietLog log;
};

TEST_F(MusicLibraryTest, TheScanReadsTheTagsOfEverySongAndSkipsWhatIsNone) {
    const MusicLibrary library = MusicLibrary::Scan(folder.Path(), log);
    ASSERT_EQ(library.size(), 3u);
    const auto all = library.Search("", 10);
    std::vector<std::string> titles;
    for (const MusicTrack* track : all)
        titles.push_back(track->title + "/" + track->artist + "/" + track->album);
    // Without tags the title is the file name less its extension, the artist a fixed placeholder
    // and the album empty. The indexes used below rely on this order.
    EXPECT_EQ(titles, (std::vector<std::string>{"Morning Coffee/Mio/Desk Songs", "untagged tune/未知歌手/",
                                                "星光小夜曲/薇尔琪/书桌旁的歌"}));
    const MusicTrack& star = *all[2];
    // 200 frames of 1152 samples at 44100 Hz last about 5224 ms. The tolerance of 60 ms is a
    // little over two frames of 26 ms.
    EXPECT_NEAR(star.durationMs, 200 * 1152 * 1000 / 44100.0, 60);
    EXPECT_EQ(star.mimeType, "audio/mpeg");
    // The lyrics belong to the song because they share its name apart from the extension.
    EXPECT_EQ(star.lyrics, folder / "星光.lrc");
    EXPECT_FALSE(all[0]->lyrics);
    // The id is computed from the path relative to the scanned folder, so it does not depend on
    // where that folder lies.
    EXPECT_EQ(star.id, MusicLibrary::IdOf("星光.mp3"));
    EXPECT_EQ(library.Find(star.id), &star);
    EXPECT_EQ(library.Find(12345), nullptr);
    // The text and lyrics files are passed over silently.
    EXPECT_EQ(log.warnings.size(), 1u);  // the broken file
    // A missing folder throws instead of giving an empty library.
    EXPECT_THROW(MusicLibrary::Scan(folder / "missing", log), std::runtime_error);
}

TEST_F(MusicLibraryTest, OggSongsAreReadWithTheirCommentsAndServedAsOgg) {
    testing_support::TempDir oggFolder;
    std::ofstream(oggFolder / "rain.ogg", std::ios::binary)
        << OggVorbis({"TITLE=雨天的窗", "ARTIST=薇尔琪", "ALBUM=书桌旁的歌"}, 12);
    std::ofstream(oggFolder / "bare.ogg", std::ios::binary) << OggVorbis({}, 3);
    std::ofstream(oggFolder / "not-vorbis.ogg", std::ios::binary) << audio_fixtures::OggPage(0, 0, "junk", 2);
    const MusicLibrary library = MusicLibrary::Scan(oggFolder.Path(), log);
    ASSERT_EQ(library.size(), 2u);
    const auto all = library.Search("", 10);
    EXPECT_EQ(all[0]->title + "/" + all[0]->artist, "bare/未知歌手");
    const MusicTrack& rain = *all[1];
    EXPECT_EQ(rain.title + "/" + rain.artist + "/" + rain.album, "雨天的窗/薇尔琪/书桌旁的歌");
    EXPECT_NEAR(rain.durationMs, 12000, 1);
    EXPECT_EQ(rain.mimeType, "audio/ogg");
    EXPECT_EQ(log.warnings.size(), 1u);  // not-vorbis.ogg

    // The routes get a shared copy, while the reference rain still points into the first library,
    // which lives to the end of the test.
    auto shared = std::make_shared<const MusicLibrary>(library);
    testing_support::LocalHttpServer service;
    RegisterMusicRoutes(service.server(), shared, false, log);
    httplib::Client client("127.0.0.1", service.port());
    const auto address = ReadMusicInfoModel(client.Get("/song/url?id=" + std::to_string(rain.id))->body);
    EXPECT_EQ(address.data->front().type, "ogg");
    const auto file = client.Get("/song/file?id=" + std::to_string(rain.id));
    EXPECT_EQ(file->get_header_value("Content-Type"), "audio/ogg");
}

TEST_F(MusicLibraryTest, SearchFindsEveryWordInTitlesArtistsAndAlbums) {
    const MusicLibrary library = MusicLibrary::Scan(folder.Path(), log);
    // Case does not matter, and a word may match inside a title, artist or album: "MIO desk" takes
    // one word from the artist and one from the album. The bytes E3 80 80 are the wide space
    // U+3000, which parts words as a plain one does. "mio 星光" finds nothing, because each word
    // matches a song but no song has both.
    const struct {
        const char* keywords;
        std::vector<std::string> titles;
    } cases[] = {
        {"星光", {"星光小夜曲"}},
        {"薇尔琪", {"星光小夜曲"}},
        {"书桌", {"星光小夜曲"}},
        {"coffee", {"Morning Coffee"}},
        {"MIO desk", {"Morning Coffee"}},
        {"  mio\xE3\x80\x80morning ", {"Morning Coffee"}},
        {"mio 星光", {}},
        {"夜曲 薇尔", {"星光小夜曲"}},
        {"N", {"Morning Coffee", "untagged tune"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> titles;
        for (const MusicTrack* track : library.Search(c.keywords, 10)) titles.push_back(track->title);
        EXPECT_EQ(titles, c.titles) << c.keywords;
    }
    std::size_t total = 0;
    // The limit cuts the list to 2, while total still counts the 3 matches.
    EXPECT_EQ(library.Search("", 2, &total).size(), 2u);
    EXPECT_EQ(total, 3u);
}

TEST_F(MusicLibraryTest, TheRoutesAnswerInTheFormsTheAppReadsAndServeRanges) {
    auto library = std::make_shared<const MusicLibrary>(MusicLibrary::Scan(folder.Path(), log));
    testing_support::LocalHttpServer service;
    RegisterMusicRoutes(service.server(), library, false, log);
    httplib::Client client("127.0.0.1", service.port());

    const auto search = client.Get("/search?keywords=%E6%98%9F%E5%85%89");  // 星光
    ASSERT_TRUE(search);
    const auto found = ReadMusicSearchModel(search->body);
    EXPECT_EQ(found.code, 200);
    ASSERT_EQ(found.result->songs->size(), 1u);
    const auto& song = found.result->songs->front();
    EXPECT_EQ(song.name, "星光小夜曲");
    EXPECT_EQ(song.artists->front().name, "薇尔琪");
    // The app's model holds this flag as text, so it is compared with a string and not a bool.
    EXPECT_EQ(found.result->hasMore, "False");

    const std::string id = std::to_string(song.id);
    const auto address = ReadMusicInfoModel(client.Get("/song/url?id=" + id)->body);
    EXPECT_EQ(address.code, 200);
    // The address is absolute, so the app can open it without knowing the server's base.
    EXPECT_EQ(address.data->front().url, service.Url("/song/file?id=" + id));

    const std::string whole = [&] {
        std::ifstream file(folder / "星光.mp3", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }();
    const auto file = client.Get("/song/file?id=" + id);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, whole);
    EXPECT_EQ(file->get_header_value("Content-Type"), "audio/mpeg");
    // Both ends of a byte range are included, so 1000-1999 is 1000 bytes starting at offset 1000.
    const auto range = client.Get("/song/file?id=" + id, {{"Range", "bytes=1000-1999"}});
    EXPECT_EQ(range->status, 206);
    EXPECT_EQ(range->body, whole.substr(1000, 1000));

    // In the raw string \n is a backslash and an n, the JSON escape for the line break in the
    // file.
    EXPECT_EQ(client.Get("/lyric?id=" + id)->body, R"({"code":200,"lrc":"[00:01.00]第一句\n"})");
    // This song exists but has no lyrics file, and the answer says so with a code in its body.
    EXPECT_NE(client.Get("/lyric?id=" + std::to_string(MusicLibrary::IdOf("morning/coffee.mp3")))
                  ->body.find(R"("code":404)"),
              std::string::npos);
    EXPECT_EQ(ReadMusicInfoModel(client.Get("/song/url?id=1")->body).code, 404);
    // An id that is not a number is a bad request, while a number without a song is not found.
    EXPECT_EQ(ReadMusicInfoModel(client.Get("/song/url?id=x")->body).code, 400);
    EXPECT_EQ(ReadMusicInfoModel(client.Get("/song/file?id=1")->body).code, 404);
}

}  // namespace
}  // namespace server
