/*
 * Checks the decoding of URL-encoded form bodies: escapes and plus signs become text, while
 * malformed, duplicate, oversized or non-UTF-8 input throws FormError.
 */
#include <gtest/gtest.h>

#include "server/http/Form.h"

namespace {

using server::Form;
using server::FormError;

TEST(FormTest, DecodesFieldsAsTheAppEncodesThem) {
    const Form form = Form::Parse("account=a%40b.org&password=AB&content=%E8%96%87+x%26y%3Dz%23&empty=");
    EXPECT_EQ(form.Value("account"), "a@b.org");
    EXPECT_EQ(form.Value("password"), "AB");
    EXPECT_EQ(form.Value("content"), "薇 x&y=z#");
    EXPECT_TRUE(form.Has("empty"));
    EXPECT_EQ(form.Get("missing"), std::nullopt);
    EXPECT_EQ(Form::Parse("").Size(), 0u);
    EXPECT_EQ(Form::Parse("a=1&&b=2&").Size(), 2u);
}

TEST(FormTest, RefusesWhatIsNotAForm) {
    // %C3%28 lacks a continuation byte, %ED%A0%80 is a surrogate, %C0%AF an overlong slash, and
    // %F4%90%80%80 lies past U+10FFFF.
    for (const char* body : {"a=%", "a=%4", "a=%G0", "novalue", "=x", "a=1&a=2", "a=%C3%28", "a=%ED%A0%80",
                             "a=%C0%AF", "a=%F4%90%80%80", "a=%00"}) {
        EXPECT_THROW(Form::Parse(body), FormError) << body;
    }
    // With 10 as the last argument an 11-byte value throws and a 10-byte one passes.
    EXPECT_THROW(Form::Parse("a=" + std::string(11, 'x'), 16, 10), FormError);
    EXPECT_NO_THROW(Form::Parse("a=" + std::string(10, 'x'), 16, 10));
    std::string many;
    // The names differ, so it is the number of fields that is refused, not a duplicate.
    for (int i = 0; i < 17; ++i) many += "f" + std::to_string(i) + "=1&";
    EXPECT_THROW(Form::Parse(many), FormError);
}

TEST(FormTest, Utf8CheckKnowsTheEdges) {
    EXPECT_TRUE(server::IsUtf8("ascii 薇尔琪 \xF0\x9F\x98\x80"));
    EXPECT_TRUE(server::IsUtf8("\xF4\x8F\xBF\xBF"));  // U+10FFFF
    for (const char* bad :
         {"\x80", "\xC3", "\xE8\x96", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xBF\xBF", "\xF8\x88\x80\x80\x80"})
        EXPECT_FALSE(server::IsUtf8(bad)) << bad;
}

}  // namespace
