// SPDX-License-Identifier: GPL-3.0-or-later
#include "indEnviron.h"

#include "clsEtcData.h"
#include "indRecoveryFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace {

// The lock file's name is this text with ".lock" appended, in the runtime folder.
const char LockName[] = "Vemo Mavik APP Exclusive Mutex";
// Appended both to the user's configuration folder and to each system configuration folder.
const char SettingsFile[] = "/Vemo/Mavik.conf";
const char MachineFile[] = "/etc/xdg/Vemo/Mavik.conf";
// Ten recent entries, stored as Recent0 to Recent9.
const int RecentSlots = 10;

// A value that is missing or not a number ends the reading.
bool readInt(QSettings& store, const char* key, int& field, int low = INT_MIN, int high = INT_MAX) {
    bool ok = false;
    const int value = store.value(key).toString().toInt(&ok);
    if (!store.contains(key) || !ok)
        return false;
    field = std::clamp(value, low, high);
    return true;
}

// A key that is present with an empty value still counts as read.
bool readText(QSettings& store, const QString& key, QString& field) {
    if (!store.contains(key))
        return false;
    field = store.value(key).toString();
    return true;
}

// Reads one section: opens its group, runs the reader, closes it again.
template <typename Reader> bool inSection(QSettings& store, const char* name, Reader reader) {
    store.beginGroup(name);
    // The group is closed whether the reader completes or stops early, so later sections start
    // from the top level.
    const bool complete = reader();
    store.endGroup();
    return complete;
}

} // namespace

// The machine-wide file is the first one in the system configuration folders (XDG_CONFIG_DIRS,
// /etc/xdg by default), so that it can be tried without root.
QString indEnviron::machineSettingsFile() {
    const QStringList folders =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation).mid(1);
    for (const QString& folder : folders) {
        const QString file = folder + SettingsFile;
        if (QFileInfo::exists(file))
            return file;
    }
    return MachineFile;
}

indEnviron::Places indEnviron::standardPlaces(Locking locking) {
    const QString userFile =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + SettingsFile;
    // An unlocked environment has no lock and no recovery file, so several instances may run at
    // once.
    if (locking == Unlocked)
        return {{}, {}, userFile, machineSettingsFile()};
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return {LockName, runtime, userFile, machineSettingsFile(),
            indRecoveryFile::standardPath(runtime)};
}

indEnviron::indEnviron(const Places& givenPlaces, const QStringList& arguments, QSize screenSize)
    : places(givenPlaces), screen(screenSize) {
    // Defaults come first, so every field has a value even when the lock fails or the reading
    // stops early.
    applyDefaults();
    // Without the lock nothing is read, and since mayRun stays false, neither writeChanges nor the
    // destructor writes the file.
    if (!takeLock())
        return;
    QSettings store(places.userFile, QSettings::IniFormat);
    readUserSettings(store);
    // A missing or different marker discards everything read; a valid marker with a file that ends
    // early keeps what was read and defaults for the rest.
    if (settingsMarker != ValidMarker)
        applyDefaults();
    // Ports and print choices are read in every case, even after the defaults were restored.
    readPorts(store);
    readPrintChoices(store);
    for (const QString& argument : arguments)
        if (argument.toLower() == "/setup")
            setupDone = 0;
    readLanguage();
    // This snapshot lets writeChanges skip writing while nothing stored has changed.
    written = savedValues();
}

bool indEnviron::takeLock() {
    if (places.lockName.isEmpty()) {
        mayRun = true;
        return mayRun;
    }
    // The runtime folder is created if missing, because tryLock cannot create a file in a folder
    // that does not exist.
    QDir().mkpath(places.lockDirectory);
    lock = std::make_unique<QLockFile>(places.lockDirectory + '/' + places.lockName + ".lock");
    // Only a lock whose owner is gone is stale; its age says nothing about a long session.
    lock->setStaleLockTime(0);
    // A zero timeout makes tryLock return at once instead of waiting for another instance.
    mayRun = lock->tryLock(0);
    return mayRun;
}

indEnviron::~indEnviron() {
    // Only an instance that holds the lock and has a valid marker writes the file back.
    if (mayRun && settingsMarker == ValidMarker)
        write();
}

void indEnviron::applyDefaults() {
    recent.Clear();
    settingsMarker = ValidMarker;
    fontSizePercentage = 100;
    toolbarVisible = 1;
    printerFontSize = 10;
    comPort = 1;
    comPortRead = false;
    highCloneSpeed = 1;
    currentDirectory.clear();
    // For a 1920x1080 screen: width min(1728, 800) = 800, height min(972, 600) = 600, left (1920 -
    // 800) / 2 = 560, top (1080 - 600) * 0.3 = 144.
    windowWidth = std::min(static_cast<int>(screen.width() * 0.9), 800);
    windowHeight = std::min(static_cast<int>(screen.height() * 0.9), 600);
    windowLeft = (screen.width() - windowWidth) / 2;
    windowTop = static_cast<int>((screen.height() - windowHeight) * 0.3);
    splitter = 200;
    splitterStored = false;
    modelType = 0;
    setupDone = 0;
    destination = NoDestination;
    optionFlagA = 0;
    optionFlagB = 0;
}

bool indEnviron::readUserSettings(QSettings& store) {
    // Cleared first, so a file without the BBT key counts as invalid in the constructor.
    settingsMarker = 0;
    return readGlobal(store) && readRecent(store) && readView(store) && readWindow(store) &&
           readSetup(store);
}

bool indEnviron::readGlobal(QSettings& store) {
    return inSection(store, "Global", [&] {
        if (!readInt(store, "BBT", settingsMarker))
            return false;
        // comPortRead records whether the port was present and a number, clamped into FirstPort to
        // LastPort; a missing port ends the reading of all later sections.
        comPortRead = readInt(store, "ComPort", comPort, FirstPort, LastPort);
        return comPortRead && readInt(store, "ComSpeedHigh", highCloneSpeed, 0, 1) &&
               readText(store, "Current Directory", currentDirectory);
    });
}

bool indEnviron::readRecent(QSettings& store) {
    return inSection(store, "Recent File List", [&] {
        for (int i = 0; i < RecentSlots; ++i) {
            QString path;
            // A missing slot ends the reading; the paths before it stay in the list.
            if (!readText(store, QString("Recent%1").arg(i), path))
                return false;
            // Unused places are stored as empty texts; they are no files.
            if (!path.isEmpty())
                recent.AddLast(path);
        }
        return true;
    });
}

bool indEnviron::readView(QSettings& store) {
    return inSection(store, "View Option", [&] {
        return readInt(store, "FontSize Percentage", fontSizePercentage, 25, 1000) &&
               readInt(store, "Toolbar Visible", toolbarVisible) &&
               readInt(store, "FontSize Printer", printerFontSize, 8, 12);
    });
}

bool indEnviron::readWindow(QSettings& store) {
    return inSection(store, "Window Position", [&] {
        return readInt(store, "Left", windowLeft) && readInt(store, "Top", windowTop) &&
               readInt(store, "Width", windowWidth) && readInt(store, "Height", windowHeight) &&
               readInt(store, "SplitterV", splitter) && (splitterStored = true);
    });
}

bool indEnviron::readSetup(QSettings& store) {
    return inSection(store, "Setup", [&] {
        int word = 0;
        // A missing Etc Data ends the reading with the defaults still in place.
        if (!readInt(store, "ModelType", modelType) || !readInt(store, "Etc Data", word))
            return false;
        takeEtcData(word);
        return true;
    });
}

void indEnviron::takeEtcData(int word) {
    const clsEtcData::Decoded decoded = clsEtcData::decode(word);
    // Only the indexes of built-in destinations are taken; anything else means none stored.
    // The option flags of a sound word stay even without a destination: the band plan of no
    // destination still follows them.
    const bool usable = decoded.valid && decoded.destination < NoDestination;
    destination = usable ? decoded.destination : NoDestination;
    optionFlagA = decoded.valid ? decoded.flagA : 0;
    optionFlagB = decoded.valid ? decoded.flagB : 0;
    // setupDone becomes 1 only with a usable destination, so without one the setup runs again.
    setupDone = usable ? 1 : 0;
}

void indEnviron::readPorts(QSettings& store) {
    store.beginGroup("Ports");
    for (const QString& key : store.childKeys()) {
        bool ok = false;
        // A key such as "COM3" gives port 3; other keys and ports that validPort refuses are
        // ignored.
        const int port = key.startsWith("COM") ? key.mid(3).toInt(&ok) : 0;
        if (ok && validPort(port))
            boundDevices.insert(port, store.value(key).toString());
    }
    store.endGroup();
}

void indEnviron::readPrintChoices(QSettings& store) {
    inSection(store, "Print Choices", [&] {
        // Each choice is optional: a missing one keeps its current value, and the section always
        // counts as complete.
        readInt(store, "Orientation", printOrientation, 0, 2);
        readInt(store, "Used Only", printUsedOnly, 0, 1);
        readInt(store, "Fit Width", printFitWidth, 0, 1);
        readInt(store, "Light Headers", printLightHeaders, 0, 1);
        return true;
    });
}

void indEnviron::readLanguage() {
    language = languageIn(places.machineFile);
}

int indEnviron::languageIn(const QString& machineFile) {
    QSettings machine(machineFile, QSettings::IniFormat);
    return languageOf(machine.value("Language").toString(), localeName());
}

// The locale messages are shown in, by the variables' usual precedence.
QByteArray indEnviron::localeName() {
    // The first nonempty variable wins; with none set the locale is empty.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

int indEnviron::languageOf(const QString& machineValue, const QByteArray& locale) {
    bool ok = false;
    const int value = machineValue.toInt(&ok);
    // A machine value of 0 or 1 is taken as it is. Otherwise a locale such as "ja_JP.UTF-8" gives
    // 1 only when the machine value is empty; a nonempty value such as "2" gives 0.
    if (ok && (value == 0 || value == 1))
        return value;
    // Without a machine-wide choice a Japanese desktop gets the Japanese edition.
    return machineValue.isEmpty() && locale.startsWith("ja") ? 1 : 0;
}

QRect indEnviron::windowBounds(const QRect& workArea) const {
    constexpr int Margin = 16;
    const int areaRight = workArea.x() + workArea.width();
    const int areaBottom = workArea.y() + workArea.height();
    int left = windowLeft;
    int top = windowTop;
    // With a work area at x 0 and width 1920, a left of 2000 becomes 1904, leaving 16 pixels
    // visible.
    if (left > areaRight - Margin)
        left = areaRight - Margin;
    if (top > areaBottom - Margin)
        top = areaBottom - Margin;
    if (left + windowWidth < workArea.x() + Margin)
        left = workArea.x() + Margin - windowWidth;
    if (top < workArea.y())
        top = workArea.y();
    return QRect(left, top, windowWidth, windowHeight);
}

QString indEnviron::portDevice(int port) const {
    // A port without a bound device falls back to its standard device.
    return boundDevices.value(port, standardDevice(port));
}

void indEnviron::setPortDevice(int port, const QString& path) {
    // An empty path removes the binding, so the port returns to its standard device.
    if (path.isEmpty())
        boundDevices.remove(port);
    else
        boundDevices.insert(port, path);
}

void indEnviron::write() {
    QSettings store(places.userFile, QSettings::IniFormat);
    store.beginGroup("Global");
    store.setValue("BBT", settingsMarker);
    store.setValue("ComPort", comPort);
    store.setValue("ComSpeedHigh", highCloneSpeed);
    store.setValue("Current Directory", currentDirectory);
    store.endGroup();
    store.beginGroup("Recent File List");
    for (int i = 0; i < RecentSlots; ++i)
        store.setValue(QString("Recent%1").arg(i), recent.at(i));
    store.endGroup();
    store.beginGroup("View Option");
    store.setValue("FontSize Percentage", fontSizePercentage);
    store.setValue("Toolbar Visible", toolbarVisible);
    store.setValue("FontSize Printer", printerFontSize);
    store.endGroup();
    store.beginGroup("Window Position");
    store.setValue("Left", windowLeft);
    store.setValue("Top", windowTop);
    store.setValue("Width", windowWidth);
    store.setValue("Height", windowHeight);
    store.setValue("SplitterV", splitter);
    store.endGroup();
    store.beginGroup("Setup");
    store.setValue("ModelType", modelType);
    // The destination and both option flags go back into one word, which takeEtcData decodes on
    // the next start.
    store.setValue("Etc Data", clsEtcData::encode(destination, optionFlagA, optionFlagB));
    store.endGroup();
    store.beginGroup("Print Choices");
    store.setValue("Orientation", printOrientation);
    store.setValue("Used Only", printUsedOnly);
    store.setValue("Fit Width", printFitWidth);
    store.setValue("Light Headers", printLightHeaders);
    store.endGroup();
    // The whole section is removed first, so ports no longer bound disappear from the file.
    store.remove("Ports");
    store.beginGroup("Ports");
    for (auto it = boundDevices.cbegin(); it != boundDevices.cend(); ++it)
        store.setValue(QString("COM%1").arg(it.key()), it.value());
    store.endGroup();
    store.sync();
    // The snapshot is taken again after writing, so writeChanges compares with what is now on
    // disk.
    written = savedValues();
}

void indEnviron::writeChanges() {
    // Writes only under the same conditions as the destructor, and only when a stored value
    // differs from the last snapshot.
    if (mayRun && settingsMarker == ValidMarker && savedValues() != written)
        write();
}

QVariantList indEnviron::savedValues() const {
    // Only values that write stores are listed, so a change to language, setupDone, comPortRead or
    // splitterStored alone causes no write.
    QVariantList values{settingsMarker,     comPort,        highCloneSpeed,  currentDirectory,
                        fontSizePercentage, toolbarVisible, printerFontSize, windowLeft,
                        windowTop,          windowWidth,    windowHeight,    splitter,
                        modelType,          destination,    optionFlagA,     optionFlagB,
                        printOrientation,   printUsedOnly,  printFitWidth,   printLightHeaders};
    for (int i = 0; i < RecentSlots; ++i)
        values << recent.at(i);
    // The recent slots and the port bindings are part of the snapshot, so changing them alone is
    // enough for writeChanges to write.
    for (auto it = boundDevices.cbegin(); it != boundDevices.cend(); ++it)
        values << it.key() << it.value();
    return values;
}
