/*
 * Warns where coloured script text stands below a contrast of 4.5 against the paper colour. The
 * entry point hands the script's root to a recursive walk, which picks out Speak and Choice
 * elements and passes their text on to be parsed as rich text. The colours of its visible
 * characters are then measured, and findings go into the caller's list while the script stays
 * unchanged.
 */
#include "tools/plotcheck/TextColours.h"

#include <cstdio>
#include <set>
#include <string>

#include "engine/core/ColorContrast.h"
#include "engine/text/RichText.h"
#include "game/story/GalArt.h"

namespace plotcheck {
namespace {

namespace Gal = ScenesScripts::GalPlot;

constexpr float kReadable = 4.5f;

/// "#RRGGBB", or "#RRGGBBAA" for a see-through colour, as a script writes it.
std::string Hex(engine::Color color) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, printed
    // as 80.
    const auto channel = [](float value) { return static_cast<int>(value * 255 + 0.5f); };
    // Room for "#", eight hex digits and the terminating null.
    char text[10];
    if (color.a < 1) {
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channel(color.r), channel(color.g),
                      channel(color.b), channel(color.a));
    } else {
        std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color.r), channel(color.g),
                      channel(color.b));
    }
    return text;
}

std::string Ratio(float ratio) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(ratio));
    return text;
}

void CheckText(const ScriptModel& script, int line, std::string_view text, std::string_view where,
               DiagnosticList& diagnostics) {
    const engine::RichText rich = engine::ParseRichText(text);
    // Characters that leave no ink, the full-width space among them, are skipped, so a style used
    // only on blanks raises no warning. The set has each remaining style tested once.
    std::set<std::uint16_t> shownStyles;
    for (const engine::RichChar& c : rich.chars) {
        if (c.codepoint != ' ' && c.codepoint != '\n' && c.codepoint != U'　') shownStyles.insert(c.style);
    }
    std::set<std::string> reported;
    for (const std::uint16_t style : shownStyles) {
        const std::optional<engine::Color>& color = rich.styles[style].color;
        if (!color) continue;
        // A see-through colour is blended with the paper first, because the contrast that counts
        // is that of the colour the reader sees.
        const engine::Color shown = engine::Composite(*color, Gal::GalArt::Paper);
        const float ratio = engine::ContrastRatio(shown, Gal::GalArt::Paper);
        // The colour is recorded only once it has failed the limit; a second style with the same
        // hex value is then dropped, giving one warning per colour and text.
        if (ratio >= kReadable || !reported.insert(Hex(*color)).second) continue;
        // The same hue, opaque, and as much darker as it takes.
        const engine::Color opaque{color->r, color->g, color->b, 1};
        const engine::Color better = engine::DarkenToContrast(opaque, Gal::GalArt::Paper, kReadable);
        diagnostics.Warning(script.file, line,
                            "text colour " + Hex(*color) + " stands at " + Ratio(ratio) + " : 1 on the " +
                                std::string(where) + " (" + Hex(Gal::GalArt::Paper) +
                                "), hard to read; text needs 4.5 : 1 (a darker shade such as " + Hex(better) +
                                " reaches it)");
    }
}

void Walk(const ScriptModel& script, const LocatedElement& element, DiagnosticList& diagnostics) {
    if (element.name == "Speak") {
        if (const auto content = element.Attribute("Content"))
            CheckText(script, element.line, *content, "dialogue box", diagnostics);
    } else if (element.name == "Choice") {
        CheckText(script, element.line, element.text, "choice button", diagnostics);
    }
    // Children are visited below Speak and Choice elements too, after their parent, so warnings
    // follow document order.
    for (const LocatedElement& child : element.children) Walk(script, child, diagnostics);
}

}  // namespace

void CheckTextColours(const ScriptModel& script, DiagnosticList& diagnostics) {
    Walk(script, script.root, diagnostics);
}

}  // namespace plotcheck
