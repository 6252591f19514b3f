#pragma once

#include <QByteArray>
#include <future>

// The SHA-256 of a file's bytes in hex, which tells whether a file is still the one read or
// written earlier.
namespace FileDigest {

QByteArray of(const QByteArray &bytes);
// Worked out on the thread pool: hashing costs about as much as writing the bytes, and whoever
// needs the digest is rarely in a hurry. get() waits for it.
std::shared_future<QByteArray> later(const QByteArray &bytes);

} // namespace FileDigest
