/*
 * Compares the hash, MAC and encoding functions with published test vectors, and tests the random
 * generators by their shape and by values not repeating. Digests are turned into lower-case hex by
 * ToHex before comparison, so an error there would show up in the hash tests too. Inputs sit in
 * std::string because some hold zero or unprintable bytes.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Errors.h"
#include "engine/crypto/Crypto.h"

namespace engine::crypto {
namespace {

std::string Repeat(char byte, std::size_t count) { return std::string(count, byte); }

struct DigestCase {
    std::string data;
    const char* hex;
};

// The 80-digit input is longer than MD5's 64-byte block, so it checks that state carries from one
// block to the next.
TEST(Md5, MatchesTheReferenceVectors) {
    const DigestCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const DigestCase& test : cases) EXPECT_EQ(ToHex(Md5(test.data)), test.hex) << test.data;
}

// The 56-character input just misses fitting into one block: the padding needs at least 9 of the
// 64 bytes, which leaves room for 55, so a second block is required.
TEST(Sha256, MatchesTheReferenceVectorsAndKeepsEmbeddedZeros) {
    const DigestCase cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const DigestCase& test : cases) EXPECT_EQ(ToHex(Sha256(test.data)), test.hex) << test.data;
    // The explicit length 3 keeps the zero and the b; a hash that stopped at the zero would give
    // the digest of "a".
    EXPECT_NE(Sha256(std::string("a\0b", 3)), Sha256("a"));
}

// The name is printed on failure, since some of the keys are not readable text.
struct MacCase {
    const char* name;
    std::string key;
    std::string data;
    const char* hex;
};

// A key above 64 bytes is hashed first and a shorter one is padded, so the 131-byte key takes a
// different path from the others.
TEST(HmacSha256, MatchesTheReferenceVectors) {
    const MacCase cases[] = {
        {"short key", Repeat('\x0b', 20), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"text key", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"key longer than a block", Repeat('\xaa', 131),
         "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"empty key and data", "", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const MacCase& test : cases)
        EXPECT_EQ(ToHex(HmacSha256(test.key, test.data)), test.hex) << test.name;
}

// SHA-1 has the same 64-byte block, so 80 bytes are enough for the long-key path here. Its digest
// is 20 bytes, or 40 hex digits.
TEST(HmacSha1, MatchesTheReferenceVectors) {
    const MacCase cases[] = {
        {"short key", Repeat('\x0b', 20), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"text key", "Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {"key longer than a block", Repeat('\xaa', 80),
         "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {"empty key and data", "", "", "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
    };
    for (const MacCase& test : cases) EXPECT_EQ(ToHex(HmacSha1(test.key, test.data)), test.hex) << test.name;
}

TEST(ToHex, WritesTwoDigitsPerByteInEitherCase) {
    // 0x00 and 0x0f show that a leading zero digit is kept.
    const std::uint8_t bytes[] = {0x00, 0x0f, 0xa0, 0xff};
    EXPECT_EQ(ToHex(bytes), "000fa0ff");
    EXPECT_EQ(ToHex(bytes, true), "000FA0FF");
    EXPECT_EQ(ToHex({}), "");
}

// The lengths 0 to 6 pass through each padding case twice: one leftover byte gives "==", two give
// "=", none gives no padding. For "f", the bits 01100110 split into 011001 (Z) and 10 filled up to
// 100000 (g).
TEST(Base64, EncodesAndDecodesTheReferenceVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(plain), encoded);
        const Bytes decoded = Base64Decode(encoded);
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain) << encoded;
    }
}

TEST(Base64, RoundTripsEveryByteValueAndLargeInput) {
    Bytes allBytes(256);
    for (std::size_t i = 0; i < allBytes.size(); ++i) allBytes[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(allBytes)), allBytes);

    // Larger than the blocks handed to OpenSSL at a time, and not a whole number of groups.
    Bytes large(5 * (1u << 20) + 2);
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7919 >> 3);
    const std::string encoded = Base64Encode(large);
    // 5242882 bytes are 1747627 groups of three and one byte over, so the division rounds up to
    // 1747628 groups, or 6990512 characters.
    EXPECT_EQ(encoded.size(), (large.size() + 2) / 3 * 4);
    // A string terminator left behind where two blocks are joined would show up as a zero byte.
    EXPECT_EQ(encoded.find('\0'), std::string::npos);
    EXPECT_EQ(Base64Decode(encoded), large);
}

// Decoding is strict: it refuses missing or surplus padding, padding before the end, spaces and
// line breaks, two encoded texts joined together, and the URL variant's - and _.
TEST(Base64, RejectsTextThatIsNotBase64) {
    for (const char* text :
         {"Zg=", "Zg", "Z===", "====", "Zm9v\n", "Zm 9v", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm-_"})
        EXPECT_THROW(Base64Decode(text), EngineError) << text;
}

// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" with y one of 8, 9, a, b.
bool HasVersion4Shape(const std::string& guid) {
    // x and y stand for sets of characters; the dashes and the 4 must match literally and fall to
    // the default case. The length is compared first, so guid[i] stays in range.
    const std::string_view shape = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    if (guid.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = guid[i];
        const bool lowerHex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        switch (shape[i]) {
            case 'x':
                if (!lowerHex) return false;
                break;
            case 'y':
                if (std::string_view("89ab").find(c) == std::string_view::npos) return false;
                break;
            default:
                if (c != shape[i]) return false;
        }
    }
    return true;
}

TEST(NewGuid, IsARandomVersion4GuidInLowerCase) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string guid = NewGuid();
        ASSERT_TRUE(HasVersion4Shape(guid)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 1000u);
    // Tests the checker itself: only the c in the y position is wrong, so accepting it would make
    // the loop above meaningless.
    EXPECT_FALSE(HasVersion4Shape("0123abcd-0123-4abc-cabc-0123456789ab"));
}

TEST(SecureRandomBytes, FillsTheWholeBufferWithFreshBytes) {
    std::array<std::uint8_t, 64> first{};
    std::array<std::uint8_t, 64> second{};
    SecureRandomBytes(first);
    SecureRandomBytes(second);
    // Two equal 64-byte results from a working generator are too unlikely to matter, so equality
    // means that the buffers were not filled.
    EXPECT_NE(first, second);
    // 64 zero bytes at the end would mean the tail was never written.
    EXPECT_NE(std::vector<std::uint8_t>(first.begin() + 32, first.end()), std::vector<std::uint8_t>(32, 0));
    // An empty buffer is a valid request and must return without an error.
    SecureRandomBytes({});
}

}  // namespace
}  // namespace engine::crypto
