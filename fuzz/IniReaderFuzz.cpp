// The INI reader of the settings stores, over any bytes: the line reader keeps its views inside the
// text, and a store read from a file writes a file that reads back as the same store (what the
// player's settings go through at every change).

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/io/AtomicFileWriter.h"
#include "fuzz/FuzzTarget.h"
#include "game/frame/settings/IniConfig.h"
#include "game/frame/settings/IniFileFormat.h"

namespace {

namespace fs = std::filesystem;
namespace Ini = Common::IniFileFormat;

// An empty part may be a view of nothing at all.
bool Inside(std::string_view part, std::string_view whole) {
    if (part.empty()) return true;
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

void CheckLines(std::string_view text) {
    for (std::string_view raw : Ini::SplitLines(text)) {
        fuzz::Require(Inside(raw, text), "a line lies outside the text");
        fuzz::Require(raw.find_first_of("\r\n") == std::string_view::npos, "a line holds a line end");
        const Ini::Line line = Ini::ParseLine(raw);
        fuzz::Require(
            Inside(line.section, raw) && Inside(line.key, raw) && (!line.value || Inside(*line.value, raw)),
            "a parsed part lies outside its line");
        if (line.kind == Ini::Line::Kind::Entry)
            fuzz::Require(line.key.find('=') == std::string_view::npos, "a key holds '='");
    }
}

// One folder per process for the store's files, removed at exit.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "velkie-fuzz-ini-XXXXXX").string();
        if (!mkdtemp(pattern.data())) fuzz::Fail("cannot create a scratch folder");
        folder = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path File(const char* name) const { return folder / name; }

private:
    fs::path folder;
};

void CheckStoreRoundTrip(std::string_view text) {
    static const Scratch scratch;
    const fs::path read = scratch.File("read.ini");
    const fs::path written = scratch.File("written.ini");
    engine::WriteFileAtomically(read, text);
    std::optional<Common::IniConfig> store;
    try {
        store.emplace(read);
    } catch (const Common::IniConfigError&) {
        return;  // a key twice in one section: refused, as it should be
    }
    store->SaveSettings(written);
    const Common::IniConfig again(written);
    for (const auto& [pair, value] : store->KeyPairs()) {
        const auto found = again.KeyPairs().find(pair);
        if (found == again.KeyPairs().end() || found->second != value) {
            std::fprintf(stderr, "section \"%s\", key \"%s\"\n", pair.Section.c_str(), pair.Key.c_str());
            fuzz::Fail("the saved store lost or changed an entry");
        }
    }
    fuzz::Require(again.KeyPairs().size() == store->KeyPairs().size(), "the saved store gained entries");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetEcho(false);  // a refused file is logged; that is not news here
    const std::string_view text = fuzz::AsText(data, size);
    CheckLines(text);
    CheckStoreRoundTrip(text);
    return 0;
}
