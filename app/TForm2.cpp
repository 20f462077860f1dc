// SPDX-License-Identifier: GPL-3.0-or-later
#include "TForm2.h"

#include "cmcAppMessage.h"
#include "cmcEvMan.h"
#include "cmcEvent.h"
#include "cmcFont.h"
#include "cmcGTex.h"
#include "cmcPortBinding.h"
#include "cmcPrompt.h"
#include "cuiLook.h"
#include "indEnviron.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The four COM choices that have radio buttons of their own. COM[i] stands for port i + 1, and any
// higher port goes through the edit field.
constexpr int StandardPorts = 4;

} // namespace

// The controls must exist before selectStoredPort checks one of them. The listener is registered
// last, and listening records it so that the destructor or closeEvent removes it at most once.
TForm2::TForm2(indEnviron& store, cmcEvMan& eventManager, cmcGTex& definitions)
    : QDialog(nullptr), settings(store), events(eventManager), table(definitions) {
    setObjectName("TForm2");
    buildControls();
    selectStoredPort();
    events.AddListener(&TForm2::onEvent, this);
    listening = true;
}

TForm2::~TForm2() {
    if (listening)
        events.RemoveListener(&TForm2::onEvent, this);
}

void TForm2::buildControls() {
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    // As the default button, OK is pressed by Enter anywhere in the dialog.
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);

    // Every radio button here, including the device buttons that showDevices adds, has this panel
    // as parent. They therefore form one exclusive group, and checking one unchecks the rest.
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Memo1 = new QPlainTextEdit(panel);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* picture = new QLabel(panel);
    picture->setPixmap(QIcon(":/mavik/icons/receiver.svg").pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* ports = new QGridLayout;
    for (int i = 0; i < StandardPorts; ++i) {
        COM[i] = new QRadioButton(panel);
        COM[i]->setObjectName(QString("COM%1").arg(i + 1));
        // One column, as the devices below: captions that name devices are long.
        ports->addWidget(COM[i], i, 0, 1, 2);
    }
    COMMore = new QRadioButton(panel);
    COMMore->setObjectName("COMMore");
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName("Edit1");
    // At most three digits, which chosenPort reads as a number.
    Edit1->setMaxLength(3);
    // textChanged fires on setText and clear as well as on typing, so filling the field from the
    // settings also checks COMMore.
    connect(Edit1, &QLineEdit::textChanged, this, &TForm2::Edit1Change);
    ports->addWidget(COMMore, StandardPorts, 0);
    ports->addWidget(Edit1, StandardPorts, 1, Qt::AlignLeft);

    // Left empty here; showDevices fills it each time the form is prepared.
    deviceColumn = new QVBoxLayout;
    auto* side = new QVBoxLayout;
    side->addWidget(picture);
    side->addLayout(ports);
    side->addLayout(deviceColumn);
    side->addStretch();
    auto* inner = new QHBoxLayout(panel);
    inner->addWidget(Memo1, 1);
    inner->addLayout(side);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(panel, 1);
    outer->addLayout(buttons);
}

// A stored port outside the four standard ones goes to the edit field.
void TForm2::selectStoredPort() {
    // Cleared first, because clearing can check COMMore through Edit1Change, and a standard choice
    // checked after it then takes over. Example: port 3 checks COM3; a port 9 that validPort
    // accepts puts "9" in the field, which checks COMMore; anything else checks COM1.
    Edit1->clear();
    const int port = settings.comPort;
    if (port >= 1 && port <= StandardPorts)
        COM[port - 1]->setChecked(true);
    else if (port > StandardPorts && indEnviron::validPort(port))
        Edit1->setText(QString::number(port));
    else
        COM[0]->setChecked(true);
}

void TForm2::prepareAndShow() {
    cmcFont font;
    font.apply(table.GetText("CellModel_InitialDialog"));
    setFont(cuiLook::font(font));
    setWindowTitle(table.display(table.GetText("GI_App_InitialSetup_Form_Caption")));
    Button1->setText(table.display(table.GetText("GI_AppInd_Opt_ComSel_Buttons", 0)));
    Button2->setText(table.display(table.GetText("GI_AppInd_Opt_ComSel_Buttons", 1)));
    // Each standard port's caption is formatted with its number and the caption of the device
    // bound to it, and boundCaption marks that device when it is absent.
    const QByteArray portCaption = table.GetText("GI_App_InitialSetup_Port");
    for (int i = 0; i < StandardPorts; ++i) {
        const QByteArray device =
            table.stored(cuiComPortDialog::boundCaption(settings.portDevice(i + 1), table));
        COM[i]->setText(table.display(cmcGTex::formatted(portCaption, i + 1, device.constData())));
    }
    COMMore->setText(table.display(table.GetText("GI_App_InitialSetup_More")));
    // A screen reader names the fields by the captions the eye reads beside them.
    Edit1->setAccessibleName(COMMore->text());
    Memo1->setAccessibleName(windowTitle());
    // The devices are listed before the memo is sized. The fixed-size constraint set afterwards
    // makes the dialog fit everything just added.
    showDevices();
    Memo1->setPlainText(table.display(table.multiLineText("GI_App_InitialSetup_Memo_Caption")));
    const QFontMetrics metrics(Memo1->font());
    // Room for about 56 average characters by 19 lines of the introduction.
    Memo1->setMinimumSize(metrics.averageCharWidth() * 56, metrics.lineSpacing() * 19);
    Edit1->setFixedWidth(metrics.horizontalAdvance("2555WW"));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // show rather than exec, so the dialog does not block; its outcome arrives later through its
    // signals and closeEvent.
    show();
    activateWindow();
}

// The devices present now, each a choice beside the COM numbers; the only USB device is
// chosen when no port is stored yet.
void TForm2::showDevices() {
    // Buttons from an earlier showing are deleted first, and deleting a widget also takes it out
    // of deviceColumn. selectStoredPort then restores the stored choice, which a device button
    // checked below replaces.
    qDeleteAll(deviceButtons);
    deviceButtons.clear();
    selectStoredPort();
    // Devices bound to COM 1 to 4 are skipped below, since the COM buttons already name them.
    present = cmcPortBinding::usbFirst(deviceSource());
    const std::optional<QString> initial = cmcPortBinding::initialChoice(
        settings.portStored() ? cmcPortBinding::PortStored : cmcPortBinding::NoPortStored, present);
    for (const cuiComPortDialog::Device& device : present) {
        if (cuiComPortDialog::opensAsStandardPort(settings, device.path))
            continue;
        auto* button =
            new QRadioButton(cuiComPortDialog::caption(device, table), COMMore->parentWidget());
        button->setObjectName(device.path);
        // When initial is empty no button matches, and the stored port stays chosen.
        button->setChecked(device.path == initial);
        deviceColumn->addWidget(button);
        deviceButtons.append(button);
    }
}

void TForm2::Edit1Change() {
    COMMore->setChecked(true);
}

// The device path is kept in the button's object name. An empty result means a COM number was
// chosen instead.
std::optional<QString> TForm2::chosenDevice() const {
    for (const QRadioButton* button : deviceButtons)
        if (button->isChecked())
            return button->objectName();
    return std::nullopt;
}

int TForm2::chosenPort() const {
    for (int i = 0; i < StandardPorts; ++i) {
        if (COM[i]->isChecked())
            return i + 1;
    }
    // With no COM button checked, the number in the edit field is used; it reads as 0 when the
    // field is empty or not a number.
    return Edit1->text().trimmed().toInt();
}

// A chosen device is bound to a COM number, which is what the settings and messages name.
void TForm2::Button1Click() {
    // A chosen device takes the COM number that portFor binds it to, or 0 when it gives none. Both
    // cases then pass the same validPort check.
    const std::optional<QString> device = chosenDevice();
    const int port =
        device ? cmcPortBinding::portFor(settings.portDevices(), present, *device).value_or(0)
               : chosenPort();
    // On an invalid port the notice is shown, and the dialog stays open with the focus on the edit
    // field.
    if (!indEnviron::validPort(port)) {
        cmcPrompt::app().message(cmcAppMessage::titled(table.GetText("GI_AppInd_Opt_ComSel_Notice"),
                                                       cmcPrompt::Ok, cmcPrompt::AnswerOk,
                                                       cmcPrompt::Stop));
        Edit1->setFocus();
        return;
    }
    if (device)
        settings.setPortDevice(port, *device);
    // The read is only requested here. The dialog stays open until the clone events arrive and
    // finishRead closes it.
    settings.comPort = port;
    events.Send(cmcEventId::ReadCloneInformation);
}

void TForm2::Button2Click() {
    // closing is set before close() so that closeEvent accepts the close instead of routing back
    // to reject.
    emit skipped();
    closing = true;
    close();
}

// Escape and the window's close button mean Cancel, except while the receiver is being read.
void TForm2::reject() {
    // CloneStarted disables the dialog, so while a read runs, Escape and the close button do
    // nothing.
    if (isEnabled())
        Button2Click();
}

void TForm2::closeEvent(QCloseEvent* event) {
    // Ignored by default. A close not started by Button2Click or finishRead becomes reject, which
    // calls Button2Click, which closes again with closing set. SetupFinished is sent before
    // MainWindowBuilt.
    event->ignore();
    if (!closing) {
        reject();
        return;
    }
    event->accept();
    if (listening) {
        events.RemoveListener(&TForm2::onEvent, this);
        listening = false;
    }
    events.Send(cmcEventId::SetupFinished);
    events.Send(cmcEventId::MainWindowBuilt);
}

// Static trampoline for the event manager; context is the this pointer given to AddListener.
void TForm2::onEvent(void* context, cmcEvent& event) {
    static_cast<TForm2*>(context)->notification(event);
}

void TForm2::notification(const cmcEvent& event) {
    switch (event.id()) {
    case cmcEventId::CloneStarted:
        if (isVisible())
            setEnabled(false);
        break;
    case cmcEventId::CloneEnded:
        // Only a CloneEnded whose first value is 0 enables the dialog again; any other value keeps
        // it disabled.
        if (isVisible() && event.first == 0)
            setEnabled(true);
        break;
    case cmcEventId::InformationWhileHidden:
        finishRead();
        break;
    default:
        break;
    }
}

// The receiver told its destination: the setup is done and the tree follows the band plan.
void TForm2::finishRead() {
    // setupDone becomes 1 only when known holds. Only then are DestinationStored sent and
    // destinationLearned emitted, in that order, and the dialog closes either way.
    const bool known = settings.destination <= indEnviron::NoDestination;
    settings.setupDone = known ? 1 : 0;
    if (known) {
        events.Send(cmcEventId::DestinationStored);
        emit destinationLearned();
    }
    closing = true;
    close();
}
