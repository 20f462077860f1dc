// SPDX-License-Identifier: GPL-3.0-or-later
#include "indEnviron.h"

#include "clsEtcData.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Checks how indEnviron loads, limits and saves the program's settings in an INI store, and how
// its instance lock and language choice behave. Each fixture test gets its own temporary folder,
// so the lock, the user file and the machine file belong to that test alone. start() constructs an
// indEnviron over them for a 1920x1080 screen, and destroying that object ends a run whose
// settings the next start() reads back. poke() and drop() edit the user file behind the object's
// back to imitate stores left by other runs or versions. The language tests at the end need no
// fixture and call the static helpers directly.
const QSize Screen(1920, 1080);

// Members initialise in declaration order, and places is built from folder.path(), so folder must
// stay declared before it.
class indEnvironTest : public testing::Test {
protected:
    QTemporaryDir folder;
    indEnviron::Places places{"test instance lock", folder.path() + "/run",
                              folder.path() + "/user/Mavik.conf",
                              folder.path() + "/machine/Mavik.conf"};

    // Each call is a fresh run: the returned object reads the user and machine files when it is
    // constructed, and the tests expect its destruction to write the user file back.
    std::unique_ptr<indEnviron> start(const QStringList& arguments = {"mavik"}) {
        return std::make_unique<indEnviron>(places, arguments, Screen);
    }
    // A complete, valid store as a previous run leaves it, for destination 6.
    void storeValidSettings() {
        // The run ends when env goes out of scope, and that is what stores these values;
        // SetupArgumentInAnyCaseForcesTheInitialSetup shows that a store holding destination 6
        // counts as a finished setup.
        auto env = start();
        env->destination = 6;
        env->optionFlagB = 1;
        env->fontSizePercentage = 150;
        env->printerFontSize = 11;
        env->comPort = 4;
    }
    // Writes straight into the user file without going through indEnviron, so a later start()
    // meets a value it did not write itself; the temporary QSettings flushes when it is destroyed
    // at the end of the statement.
    void poke(const QString& key, const QVariant& value) {
        QSettings(places.userFile, QSettings::IniFormat).setValue(key, value);
    }
    void drop(const QString& key) { QSettings(places.userFile, QSettings::IniFormat).remove(key); }
};

TEST_F(indEnvironTest, FirstStartGivesTheDefaultsAndTheInitialSetup) {
    // Language is set only in the machine file, and the user file does not exist yet, so the
    // language of 1 checked below can only come from the machine file.
    QSettings(places.machineFile, QSettings::IniFormat).setValue("Language", 1);
    auto env = start();
    ASSERT_TRUE(env->allowedToRun());
    EXPECT_EQ(env->comPort, 1);
    EXPECT_EQ(env->highCloneSpeed, 1);
    EXPECT_EQ(env->fontSizePercentage, 100);
    EXPECT_EQ(env->toolbarVisible, 1);
    EXPECT_EQ(env->printerFontSize, 10);
    EXPECT_EQ(env->splitter, 200);
    EXPECT_EQ(env->destination, indEnviron::NoDestination);
    EXPECT_EQ(env->setupDone, 0);
    EXPECT_EQ(env->recent.Count(), 0);
    // The default 800x600 window is centred horizontally on the 1920-wide screen: (1920 - 800) / 2
    // = 560.
    EXPECT_EQ(QRect(env->windowLeft, env->windowTop, env->windowWidth, env->windowHeight),
              QRect(560, 144, 800, 600));
    EXPECT_EQ(env->language, 1);
}

TEST_F(indEnvironTest, EverySettingSurvivesARun) {
    {
        auto env = start();
        // AddFirst puts the newest name at index 0, so after these two calls /b/two.kcf comes
        // first.
        env->recent.AddFirst("/a/one.kcf");
        env->recent.AddFirst("/b/two.kcf");
        env->currentDirectory = "/a";
        env->highCloneSpeed = 0;
        env->toolbarVisible = 0;
        env->windowLeft = -5;
        env->windowTop = 7;
        env->windowWidth = 640;
        env->windowHeight = 480;
        env->splitter = 321;
        env->modelType = 2;
        env->destination = 14;
        env->optionFlagA = 1;
        env->optionFlagB = 1;
        // Only port 3 gets a device here; port 1 keeps its default device name, which is checked
        // below.
        env->setPortDevice(3, "/dev/ttyUSB0");
    }
    auto env = start();
    EXPECT_EQ(env->recent.Count(), 2);
    EXPECT_EQ(env->recent.at(0), "/b/two.kcf");
    EXPECT_EQ(env->currentDirectory, "/a");
    EXPECT_EQ(env->highCloneSpeed, 0);
    EXPECT_EQ(env->toolbarVisible, 0);
    EXPECT_EQ(QRect(env->windowLeft, env->windowTop, env->windowWidth, env->windowHeight),
              QRect(-5, 7, 640, 480));
    EXPECT_EQ(env->splitter, 321);
    EXPECT_EQ(env->modelType, 2);
    EXPECT_EQ(env->destination, 14);
    EXPECT_EQ(env->optionFlagA, 1);
    EXPECT_EQ(env->optionFlagB, 1);
    // setupDone is never assigned in the first run, yet it reads back as 1, because the store now
    // holds destination 14.
    EXPECT_EQ(env->setupDone, 1);
    EXPECT_EQ(env->portDevice(3), "/dev/ttyUSB0");
    EXPECT_EQ(env->portDevice(1), "/dev/ttyS0");
}

TEST_F(indEnvironTest, PrintChoicesSurviveARunAndAreOptional) {
    storeValidSettings();
    {
        auto env = start();
        // A fresh store has no print choices, so orientation reads as 0.
        EXPECT_EQ(env->printOrientation, 0);
        env->printOrientation = 2;
        env->printUsedOnly = 1;
        env->printFitWidth = 1;
        env->printLightHeaders = 1;
    }
    {
        auto env = start();
        EXPECT_EQ(env->printOrientation, 2);
        EXPECT_EQ(env->printUsedOnly + env->printFitWidth + env->printLightHeaders, 3);
    }
    // A file of an earlier version has none of them; its other settings stay valid.
    drop("Print Choices");
    auto env = start();
    EXPECT_EQ(env->printOrientation, 0);
    EXPECT_EQ(env->printUsedOnly, 0);
    EXPECT_EQ(env->destination, 6);
}

// One row of the clamp table: the key written into a valid store, the number written, the
// indEnviron member it loads into, and the value that member must hold after a start.
struct RangeCase {
    const char* key;
    int stored;
    // A pointer to an int member, so one test body can check any of the fields through
    // (*env).*field.
    int indEnviron::*field;
    int read;
};

class indEnvironRange : public indEnvironTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(indEnvironRange, OutOfRangeNumbersAreLimited) {
    const RangeCase c = GetParam();
    storeValidSettings();
    // Overwrites a single key of an otherwise valid store, so any change in the result comes from
    // the limit on that key alone.
    poke(c.key, c.stored);
    auto env = start();
    EXPECT_EQ((*env).*c.field, c.read);
}

// The rows probe the limits: ComPort is held to 1..256, FontSize Percentage to 25..1000 and
// FontSize Printer to 8..12, while a ComSpeedHigh of 5 reads back as 1.
INSTANTIATE_TEST_SUITE_P(
    Table, indEnvironRange,
    testing::Values(
        RangeCase{"Global/ComPort", 0, &indEnviron::comPort, 1},
        RangeCase{"Global/ComPort", 300, &indEnviron::comPort, 256},
        RangeCase{"Global/ComSpeedHigh", 5, &indEnviron::highCloneSpeed, 1},
        RangeCase{"View Option/FontSize Percentage", 10, &indEnviron::fontSizePercentage, 25},
        RangeCase{"View Option/FontSize Percentage", 5000, &indEnviron::fontSizePercentage, 1000},
        RangeCase{"View Option/FontSize Printer", 20, &indEnviron::printerFontSize, 12},
        RangeCase{"View Option/FontSize Printer", 3, &indEnviron::printerFontSize, 8}));

// A window rectangle as stored, and as windowBounds() should return it for the work area used
// below.
struct BoundsCase {
    QRect stored;
    QRect shown;
};

class indEnvironBounds : public indEnvironTest, public testing::WithParamInterface<BoundsCase> {};

TEST_P(indEnvironBounds, WindowOutsideTheWorkAreaIsPulledBack) {
    auto env = start();
    const QRect s = GetParam().stored;
    env->windowLeft = s.x();
    env->windowTop = s.y();
    env->windowWidth = s.width();
    env->windowHeight = s.height();
    // The work area starts 30 pixels down and spans x 0..1600 and y 30..900.
    EXPECT_EQ(env->windowBounds(QRect(0, 30, 1600, 870)), GetParam().shown);
}

// For a window at 3000,2000, x is pulled to 1600 - 16 = 1584 and y to 900 - 16 = 884, leaving a
// 16-pixel strip inside the area. For one at x = -900, x is pushed to -784, so -784 + 800 = 16
// pixels remain, and its top of 10 rises to the area's top of 30. Sizes never change, and a window
// already inside stays where it is.
INSTANTIATE_TEST_SUITE_P(Table, indEnvironBounds,
                         testing::Values(BoundsCase{{100, 100, 800, 600}, {100, 100, 800, 600}},
                                         BoundsCase{{3000, 2000, 800, 600}, {1584, 884, 800, 600}},
                                         BoundsCase{{-900, 10, 800, 600}, {-784, 30, 800, 600}}));

// Only a port the user's settings hold counts as chosen; the defaults' COM 1 does not.
TEST_F(indEnvironTest, APortIsStoredOnceARunHasWrittenIt) {
    // The first start finds no user file, and its destruction writes one, which is why the second
    // start on the next line sees a stored port.
    EXPECT_FALSE(start()->portStored());
    EXPECT_TRUE(start()->portStored());
    drop("Global/ComPort");
    EXPECT_FALSE(start()->portStored());
    // A marker value the reader rejects makes the whole store read as defaults, so the port counts
    // as not stored either.
    poke("Global/BBT", 0);
    EXPECT_FALSE(start()->portStored());
}

// What changed is written while the program runs, so that a crash loses none of it; nothing is
// written while nothing changed.
TEST_F(indEnvironTest, AChangedSettingIsWrittenBeforeTheExit) {
    storeValidSettings();
    auto env = start();
    // Deleting the file after the constructor has read it lets the next step prove that
    // writeChanges() writes nothing when no field has changed.
    QFile::remove(places.userFile);
    env->writeChanges();
    EXPECT_FALSE(QFile::exists(places.userFile));
    // Two changes of different kinds, a number and the recent list, must both reach the file in
    // the one call.
    env->comPort = 7;
    env->recent.AddFirst("/tmp/a.kcf");
    env->writeChanges();
    QSettings store(places.userFile, QSettings::IniFormat);
    EXPECT_EQ(store.value("Global/ComPort").toInt(), 7);
    EXPECT_EQ(store.value("Recent File List/Recent0").toString(), "/tmp/a.kcf");
    // A store read back after a crash is whole: the placement is the one the run started with.
    const indEnviron crashed(indEnviron::Places{{}, {}, places.userFile, places.machineFile},
                             QStringList{}, Screen);
    // This object has no lock name or lock folder and reads the file the way a start after a crash
    // would. It sees the written changes, while the destination and width, which never changed,
    // come from the store that storeValidSettings() left.
    EXPECT_EQ(crashed.comPort, 7);
    EXPECT_EQ(crashed.destination, 6);
    EXPECT_EQ(crashed.windowWidth, env->windowWidth);
}

TEST_F(indEnvironTest, ReadingStopsAtTheFirstMissingValueAndKeepsWhatCameBefore) {
    storeValidSettings();
    // Toolbar Visible sits between the two font sizes in the reading order. The percentage read
    // before it keeps 150, the printer size read after it falls back to its default of 10 instead
    // of the stored 11, and destination and setupDone return to their first-start values.
    drop("View Option/Toolbar Visible");
    auto env = start();
    EXPECT_EQ(env->fontSizePercentage, 150);
    EXPECT_EQ(env->printerFontSize, 10);
    EXPECT_EQ(env->destination, indEnviron::NoDestination);
    EXPECT_EQ(env->setupDone, 0);
}

TEST_F(indEnvironTest, WithoutTheMarkerEverythingIsDefault) {
    storeValidSettings();
    // A marker value other than the one a run writes rejects the store as a whole; after reading,
    // the object holds the valid marker, so its next write produces a store that reads back.
    poke("Global/BBT", 1);
    auto env = start();
    EXPECT_EQ(env->comPort, 1);
    EXPECT_EQ(env->fontSizePercentage, 100);
    EXPECT_EQ(env->destination, indEnviron::NoDestination);
    EXPECT_EQ(env->settingsMarker, indEnviron::ValidMarker);
}

TEST_F(indEnvironTest, EtcDataWithWrongCheckBitsOrAnUnknownDestinationLeadsToTheInitialSetup) {
    storeValidSettings();
    // Two bad words are tried. Flipping the lowest bit of a valid destination-6 word breaks its
    // check bits, and a correctly encoded word names destination 20, which is not known. Each
    // start is a separate run over the same poked value.
    for (const int word : {clsEtcData::encode(6, 0, 1) ^ 1, clsEtcData::encode(20, 1, 1)}) {
        poke("Setup/Etc Data", word);
        auto env = start();
        EXPECT_EQ(env->destination, indEnviron::NoDestination) << word;
        EXPECT_EQ(env->setupDone, 0);
    }
}

TEST_F(indEnvironTest, OptionFlagsWithoutADestinationSurviveARun) {
    {
        auto env = start();
        // No destination is chosen in this run, yet the flags must be kept and read back while the
        // setup stays unfinished.
        env->optionFlagA = 1;
        env->optionFlagB = 1;
    }
    auto env = start();
    EXPECT_EQ(env->destination, indEnviron::NoDestination);
    EXPECT_EQ(env->optionFlagA, 1);
    EXPECT_EQ(env->optionFlagB, 1);
    EXPECT_EQ(env->setupDone, 0);
}

TEST_F(indEnvironTest, SetupArgumentInAnyCaseForcesTheInitialSetup) {
    storeValidSettings();
    // Without the argument the same store counts as set up; /SETUP clears setupDone only and keeps
    // the stored destination.
    EXPECT_EQ(start({"mavik"})->setupDone, 1);
    auto env = start({"mavik", "/SETUP"});
    EXPECT_EQ(env->destination, 6);
    EXPECT_EQ(env->setupDone, 0);
}

TEST_F(indEnvironTest, SecondInstanceNeitherReadsNorWrites) {
    storeValidSettings();
    auto first = start();
    {
        // The first object still holds the lock, so this one is refused. It keeps the default port
        // 1 instead of the stored 4, and its change to 9 is not written when it is destroyed.
        auto second = start();
        EXPECT_FALSE(second->allowedToRun());
        EXPECT_EQ(second->comPort, 1);
        second->comPort = 9;
    }
    // The first run ends before the check, so that its own write of the unchanged port 4 is what
    // the next start reads.
    first.reset();
    EXPECT_EQ(start()->comPort, 4);
}

TEST_F(indEnvironTest, LongRunningInstanceStillHoldsTheLock) {
    auto first = start();
    const QString lockFile = places.lockDirectory + '/' + places.lockName + ".lock";
    QFile file(lockFile);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Backdating the lock file by a day shows that age alone does not free the lock while its
    // holder still runs.
    file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    file.close();
    EXPECT_FALSE(start()->allowedToRun());
}

TEST_F(indEnvironTest, LockLeftByACrashedInstanceDoesNotBlock) {
    // The child takes the lock and leaves through _exit without unlocking, so a lock file naming a
    // process that no longer exists stays behind.
    const pid_t child = fork();
    if (child == 0) {
        QLockFile crashed(places.lockDirectory + '/' + places.lockName + ".lock");
        // The lock folder may not exist yet, and tryLock needs it.
        QDir().mkpath(places.lockDirectory);
        _exit(crashed.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit code 0 proves the child really got the lock; only then does the parent's successful
    // start show that a dead holder does not block.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(start()->allowedToRun());
}

} // namespace

namespace {

TEST(indEnvironLanguage, MachineValueFirstThenAJapaneseLocale) {
    struct Case {
        const char* machine;
        const char* locale;
        int language;
    };
    // Each row is machine value, locale, expected language. A machine value of 0 or 1 decides
    // whatever the locale is, an empty one falls back to the locale, where ja_JP.UTF-8 gives 1,
    // and in these rows any other machine value gives 0.
    const Case cases[] = {{"", "ja_JP.UTF-8", 1},
                          {"0", "ja_JP.UTF-8", 0},
                          {"1", "C", 1},
                          {"", "en_US.UTF-8", 0},
                          {"", "", 0},
                          {"7", "ja", 0},
                          {"x", "ja_JP", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(indEnviron::languageOf(c.machine, c.locale), c.language)
            << c.machine << " " << c.locale;
}

// The machine-wide file is found in the system configuration folders, so it can be tried
// without root.
TEST(indEnvironLanguage, MachineFileComesFromTheSystemConfigurationFolders) {
    QTemporaryDir folder;
    // The Vemo/Mavik.conf layout below a configuration folder is where standardPlaces() is
    // expected to find the machine file.
    QDir(folder.path()).mkpath("xdg/Vemo");
    const QString file = folder.filePath("xdg/Vemo/Mavik.conf");
    QSettings(file, QSettings::IniFormat).setValue("Language", 1);
    const QByteArray before = qgetenv("XDG_CONFIG_DIRS");
    // A folder without the file comes first in the list, so the match can only come from searching
    // on to the second entry.
    qputenv("XDG_CONFIG_DIRS", (folder.filePath("none") + ":" + folder.filePath("xdg")).toUtf8());
    const indEnviron::Places places = indEnviron::standardPlaces();
    // The variable is restored right after the call, before any assertion can end the test early
    // and leave it changed for later tests.
    qputenv("XDG_CONFIG_DIRS", before);
    EXPECT_EQ(places.machineFile, file);
    indEnviron::Places mine{"language test lock", folder.path() + "/run",
                            folder.path() + "/user.conf", places.machineFile};
    indEnviron settings(mine, {"mavik"}, QSize(1280, 800));
    EXPECT_EQ(settings.language, 1);
}

} // namespace
