// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiPortMenu.h"

#include "cmcBody.h"
#include "cmcCellNames.h"
#include "cmcGTex.h"
#include "cmcPortBinding.h"
#include "indEnviron.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

// The menu bar owns this object; the Port menu is searched once here, and its items are rebuilt
// each time that menu is about to show.
cuiPortMenu::cuiPortMenu(QMenuBar& bar, indEnviron& store, cmcGTex& definitions, Choice choose)
    : QObject(&bar), settings(store), table(definitions), chosen(std::move(choose)) {
    find(bar);
    if (portMenu)
        connect(portMenu, &QMenu::aboutToShow, this, &cuiPortMenu::refresh);
}

QMenu* cuiPortMenu::menu() const {
    return portMenu;
}

// The builder gives each line of the body one action, in order, so the place of "More..." in
// the definitions is its place in the menu bar.
void cuiPortMenu::find(QMenuBar& bar) {
    // Reads the same main menu definitions the builder used, so the index of a top entry here is
    // its index in the menu bar.
    cmcBody body;
    body.readNested(table, "GI_Menu_Main");
    const QList<QAction*> menus = bar.actions();
    for (size_t top = 0; top < body.items().size() && qsizetype(top) < menus.size(); ++top) {
        const std::vector<cmcBody::Item>& lines = body.items()[top].children;
        QMenu* menu = menus[qsizetype(top)]->menu();
        // The first line linked to CL_Menu_Port_Usb is "More..."; the action at the same position
        // in that menu becomes the anchor for device items.
        for (size_t line = 0; menu && line < lines.size(); ++line) {
            if (lines[line].cell->link() != cmcCellNames::CL_Menu_Port_Usb ||
                qsizetype(line) >= menu->actions().size())
                continue;
            portMenu = menu;
            more = menu->actions()[qsizetype(line)];
            return;
        }
    }
}

void cuiPortMenu::refresh() {
    // Items and separator from the last opening are deleted before building again.
    qDeleteAll(items);
    items.clear();
    if (!more)
        return;
    // The list is kept so that choosing an item maps its path against the same devices that were
    // shown.
    present = cmcPortBinding::usbFirst(deviceSource());
    const QString current = settings.portDevice(settings.comPort);
    for (const cuiComPortDialog::Device& device : present) {
        if (cuiComPortDialog::opensAsStandardPort(settings, device.path))
            continue;
        // The item for the device now bound to the port is checked.
        QAction* item = addItem(cuiComPortDialog::caption(device, table), device.path == current);
        connect(item, &QAction::triggered, this, [this, path = device.path] { choose(path); });
    }
    const bool bound = settings.portDevices().contains(settings.comPort);
    // A bound device no longer on disk is listed checked but disabled, so the port's missing
    // device is still visible.
    if (bound && !QFileInfo::exists(current))
        addItem(cuiComPortDialog::boundCaption(current, table), true)->setEnabled(false);
    if (items.isEmpty())
        return;
    // The separator goes above the first item and is kept in the list so the next refresh deletes
    // it as well.
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    portMenu->insertAction(items.first(), separator);
    items.prepend(separator);
}

QAction* cuiPortMenu::addItem(const QString& caption, bool current) {
    // Doubled '&' shows literally instead of making a mnemonic.
    auto* item = new QAction(QString(caption).replace('&', "&&"), this);
    item->setCheckable(true);
    item->setChecked(current);
    // Each item goes just before "More...", so the devices keep their list order above it.
    portMenu->insertAction(more, item);
    items.append(item);
    return item;
}

void cuiPortMenu::choose(const QString& device) {
    // A device with no port to bind to changes nothing.
    const std::optional<int> port =
        cmcPortBinding::portFor(settings.portDevices(), present, device);
    if (!port)
        return;
    // The binding is stored before the callback runs, so the callback sees it.
    settings.setPortDevice(*port, device);
    chosen(*port);
}
