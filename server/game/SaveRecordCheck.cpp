/*
 * Decides whether an uploaded text is acceptable as a save record. CheckSaveRecord goes from cheap
 * to costly: total size, a scan of the nesting depth, the full parse, then the bounds of the
 * parsed fields. A failed check leaves as RecordError, and only the DataTime ticks of the parsed
 * record are returned.
 */
#include "server/game/SaveRecordCheck.h"

#include "game/save/Model_UserInfo.h"
#include "game/save/SaveDataError.h"

namespace server {
namespace {

// Counts bytes and accepts exactly the maximum. With the default of 256, 85 three-byte characters
// (255 bytes) pass and 86 (258 bytes) do not.
void CheckText(const std::string& text, std::string_view what, const RecordBounds& bounds) {
    if (text.size() > bounds.maxTextBytes)
        throw RecordError(std::string(what) + " is longer than " + std::to_string(bounds.maxTextBytes) +
                          " bytes");
}

// A save record nests three deep; anything far deeper is refused before a parser walks it.
void CheckNesting(std::string_view text) {
    constexpr int kDeepest = 8;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string and brackets inside the string stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kDeepest) throw RecordError("the save record nests too deep");
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

}  // namespace

std::int64_t CheckSaveRecord(std::string_view text, const RecordBounds& bounds) {
    if (text.size() > bounds.maxBytes)
        throw RecordError("the save record is larger than " + std::to_string(bounds.maxBytes) + " bytes");
    CheckNesting(text);
    GameManager::Model_UserInfo record;
    try {
        record = GameManager::UserInfoFromJson(text);
    } catch (const GameManager::SaveDataError& error) {
        // Translates the reader's error, so that callers need to catch only RecordError.
        throw RecordError(std::string("not a save record: ") + error.what());
    }
    CheckText(record.Name, "Name", bounds);
    CheckText(record.UserPetInfo.PetName, "PetName", bounds);
    CheckText(record.UserPetInfo.PetSelect, "PetSelect", bounds);
    if (record.PlotData.size() > bounds.maxPlots)
        throw RecordError("PlotData has more than " + std::to_string(bounds.maxPlots) + " entries");
    for (const auto& plot : record.PlotData) CheckText(plot.id, "a plot id", bounds);
    return record.DataTime.Ticks;
}

}  // namespace server
