// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliClone.h"

#include "cliArgs.h"
#include "cmcComm.h"

namespace {

// Used only when no QCoreApplication exists yet. They stay at namespace scope because Qt requires
// argc and argv to outlive the application object.
int argc = 1;
char arg0[] = "mavik-cli";
char* argv[] = {arg0, nullptr};

} // namespace

// The two flags are taken out first, and only when the command allows them and only once. A
// repeated or disallowed flag is left among the other arguments, where parse rejects it as an
// unlisted option.
std::optional<cliClone::Options> cliClone::parse(const QStringList& arguments, bool allowHighSpeed,
                                                 bool allowYes, int positionalCount) {
    Options options;
    QStringList rest;
    for (const QString& argument : arguments) {
        if (argument == "--high-speed" && allowHighSpeed && !options.highSpeed)
            options.highSpeed = true;
        else if (argument == "--yes" && allowYes && !options.yes)
            options.yes = true;
        else
            rest << argument;
    }
    cliArgs args;
    // Comparing the two has() results rejects both giving both options and giving neither. The
    // port must be 1 .. 256 and defaults to 1 when only --device is given.
    if (!args.parse(rest, {"--port", "--device"}) || args.has("--port") == args.has("--device") ||
        args.positional().size() != positionalCount ||
        !args.number("--port", 1, 256, 1, options.port))
        return std::nullopt;
    // Empty when --port was given, which makes deviceOf look the port up in the settings.
    options.device = args.value("--device").toLocal8Bit();
    options.positional = args.positional();
    return options;
}

// No lock: the command runs beside the desktop program and never writes the settings back.
indEnviron::Places cliClone::places() {
    return indEnviron::standardPlaces(indEnviron::Unlocked);
}

indDestination cliClone::userBandPlan(int destination) {
    // The settings are read only for the two option flags. Zeroing the marker afterwards, as the
    // destructor does, keeps this object's changes out of the user's settings.
    indEnviron settings(places(), QStringList(), QSize(800, 600));
    const indDestination plan(destination, settings.optionFlagA != 0, settings.optionFlagB != 0);
    settings.settingsMarker = 0;
    return plan;
}

// A QCoreApplication is created only when none exists yet, so an application made by the caller is
// reused and not replaced.
cliClone::cliClone(const Options& given, cliPrompt::Command command)
    : application(QCoreApplication::instance() ? nullptr
                                               : std::make_unique<QCoreApplication>(argc, argv)),
      options(given), prompt(command, given.yes) {
    // The settings, prompt and events must exist before the document, and the session is built on
    // the document.
    environ = std::make_unique<indEnviron>(places(), QStringList(), QSize(800, 600));
    cmcPrompt::install(&progress);
    doc = std::make_unique<indDocument>(*environ, events, progress);
    session = std::make_unique<indCloneSession>(*doc, *environ, events, man);
    // This object is the callback context, so the callback is removed in the destructor before any
    // member is destroyed.
    cmcComm::setDeviceMap(deviceOf, this);
    man.setPort(options.port);
    man.setHighSpeed(options.highSpeed);
}

// The device callback is removed first. The session goes before the document it was built on, and
// only then is the progress prompt uninstalled.
cliClone::~cliClone() {
    cmcComm::setDeviceMap(nullptr, nullptr);
    session.reset();
    doc.reset();
    cmcPrompt::install(nullptr);
    // What a clone changed (destination, option flags) stays out of the user's settings.
    environ->settingsMarker = 0;
}

// An explicit --device path wins over the port, which is otherwise turned into a device through
// the settings.
QByteArray cliClone::deviceOf(void* context, int port) {
    const auto* self = static_cast<cliClone*>(context);
    if (!self->options.device.isEmpty())
        return self->options.device;
    return self->environ->portDevice(port).toLocal8Bit();
}

void cliClone::waitIdle() {
    // Blocks in the event loop until the manager's transfer is over.
    while (man.busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

int cliClone::run(bool (indCloneSession::*start)()) {
    // A refusal to start means either the user declined at the prompt or the port could not be
    // used.
    if (!((*session).*start)())
        return prompt.declined() ? Declined : cmcCloneDrv::PortFailed;
    // The session ends on its own through events, so the loop waits for them until the outcome
    // leaves Running.
    while (session->outcome() == indCloneSession::Outcome::Running)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    progress.finish();
    // Success maps to 0, and a failed clone passes on the driver's own code. Any outcome not
    // listed maps to PortFailed.
    switch (session->outcome()) {
    case indCloneSession::Outcome::Succeeded:
        return 0;
    case indCloneSession::Outcome::CloneFailed:
        return session->resultCode();
    case indCloneSession::Outcome::SettingErrors:
        return SettingErrors;
    case indCloneSession::Outcome::Declined:
        return Declined;
    default:
        return cmcCloneDrv::PortFailed;
    }
}
