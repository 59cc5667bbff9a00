#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ScenesScripts::FocusClock {

// The music service's answers. Each model is read from a JSON object whose keys are exactly the
// field names (case-sensitive); other keys are ignored; an absent key leaves its field at its
// default (0, or none for text, lists and objects). A value of the wrong kind for its field (null
// or text where a whole number belongs, a fraction for a whole number, a number outside the
// field's range, an object for a text) makes the whole answer unreadable. A text field also takes
// JSON numbers and true/false, as their text ("12", "1.5", "True", "False").

using Text = std::optional<std::string>;
using TextList = std::optional<std::vector<Text>>;

struct ArtistsItem {
    std::int64_t id = 0;
    Text name, picUrl;
    TextList alias;
    std::int64_t albumSize = 0, picId = 0;
    Text fansGroup, img1v1Url;
    std::int64_t img1v1 = 0;
    Text trans;
    bool operator==(const ArtistsItem&) const = default;
};
/// The album's artist: the same fields as a song's artist.
using Artist = ArtistsItem;

struct Album {
    std::int64_t id = 0;
    Text name;
    std::optional<Artist> artist;
    std::int64_t publishTime = 0, size = 0, copyrightId = 0, status = 0, picId = 0, mark = 0;
    bool operator==(const Album&) const = default;
};

struct SongsItem {
    std::int64_t id = 0;
    Text name;
    std::optional<std::vector<ArtistsItem>> artists;
    std::optional<Album> album;
    std::int64_t duration = 0, copyrightId = 0, status = 0;
    TextList alias;
    std::int64_t rtype = 0, ftype = 0, mvid = 0, fee = 0;
    Text rUrl;
    std::int64_t mark = 0;
    bool operator==(const SongsItem&) const = default;
};

struct Result {
    std::optional<std::vector<SongsItem>> songs;
    Text hasMore;
    std::int64_t songCount = 0;
    bool operator==(const Result&) const = default;
};

/// The answer of "/search".
struct MusicSearchModel {
    std::optional<Result> result;
    std::int32_t code = 0;
    bool operator==(const MusicSearchModel&) const = default;
};

struct FreeTrialPrivilege {
    Text resConsumable, userConsumable, listenType, cannotListenReason, playReason;
    bool operator==(const FreeTrialPrivilege&) const = default;
};

struct FreeTimeTrialPrivilege {
    Text resConsumable, userConsumable;
    std::int64_t type = 0, remainTime = 0;
    bool operator==(const FreeTimeTrialPrivilege&) const = default;
};

struct DataItem {
    std::int64_t id = 0;
    Text url;
    std::int64_t br = 0, size = 0;
    Text md5;
    std::int64_t code = 0, expi = 0;
    Text type;
    double gain = 0;
    std::int64_t peak = 0, fee = 0;
    Text uf;
    std::int64_t payed = 0, flag = 0;
    Text canExtend, freeTrialInfo, level, encodeType, channelLayout;
    std::optional<FreeTrialPrivilege> freeTrialPrivilege;
    std::optional<FreeTimeTrialPrivilege> freeTimeTrialPrivilege;
    std::int64_t urlSource = 0, rightSource = 0;
    Text podcastCtrp, effectTypes;
    std::int64_t time = 0;
    Text message;
    bool operator==(const DataItem&) const = default;
};

/// The answer of "/song/url".
struct MusicInfoModel {
    std::int32_t code = 0;
    std::optional<std::vector<DataItem>> data;
    bool operator==(const MusicInfoModel&) const = default;
};

/// The answer of "/lyric" (the companion service's own): the song's lyrics in the LRC format,
/// when it has them.
struct MusicLyricModel {
    std::int32_t code = 0;
    Text lrc;
    bool operator==(const MusicLyricModel&) const = default;
};

/// An answer that is not JSON, not an object, nests too deep, or holds a value of the wrong kind.
class MusicAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Raise MusicAnswerError naming the field at fault.
MusicSearchModel ReadMusicSearchModel(std::string_view text);
MusicInfoModel ReadMusicInfoModel(std::string_view text);
MusicLyricModel ReadMusicLyricModel(std::string_view text);

/// Every field written back as JSON (none as null), in the order of the fields above.
std::string ToJsonText(const MusicSearchModel& model);
std::string ToJsonText(const MusicInfoModel& model);

}  // namespace ScenesScripts::FocusClock
