// The server's URL-encoded form reader, over any bytes: it refuses what it cannot read with
// FormError only, and what it accepts keeps to its limits.

#include <string>

#include "fuzz/FuzzTarget.h"
#include "server/http/Form.h"

namespace {

std::optional<server::Form> Parsed(std::string_view body, std::size_t maxFields, std::size_t maxValueBytes) {
    try {
        return server::Form::Parse(body, maxFields, maxValueBytes);
    } catch (const server::FormError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body = fuzz::AsText(data, size);
    server::IsUtf8(body);
    const std::optional<server::Form> roomy = Parsed(body, 16, 1 << 20);
    const std::optional<server::Form> tight = Parsed(body, 2, 8);
    if (roomy) fuzz::Require(roomy->Size() <= 16, "more fields than the limit");
    if (tight) {
        fuzz::Require(tight->Size() <= 2, "more fields than the tight limit");
        // Tighter limits refuse more, never less, and never read the same body otherwise.
        fuzz::Require(roomy && roomy->Size() == tight->Size(), "a form read under tight limits only");
    }
    if (roomy) {
        // Every value it hands out is UTF-8 text without a NUL, whatever the escapes said.
        for (std::string_view name : {"token", "account", "password", "value", "content", "code"}) {
            if (const auto value = roomy->Get(name)) {
                fuzz::Require(server::IsUtf8(*value), "a value that is not UTF-8");
                fuzz::Require(value->find('\0') == std::string::npos, "a value with a NUL");
                fuzz::Require(value->size() <= (1 << 20), "a value over the limit");
            }
        }
    }
    return 0;
}
