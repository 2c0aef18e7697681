/*
 * Checks SHA-256 in two ways: whole messages against known digests in hex, then messages added
 * piece by piece against the digest of the same bytes given at once. The second check leans on the
 * first, which ties the one-call form to fixed values.
 */
#include "platform/hash/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaline {
namespace {

struct KnownDigest {
    std::string message;
    std::string digest;
};

// FIPS 180-4's examples, and messages that end on each side of a block's length field.
const KnownDigest kKnownDigests[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
    {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
};

TEST(Sha256, GivesTheKnownDigests) {
    // Padding adds one byte and an 8-byte length, so 55 bytes just fill a 64-byte block and 56
    // need a second one.
    for (const KnownDigest& known : kKnownDigests) {
        EXPECT_EQ(hexText(sha256(known.message)), known.digest) << known.message.substr(0, 20);
    }
}

TEST(Sha256, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
    std::string message;
    // The factor 7 is odd, so the byte values repeat only after 256 steps and a lost or misplaced
    // piece changes the message.
    for (int i = 0; i < 300; ++i) message += static_cast<char>(i * 7);
    for (const std::size_t piece : {1u, 3u, 63u, 64u, 65u, 200u}) {
        for (std::size_t size = 0; size <= message.size(); size += 17) {
            const std::string_view whole = std::string_view(message).substr(0, size);
            Sha256 hash;
            // substr cuts the last piece short: 289 bytes in pieces of 200 are added as 200 and
            // 89. For size 0 nothing is added at all.
            for (std::size_t at = 0; at < whole.size(); at += piece)
                hash.add(whole.substr(at, piece));
            EXPECT_EQ(hash.digest(), sha256(whole)) << "piece " << piece << ", size " << size;
        }
    }
}

}  // namespace
}  // namespace tessaline
