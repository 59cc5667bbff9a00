/*
 * Turns the music service's JSON text into typed models and writes two of those models back as
 * JSON. Each model has one Fields overload pairing keys with members, and the visitor passed to it
 * sets the direction: Reader looks a key up and hands the value to the Read overload for the
 * member's type, Writer stores what Write returns. ReadAnswer checks the nesting, parses, then
 * visits the top model; nested models and lists recurse through Read. A path grows along the way,
 * as in "search answer.result.songs[2].id", so that a MusicAnswerError can name the place.
 */
#include "game/focus/MusicModels.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/frame/JsonDepth.h"

namespace ScenesScripts::FocusClock {

namespace {

using nlohmann::json;
using ordered = nlohmann::ordered_json;

// ---- the fields of each model, in their order, for the reader and the writer alike ----

template <class Visitor>
void Fields(Visitor& v, ArtistsItem& m) {
    // The commas run left to right, so this order is both the key order of the written JSON and
    // the order in which wrong values are found. A member left out here would be neither read nor
    // written.
    v("id", m.id), v("name", m.name), v("picUrl", m.picUrl), v("alias", m.alias), v("albumSize", m.albumSize);
    v("picId", m.picId), v("fansGroup", m.fansGroup), v("img1v1Url", m.img1v1Url), v("img1v1", m.img1v1);
    v("trans", m.trans);
}
// Artist is an alias of ArtistsItem, so the nested artist goes through the overload above.
template <class Visitor>
void Fields(Visitor& v, Album& m) {
    v("id", m.id), v("name", m.name), v("artist", m.artist), v("publishTime", m.publishTime),
        v("size", m.size);
    v("copyrightId", m.copyrightId), v("status", m.status), v("picId", m.picId), v("mark", m.mark);
}
template <class Visitor>
void Fields(Visitor& v, SongsItem& m) {
    v("id", m.id), v("name", m.name), v("artists", m.artists), v("album", m.album), v("duration", m.duration);
    v("copyrightId", m.copyrightId), v("status", m.status), v("alias", m.alias), v("rtype", m.rtype);
    v("ftype", m.ftype), v("mvid", m.mvid), v("fee", m.fee), v("rUrl", m.rUrl), v("mark", m.mark);
}
template <class Visitor>
void Fields(Visitor& v, Result& m) {
    v("songs", m.songs), v("hasMore", m.hasMore), v("songCount", m.songCount);
}
template <class Visitor>
void Fields(Visitor& v, MusicSearchModel& m) {
    v("result", m.result), v("code", m.code);
}
template <class Visitor>
void Fields(Visitor& v, FreeTrialPrivilege& m) {
    v("resConsumable", m.resConsumable), v("userConsumable", m.userConsumable), v("listenType", m.listenType);
    v("cannotListenReason", m.cannotListenReason), v("playReason", m.playReason);
}
template <class Visitor>
void Fields(Visitor& v, FreeTimeTrialPrivilege& m) {
    v("resConsumable", m.resConsumable), v("userConsumable", m.userConsumable), v("type", m.type);
    v("remainTime", m.remainTime);
}
template <class Visitor>
void Fields(Visitor& v, DataItem& m) {
    v("id", m.id), v("url", m.url), v("br", m.br), v("size", m.size), v("md5", m.md5), v("code", m.code);
    v("expi", m.expi), v("type", m.type), v("gain", m.gain), v("peak", m.peak), v("fee", m.fee),
        v("uf", m.uf);
    v("payed", m.payed), v("flag", m.flag), v("canExtend", m.canExtend), v("freeTrialInfo", m.freeTrialInfo);
    v("level", m.level), v("encodeType", m.encodeType), v("channelLayout", m.channelLayout);
    v("freeTrialPrivilege", m.freeTrialPrivilege), v("freeTimeTrialPrivilege", m.freeTimeTrialPrivilege);
    v("urlSource", m.urlSource), v("rightSource", m.rightSource), v("podcastCtrp", m.podcastCtrp);
    v("effectTypes", m.effectTypes), v("time", m.time), v("message", m.message);
}
template <class Visitor>
void Fields(Visitor& v, MusicInfoModel& m) {
    v("code", m.code), v("data", m.data);
}

// Only the reader visits these fields: there is no ToJsonText for this model.
template <class Visitor>
void Fields(Visitor& v, MusicLyricModel& m) {
    v("code", m.code), v("lrc", m.lrc);
}

// ---- reading ----

[[noreturn]] void Wrong(const std::string& where, std::string_view wanted) {
    throw MusicAnswerError("The music service's answer has " + where + " that is not " + std::string(wanted));
}

// Integers keep their digits. For the rest, to_chars gives the shortest text that reads back as
// the same double: 1.5 gives "1.5" and 12.0 gives "12".
std::string NumberText(const json& value) {
    if (value.is_number_integer()) return value.dump();
    // The shortest form of a double needs at most 24 characters, so the result of to_chars needs
    // no error check.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value.get<double>());
    std::string shown(text, written.ptr);
    // The exponent as the service's own platform writes it: 1E+21.
    for (char& c : shown)
        if (c == 'e') c = 'E';
    return shown;
}

// The parser stores non-negative integers as unsigned, so they need their own range check:
// 9223372036854775807 passes, while one more would turn negative in the cast and is refused.
// Negative numbers take the second branch. A number written with a fraction or exponent is a float
// to the parser, so even 3.0 is refused.
void Read(const json& value, const std::string& where, std::int64_t& field) {
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            Wrong(where, "a whole number in range");
        field = static_cast<std::int64_t>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        field = value.get<std::int64_t>();
    } else {
        Wrong(where, "a whole number");
    }
}
// Leaves the kind check to the 64-bit overload, then narrows: 2147483648 passes there and is
// refused here.
void Read(const json& value, const std::string& where, std::int32_t& field) {
    std::int64_t wide = 0;
    Read(value, where, wide);
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
        Wrong(where, "a 32-bit whole number");
    field = static_cast<std::int32_t>(wide);
}
// Whole numbers are accepted too: 3 becomes 3.0.
void Read(const json& value, const std::string& where, double& field) {
    if (!value.is_number()) Wrong(where, "a number");
    field = value.get<double>();
}
// Null gives none, the same as an absent key, while "" stays a present, empty text.
void Read(const json& value, const std::string& where, Text& field) {
    if (value.is_null()) {
        field.reset();
    } else if (value.is_string()) {
        field = value.get<std::string>();
    } else if (value.is_boolean()) {
        field = value.get<bool>() ? "True" : "False";
    } else if (value.is_number()) {
        field = NumberText(value);
    } else {
        Wrong(where, "a text");
    }
}
// Reader and the two templates below call one another, so both are declared before the first body
// that needs them.
template <class T>
void Read(const json& value, const std::string& where, std::optional<std::vector<T>>& field);
template <class T>
requires std::is_class_v<T> &&
    (!std::is_same_v<T, std::string>)void Read(const json& value, const std::string& where,
                                               std::optional<T>& field);

// Passes over an absent key, which leaves the default from the member's initialiser. Both members
// are references, so a Reader must not outlive the value and the path it was given.
struct Reader {
    const json& object;
    const std::string& where;
    template <class Field>
    void operator()(const char* key, Field& field) const {
        const auto found = object.find(key);
        if (found != object.end()) Read(*found, where + "." + key, field);
    }
};

// The constraint keeps Text with its own overload. A vector is a class as well, so an optional
// list matches this template too, but the list overload is more specialised and wins.
template <class T>
requires std::is_class_v<T> &&
    (!std::is_same_v<T, std::string>)void Read(const json& value, const std::string& where,
                                               std::optional<T>& field) {
    if (value.is_null()) {
        field.reset();
        return;
    }
    if (!value.is_object()) Wrong(where, "an object");
    // Filled apart and moved in at the end, so a throw from a nested field leaves the target
    // untouched.
    T model;
    Reader reader{value, where};
    Fields(reader, model);
    field = std::move(model);
}

template <class T>
void Read(const json& value, const std::string& where, std::optional<std::vector<T>>& field) {
    if (value.is_null()) {
        field.reset();
        return;
    }
    if (!value.is_array()) Wrong(where, "a list");
    std::vector<T> items;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        // A null text stays in the list as none, so the later elements keep their positions.
        if constexpr (std::is_same_v<T, Text>) {
            Text item;
            Read(value[i], at, item);
            items.push_back(std::move(item));
        } else {
            std::optional<T> item;
            Read(value[i], at, item);
            // A null element is a default model, as a reader of typed lists gives.
            items.push_back(item ? std::move(*item) : T{});
        }
    }
    field = std::move(items);
}

template <class T>
T ReadAnswer(std::string_view text, const char* name) {
    // Done on the raw text, before a tree is built or Read recurses into it.
    if (Common::JsonNestsDeeperThan(text))
        throw MusicAnswerError("The music service's answer nests too deep");
    json document;
    try {
        // Parser errors are rethrown as MusicAnswerError, so callers have one type to catch for an
        // unreadable answer.
        document = json::parse(text);
    } catch (const json::exception& error) {
        throw MusicAnswerError(std::string("The music service's answer is not JSON: ") + error.what());
    }
    // Texts such as [] or null are valid JSON but have no keys to look up.
    if (!document.is_object()) throw MusicAnswerError("The music service's answer is not a JSON object");
    T model;
    // A named string, because Reader keeps a reference to it through the whole visit.
    const std::string where = name;
    Reader reader{document, where};
    Fields(reader, model);
    return model;
}

// ---- writing ----

ordered Write(const std::int64_t& value) { return value; }
ordered Write(const std::int32_t& value) { return value; }
ordered Write(const double& value) { return value; }
// None is written as null and not left out, so the key is present either way.
ordered Write(const Text& value) { return value ? ordered(*value) : ordered(nullptr); }
template <class T>
ordered Write(const std::optional<std::vector<T>>& value);
template <class T>
requires std::is_class_v<T> &&(!std::is_same_v<T, std::string>)ordered Write(const std::optional<T>& value);

// ordered_json appends a new key at the end, so the output follows the order of Fields.
struct Writer {
    ordered& object;
    template <class Field>
    void operator()(const char* key, Field& field) const {
        object[key] = Write(field);
    }
};

// Fields takes a mutable model for the reader's sake. The cast is harmless because Writer only
// passes the members on to Write, which takes them by const reference.
template <class T>
ordered WriteModel(const T& model) {
    ordered object = ordered::object();
    Writer writer{object};
    Fields(writer, const_cast<T&>(model));
    return object;
}

template <class T>
requires std::is_class_v<T> &&(!std::is_same_v<T, std::string>)ordered Write(const std::optional<T>& value) {
    return value ? WriteModel(*value) : ordered(nullptr);
}

// A missing list gives null and an empty one gives [], so the two stay distinct.
template <class T>
ordered Write(const std::optional<std::vector<T>>& value) {
    if (!value) return nullptr;
    ordered list = ordered::array();
    for (const T& item : *value) {
        if constexpr (std::is_same_v<T, Text>) {
            list.push_back(Write(item));
        } else {
            list.push_back(WriteModel(item));
        }
    }
    return list;
}

}  // namespace

MusicSearchModel ReadMusicSearchModel(std::string_view text) {
    return ReadAnswer<MusicSearchModel>(text, "search answer");
}

MusicInfoModel ReadMusicInfoModel(std::string_view text) {
    return ReadAnswer<MusicInfoModel>(text, "song answer");
}

MusicLyricModel ReadMusicLyricModel(std::string_view text) {
    return ReadAnswer<MusicLyricModel>(text, "lyric answer");
}

// Not an exact copy of the service's text: {"code":200} comes back as {"result":null,"code":200},
// and a hasMore of true comes back as the string "True".
std::string ToJsonText(const MusicSearchModel& model) { return WriteModel(model).dump(); }

std::string ToJsonText(const MusicInfoModel& model) { return WriteModel(model).dump(); }

}  // namespace ScenesScripts::FocusClock
