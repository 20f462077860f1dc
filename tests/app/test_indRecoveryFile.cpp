// SPDX-License-Identifier: GPL-3.0-or-later
#include "indRecoveryFile.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks that indRecoveryFile keeps a clone image with its destination, file name and time, tells
// a damaged file apart and sets it aside, and builds a per-session path under the user's state
// folder. The fixture points the file into a subfolder that does not exist yet, so write() must
// create it. read() is told the image size it expects and answers Nothing, Document or Damaged.
// bytes() and replace() read and overwrite the raw file so the tests can forge damaged copies.
constexpr qsizetype ImageSize = 0x9130;

class RecoveryFile : public testing::Test {
protected:
    QTemporaryDir folder;
    indRecoveryFile file{folder.filePath("state/mavik/recovery.kcfr")};
    indRecoveryFile::Content content{QByteArray(ImageSize, '\x5a'), 6, "/home/op/club.kcf",
                                     QDateTime(QDate(2026, 12, 13), QTime(9, 30), Qt::UTC)};

    QByteArray bytes() const {
        QFile in(file.path());
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }
    void replace(const QByteArray& data) const {
        QFile out(file.path());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(data);
    }
};

TEST_F(RecoveryFile, KeepsTheImageItsDestinationFileNameAndTime) {
    indRecoveryFile::Content back;
    // Before any write there is no file, and read() reports Nothing rather than Damaged.
    EXPECT_EQ(file.read(back, ImageSize), indRecoveryFile::Found::Nothing);
    ASSERT_TRUE(file.write(content));
    ASSERT_EQ(file.read(back, ImageSize), indRecoveryFile::Found::Document);
    EXPECT_EQ(back.image, content.image);
    EXPECT_EQ(back.destination, 6);
    EXPECT_EQ(back.fileName, content.fileName);
    EXPECT_EQ(back.written, content.written);
    file.remove();
    EXPECT_FALSE(QFile::exists(file.path()));
}

// Another version's file, a truncated one or one whose image changed is damaged, never trusted.
TEST_F(RecoveryFile, ADamagedFileIsToldApartAndSetAside) {
    ASSERT_TRUE(file.write(content));
    const QByteArray whole = bytes();
    // Each forgery starts from a good file. As the names say, bytes 0..3 hold the format tag and
    // byte 5 the version. A changed byte near the end lies in the image, and even one extra byte
    // at the end is refused.
    const std::vector<std::pair<const char*, std::function<QByteArray()>>> damages = {
        {"truncated", [&] { return whole.left(whole.size() / 2); }},
        {"empty", [] { return QByteArray(); }},
        {"other format", [&] { return QByteArray(whole).replace(0, 4, "KCF1"); }},
        {"other version", [&] { return QByteArray(whole).replace(5, 1, "\x02"); }},
        {"image changed", [&] { return QByteArray(whole).replace(whole.size() - 100, 1, "\x01"); }},
        {"trailing bytes", [&] { return whole + "x"; }},
    };
    for (const auto& [name, damaged] : damages) {
        replace(damaged());
        indRecoveryFile::Content back;
        EXPECT_EQ(file.read(back, ImageSize), indRecoveryFile::Found::Damaged) << name;
    }
    replace(whole);
    indRecoveryFile::Content back;
    // The unchanged file, read with an expected size one byte larger, is damaged as well, so the
    // size is part of what must match.
    EXPECT_EQ(file.read(back, ImageSize + 1), indRecoveryFile::Found::Damaged) << "other size";
    const QString aside = file.setAside();
    EXPECT_TRUE(QFile::exists(aside));
    EXPECT_FALSE(QFile::exists(file.path()));
}

TEST_F(RecoveryFile, AFolderThatCannotBeWrittenKeepsNothing) {
    // A plain file where the state folder should go makes that folder impossible to create, and an
    // empty path cannot be written either.
    QFile blocker(folder.filePath("state"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    EXPECT_FALSE(file.write(content));
    EXPECT_FALSE(indRecoveryFile(QString()).write(content));
}

// The file lives in the user's state folder and belongs to one runtime folder, so two users or
// two sessions never share it.
TEST(RecoveryPath, StateFolderAndOneFilePerRuntimeFolder) {
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/srv/state");
    const QString one = indRecoveryFile::standardPath("/run/user/1000");
    EXPECT_TRUE(one.startsWith("/srv/state/mavik/recovery-")) << one.toStdString();
    EXPECT_NE(one, indRecoveryFile::standardPath("/run/user/1001"));
    EXPECT_EQ(one, indRecoveryFile::standardPath("/run/user/1000"));
    // A relative XDG_STATE_HOME is ignored, as the XDG base directory rules require. The path
    // falls back to another base but keeps the same mavik/recovery- name for the same runtime
    // folder.
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_TRUE(indRecoveryFile::standardPath("/run/user/1000")
                    .endsWith(one.mid(QString("/srv/state").size())));
    EXPECT_FALSE(indRecoveryFile::standardPath("/run/user/1000").startsWith("relative"));
    qputenv("XDG_STATE_HOME", saved);
}

} // namespace
