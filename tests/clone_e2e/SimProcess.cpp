// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimProcess.h"

// Starts the simulator and blocks until it prints its first line, which is taken as the
// pseudo-terminal path. The simulator's standard error goes straight to the test's.
SimProcess::SimProcess(const QStringList& arguments) {
    process.setProgram(MAVIK_SIM);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    // If the start fails or no line arrives within the 5-second waits, path is left empty or holds
    // only a partial line.
    if (process.waitForStarted(5000))
        while (!process.canReadLine() && process.waitForReadyRead(5000)) {
        }
    path = process.readLine().trimmed();
}

// Asks the simulator to end and kills it if it has not finished within 3 seconds, so no simulator
// outlives its test.
SimProcess::~SimProcess() {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000))
        process.kill();
    process.waitForFinished(3000);
}
