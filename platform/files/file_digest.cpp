#include "platform/files/file_digest.h"

#include <QThreadPool>
#include <memory>
#include <openssl/evp.h>

// The system's crypto library uses the processor's SHA instructions where it has them: every
// note file read and written is hashed, and the generic code costs about as much as the writing.
QByteArray FileDigest::of(const QByteArray &bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &length, EVP_sha256(),
                   nullptr) != 1)
        qFatal("SHA-256 is not available");
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}

std::shared_future<QByteArray> FileDigest::later(const QByteArray &bytes)
{
    auto digest = std::make_shared<std::promise<QByteArray>>();
    std::shared_future<QByteArray> result = digest->get_future().share();
    QThreadPool::globalInstance()->start([digest, bytes] { digest->set_value(of(bytes)); });
    return result;
}
