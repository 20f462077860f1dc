// SPDX-License-Identifier: GPL-3.0-or-later
#include "indRecoveryFile.h"

#include "indEnviron.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr quint32 Magic = 0x4D564B52; // "MVKR"
constexpr quint16 FormatVersion = 1;
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;

// Falls back to the home folder's .local/state when XDG_STATE_HOME is unset or holds a relative
// path.
QString stateHome() {
    // A relative path in the variable is to be ignored.
    const QString given = qEnvironmentVariable("XDG_STATE_HOME");
    return QDir::isAbsolutePath(given) ? given : QDir::homePath() + "/.local/state";
}

} // namespace

// The name carries the first 12 hex digits of the SHA-1 of the lock directory's path. The same
// lock directory always maps to the same file, and different directories get different names.
QString indRecoveryFile::standardPath(const QString& lockDirectory) {
    // The runtime folder is the user's and the session's own, so neither another user nor a
    // second session ever meets this file.
    const QByteArray instance =
        QCryptographicHash::hash(lockDirectory.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return stateHome() + "/mavik/recovery-" + QString::fromLatin1(instance) + ".kcfr";
}

bool indRecoveryFile::write(const Content& content) const {
    // An empty path writes nothing. The parent folders are created first, because QSaveFile does
    // not create them.
    if (filePath.isEmpty() || !QDir().mkpath(QFileInfo(filePath).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit. Commit runs
    // only when the stream reports no error, so a failed write leaves the earlier file in place.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(StreamVersion);
    // read() must take the fields back in exactly this order and with the same stream version. The
    // checksum is the 16-bit qChecksum over the image bytes.
    out << Magic << FormatVersion << qint32(content.destination) << content.fileName
        << content.written.toUTC() << content.image
        << quint16(qChecksum(QByteArrayView(content.image)));
    return out.status() == QDataStream::Ok && file.commit();
}

// A missing file or an empty path means Nothing. A file that cannot be opened, or whose header has
// the wrong magic number or format version, means Damaged.
indRecoveryFile::Found indRecoveryFile::read(Content& content, qsizetype imageSize) const {
    QFile file(filePath);
    if (filePath.isEmpty() || !file.exists())
        return Found::Nothing;
    if (!file.open(QIODevice::ReadOnly))
        return Found::Damaged;
    QDataStream in(&file);
    in.setVersion(StreamVersion);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != Magic || version != FormatVersion)
        return Found::Damaged;
    qint32 destination = -1;
    quint16 checksum = 0;
    in >> destination >> content.fileName >> content.written >> content.image >> checksum;
    content.destination = destination;
    // Document only if the stream had no error, no bytes are left over, the image is exactly
    // imageSize long, the destination lies in 0..NoDestination and the checksum matches. One extra
    // trailing byte is enough to make the file Damaged.
    const bool whole = in.status() == QDataStream::Ok && in.atEnd() &&
                       content.image.size() == imageSize && destination >= 0 &&
                       destination <= indEnviron::NoDestination &&
                       checksum == qChecksum(QByteArrayView(content.image));
    return whole ? Found::Document : Found::Damaged;
}

void indRecoveryFile::remove() const {
    if (!filePath.isEmpty())
        QFile::remove(filePath);
}

// The new name is the old path plus ".damaged-" and the current UTC time to the second.
QString indRecoveryFile::setAside() const {
    const QString aside =
        filePath + ".damaged-" + QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss");
    QFile::rename(filePath, aside);
    return aside;
}
