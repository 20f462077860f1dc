// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiComPortDialog.h"

#include "cmcAppMessage.h"
#include "cmcFont.h"
#include "cmcGTex.h"
#include "cmcPortBinding.h"
#include "cmcPrompt.h"
#include "cuiLook.h"
#include "indEnviron.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTreeWidget>

namespace {

// Columns is the count, used for the number of columns and for the header loop.
enum DeviceColumn { Path, Description, Maker, SerialNumber, Columns };

// Device lines: the list's caption, its four column headers, and the standard device's entry.
enum DeviceText { ListCaption = 0, FirstHeader = 1, StandardEntry = 5 };

// Items keep their device path under this role, so the shown text can differ from it, as it does
// for the kept item that shows an absent device.
constexpr int PathRole = Qt::UserRole;
// COM 1 to 4, which the menu and the initial setup name on their own.
constexpr int StandardPorts = 4;

// Lines of the entry that names a present device.
enum PresentText { WithMaker, WithOneDetail, PathOnly };

// A port counts as USB when it has a vendor ID or its name is of the ttyUSB or ttyACM kind.
bool isUsb(const QSerialPortInfo& info) {
    const QString name = info.portName();
    return info.hasVendorIdentifier() || name.startsWith("ttyUSB") || name.startsWith("ttyACM");
}

} // namespace

// True when any of COM 1 to 4 is bound to the device. The initial setup skips such devices, since
// their COM buttons already name them.
bool cuiComPortDialog::opensAsStandardPort(const indEnviron& settings, const QString& device) {
    for (int port = 1; port <= StandardPorts; ++port) {
        if (settings.portDevice(port) == device)
            return true;
    }
    return false;
}

QList<cuiComPortDialog::Device> cuiComPortDialog::presentDevices() {
    QList<Device> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.append({info.systemLocation(), info.description(), info.manufacturer(),
                        info.serialNumber(), isUsb(info) ? Device::Usb : Device::Other});
    return devices;
}

QString cuiComPortDialog::caption(const Device& device, cmcGTex& table) {
    // Example: a device with a description but no maker takes the one-detail line with description
    // + maker, which is the description alone. A device with neither takes the path-only line.
    const QByteArray path = device.path.toLocal8Bit();
    const QByteArray description = table.stored(device.description);
    const QByteArray maker = table.stored(device.maker);
    const char* key = "GI_AppInd_Opt_ComSel_Present";
    QByteArray text;
    if (!description.isEmpty() && !maker.isEmpty())
        text = cmcGTex::formatted(table.GetText(key, WithMaker), path.constData(),
                                  description.constData(), maker.constData());
    else if (!description.isEmpty() || !maker.isEmpty())
        text = cmcGTex::formatted(table.GetText(key, WithOneDetail), path.constData(),
                                  (description + maker).constData());
    else
        text = cmcGTex::formatted(table.GetText(key, PathOnly), path.constData());
    return table.display(text);
}

QString cuiComPortDialog::boundCaption(const QString& device, cmcGTex& table) {
    // An empty path, or one that exists, is shown as it is; only a missing device gets the absent
    // caption.
    if (device.isEmpty() || QFileInfo::exists(device))
        return device;
    const QByteArray path = device.toLocal8Bit();
    return table.display(
        cmcGTex::formatted(table.GetText("GI_AppInd_Opt_ComSel_Absent"), path.constData()));
}

cuiComPortDialog::cuiComPortDialog(indEnviron& store, cmcGTex& definitions,
                                   const QList<Device>& devices, QWidget* owner)
    : QDialog(owner), settings(store), table(definitions) {
    setObjectName("ComPortDialog");
    cmcFont font;
    font.apply(table.GetText("CellModel_BasicDialog"));
    setFont(cuiLook::font(font));
    setWindowTitle(text("GI_AppInd_Opt_ComSel_Caption"));
    // The order matters: sizeControls needs the controls and buttons built, and showDeviceOf needs
    // standardItem.
    buildControls(devices);
    sizeControls();
    showDeviceOf(settings.comPort);
    // Typing replaces the number.
    number->selectAll();
    number->setFocus();
}

QString cuiComPortDialog::text(const char* key, int line) const {
    return table.display(table.GetText(key, line));
}

void cuiComPortDialog::buildControls(const QList<Device>& devices) {
    auto* notice = new QLabel(text("GI_AppInd_Opt_ComSel_Notice"), this);
    number = new QLineEdit(QString::number(settings.comPort), this);
    number->setObjectName("Number");
    notice->setBuddy(number);
    // textEdited comes only from typing, so each keystroke moves the marked device. Text that is
    // not a number reads as 0.
    connect(number, &QLineEdit::textEdited, this,
            [this](const QString& typed) { showDeviceOf(typed.trimmed().toInt()); });

    deviceList = new QTreeWidget(this);
    deviceList->setObjectName("Devices");
    deviceList->setRootIsDecorated(false);
    deviceList->setColumnCount(Columns);
    QStringList headers;
    for (int column = 0; column < Columns; ++column)
        headers << text("GI_AppInd_Opt_ComSel_Devices", FirstHeader + column);
    deviceList->setHeaderLabels(headers);
    // USB devices come first, each item holding its path under PathRole.
    for (const Device& device : cmcPortBinding::usbFirst(devices)) {
        auto* item = new QTreeWidgetItem(
            deviceList, {device.path, device.description, device.maker, device.serialNumber});
        item->setData(Path, PathRole, device.path);
    }
    // The standard entry stays last and keeps an empty path, so choosing it gives an empty device.
    standardItem = new QTreeWidgetItem(deviceList);
    standardItem->setData(Path, PathRole, QString());
    auto* caption = new QLabel(text("GI_AppInd_Opt_ComSel_Devices", ListCaption), this);
    caption->setBuddy(deviceList);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(text("GI_AppInd_Opt_ComSel_Buttons", 0), QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    buttons->addButton(text("GI_AppInd_Opt_ComSel_Buttons", 1), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* choice = new QHBoxLayout;
    choice->addWidget(notice);
    choice->addWidget(number, 0, Qt::AlignVCenter);
    choice->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    // Half a text line of space between the number and the device list.
    layout->addSpacing(notice->fontMetrics().height() / 2);
    layout->addWidget(caption);
    layout->addWidget(deviceList);
    layout->addWidget(buttons, 0, Qt::AlignRight);
}

// The number field fits three digits with room; the buttons fit "Cancel" with room and are
// twice the text height.
void cuiComPortDialog::sizeControls() {
    const QFontMetrics metrics(font());
    number->setFixedWidth(metrics.horizontalAdvance("255WWWW"));
    const QString sample = text("GI_AppInd_Opt_ComSel_SizeOfButtons");
    // Every push button of the dialog, including those of the button box, gets the same width and
    // twice the text height.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setFixedSize(metrics.horizontalAdvance(sample), metrics.height() * 2);
    deviceList->setMinimumWidth(metrics.averageCharWidth() * 100);
    deviceList->setMinimumHeight(metrics.lineSpacing() * 8);
    // The path column fits a USB path with two digits.
    deviceList->header()->resizeSection(Path, metrics.horizontalAdvance("/dev/ttyUSB00WW"));
    deviceList->header()->resizeSection(Description, metrics.averageCharWidth() * 36);
}

// Marks the device the number opens now. The standard entry names that number's own device; a
// stored device that is not present keeps an entry of its own, so OK does not drop it.
void cuiComPortDialog::showDeviceOf(int port) {
    // Example: for a valid port 2, the standard entry shows standardDevice(2), and a listed device
    // with that same path is hidden because the standard entry stands for it. If port 2 is bound
    // to a listed device, that item is marked; if it is bound to a device not listed, keptItem
    // shows it. An invalid number blanks the standard entry and marks it.
    const bool valid = indEnviron::validPort(port);
    const QString standardPath = valid ? indEnviron::standardDevice(port) : QString();
    standardItem->setText(Path, standardPath);
    standardItem->setText(Description,
                          valid ? text("GI_AppInd_Opt_ComSel_Devices", StandardEntry) : QString());
    const QString device = valid ? settings.portDevice(port) : QString();
    QTreeWidgetItem* current = standardItem;
    for (int i = 0; i < deviceList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = deviceList->topLevelItem(i);
        if (item == standardItem)
            continue;
        const QString path = item->data(Path, PathRole).toString();
        item->setHidden(path == standardPath);
        if (path == device && device != standardPath)
            current = item;
    }
    if (current == standardItem && device != standardPath)
        current = keptItem(device);
    deviceList->setCurrentItem(current);
}

QTreeWidgetItem* cuiComPortDialog::keptItem(const QString& device) {
    // A single kept item is made when first needed and then reused, with its text and path
    // replaced on each call.
    if (!stored)
        stored = new QTreeWidgetItem(deviceList);
    stored->setText(Path, boundCaption(device, table));
    stored->setData(Path, PathRole, device);
    return stored;
}

QString cuiComPortDialog::chosenDevice() const {
    const QTreeWidgetItem* item = deviceList->currentItem();
    // No current item gives the empty string.
    return item ? item->data(Path, PathRole).toString() : QString();
}

void cuiComPortDialog::accept() {
    // An out-of-range number shows a message and leaves the dialog open with the number selected
    // for retyping. A valid one stores the port and its chosen device before the dialog closes.
    const int port = number->text().trimmed().toInt();
    if (!indEnviron::validPort(port)) {
        cmcPrompt::app().message(
            cmcAppMessage::titled(table.GetText("GI_AppInd_Opt_ComSel_OutofRange"), cmcPrompt::Ok,
                                  cmcPrompt::AnswerOk, cmcPrompt::Stop));
        number->setFocus();
        number->selectAll();
        return;
    }
    settings.comPort = port;
    settings.setPortDevice(port, chosenDevice());
    QDialog::accept();
}
