#include "platform/files/file_digest.h"

#include <QCryptographicHash>
#include <QThreadPool>
#include <memory>

QByteArray FileDigest::of(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

std::shared_future<QByteArray> FileDigest::later(const QByteArray &bytes)
{
    auto digest = std::make_shared<std::promise<QByteArray>>();
    std::shared_future<QByteArray> result = digest->get_future().share();
    QThreadPool::globalInstance()->start([digest, bytes] { digest->set_value(of(bytes)); });
    return result;
}
