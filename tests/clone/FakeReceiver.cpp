// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeReceiver.h"

#include <QTimer>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

FakeReceiver::FakeReceiver() {
    // The master side is opened non-blocking, so the reads and writes below return at once instead
    // of stalling the event loop. O_NOCTTY keeps it from becoming the process's controlling
    // terminal.
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    // On any failure slavePath stays empty, which the fixtures check through path() before using
    // the receiver.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return;
    // ptsname gives the slave device that the program under test opens as its serial port.
    slavePath = ptsname(master);
    reader = std::make_unique<QSocketNotifier>(master, QSocketNotifier::Read);
    QObject::connect(reader.get(), &QSocketNotifier::activated, [this] { onReadable(); });
    writer = std::make_unique<QSocketNotifier>(master, QSocketNotifier::Write);
    // The write notifier starts disabled because a pseudo-terminal is almost always writable; left
    // on, it would fire continuously. It is enabled only while outbox holds bytes.
    writer->setEnabled(false);
    QObject::connect(writer.get(), &QSocketNotifier::activated, [this] { onWritable(); });
}

FakeReceiver::~FakeReceiver() {
    hangUp();
}

void FakeReceiver::hangUp() {
    // The notifiers are destroyed before the descriptor they watch is closed.
    reader.reset();
    writer.reset();
    if (master >= 0)
        ::close(master);
    master = -1;
}

void FakeReceiver::onReadable() {
    char chunk[4096];
    const ssize_t n = ::read(master, chunk, sizeof chunk);
    if (n <= 0) {
        // The program has the terminal closed for a moment: look again shortly.
        reader->setEnabled(false);
        QSocketNotifier* notifier = reader.get();
        // The timer's context is the notifier, so the re-enabling is dropped if hangUp destroys
        // the notifier within the 5 ms.
        QTimer::singleShot(5, notifier, [notifier] { notifier->setEnabled(true); });
        return;
    }
    const QByteArray bytes(chunk, n);
    received += bytes;
    // The echo is queued before any answer to a frame in these bytes, so the program sees its own
    // bytes come back first. Corrupted echoes every 0xEE byte as 0xEA.
    if (echo == Echo::Faithful)
        send(bytes);
    else if (echo == Echo::Corrupted)
        send(QByteArray(bytes).replace(char(0xEE), char(0xEA)));
    for (char b : bytes)
        collect(b);
}

void FakeReceiver::collect(char byte) {
    // A 0xFE byte always restarts the frame. With two preamble bytes, the frame therefore starts
    // at the second one, and any partial frame is dropped.
    if (uint8_t(byte) == 0xFE) {
        frame = QByteArray(1, byte);
    } else if (frame.isEmpty()) {
        return;
    } else if (uint8_t(byte) == 0xFD) {
        // The 0xFD terminator ends the frame without being stored in it. An unset respond, or an
        // empty answer, sends nothing.
        frames.append(frame);
        const QByteArray answer = respond ? respond(frame) : QByteArray();
        frame.clear();
        send(answer);
    } else {
        frame.append(byte);
    }
}

void FakeReceiver::send(const QByteArray& bytes) {
    outbox += bytes;
    onWritable();
}

void FakeReceiver::onWritable() {
    while (!outbox.isEmpty() && master >= 0) {
        // Writes as much as the terminal takes. A partial write removes only the sent bytes, and a
        // full buffer leaves the rest for the write notifier.
        const ssize_t n = ::write(master, outbox.constData(), size_t(outbox.size()));
        if (n <= 0)
            break;
        outbox.remove(0, n);
    }
    if (writer)
        writer->setEnabled(!outbox.isEmpty());
}
