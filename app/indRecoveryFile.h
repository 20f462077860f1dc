// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The document kept beside the user's state while it has unsaved changes, so that a crash, a
// power cut or a killed program loses nothing: the image, its destination and the file it
// belongs to. One file per settings instance; it goes when the document is saved or left.
class indRecoveryFile {
public:
    struct Content {
        QByteArray image;
        int destination = 0;
        QString fileName;
        QDateTime written;
    };
    enum class Found { Nothing, Document, Damaged };

    // An empty path keeps nothing.
    explicit indRecoveryFile(const QString& path) : filePath(path) {}

    // The file of the settings instance whose lock lives in `lockDirectory`, under the user's
    // state folder ($XDG_STATE_HOME/mavik, ~/.local/state/mavik by default).
    static QString standardPath(const QString& lockDirectory);

    const QString& path() const { return filePath; }
    // False when the file cannot be written; the one written before stays whole.
    bool write(const Content& content) const;
    // A file of another format, truncated or changed, is Damaged. `imageSize` is the only size
    // an image may have.
    Found read(Content& content, qsizetype imageSize) const;
    void remove() const;
    // Moves a damaged file out of the way, keeping it for the user; the new name.
    QString setAside() const;

private:
    QString filePath;
};
