#include "platform/files/file_digest.h"

#include <gtest/gtest.h>

namespace {

// The digests of files written by earlier versions of the program must still match.
TEST(FileDigestTest, isTheHexSha256OfTheBytes)
{
    const std::pair<QByteArray, QByteArray> cases[] = {
        {QByteArray(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {QByteArray(1'000'000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto &[bytes, digest] : cases) {
        EXPECT_EQ(FileDigest::of(bytes), digest) << bytes.size();
        EXPECT_EQ(FileDigest::later(bytes).get(), digest) << bytes.size();
    }
}

} // namespace
