// SPDX-License-Identifier: GPL-3.0-or-later
#include "simLine.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

// Hanging up on destruction closes the master end and removes any link made for it.
simLine::~simLine() {
    hangUp();
}

bool simLine::open() {
    // The master is non-blocking, so read returns as soon as nothing is pending instead of waiting
    // for the program.
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return false;
    // ptsname gives the slave device's path, the end the program opens.
    const char* name = ptsname(master);
    termios settings{};
    if (!name || tcgetattr(master, &settings) != 0)
        return false;
    // Raw from the start, so that nothing sent before the program opens its end is echoed or
    // translated by the terminal itself.
    cfmakeraw(&settings);
    // 9600 is only the starting speed; programBaud reports whatever speed the program sets on its
    // end later.
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    if (tcsetattr(master, TCSANOW, &settings) != 0)
        return false;
    // The device path is kept only once every step has succeeded.
    device = name;
    return true;
}

bool simLine::link(const QByteArray& path) {
    ::unlink(path.constData());
    if (::symlink(device.constData(), path.constData()) != 0)
        return false;
    // Remembered so that hangUp removes the link.
    linkPath = path;
    return true;
}

bool simLine::read(QByteArray& into) {
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(master, chunk, sizeof chunk);
        if (got > 0) {
            into.append(chunk, got);
            continue;
        }
        // Reads are repeated until nothing more is pending; EIO means no program holds the slave
        // open and gives false, while end of data or any other error gives true.
        return got == 0 || errno != EIO;
    }
}

int simLine::write(const QByteArray& bytes) {
    const ssize_t taken = ::write(master, bytes.constData(), size_t(bytes.size()));
    // A failed write, such as one refused by a full non-blocking buffer, counts as zero bytes
    // taken.
    return taken > 0 ? int(taken) : 0;
}

uint32_t simLine::programBaud() const {
    struct Speed {
        speed_t code;
        uint32_t baud;
    };
    static constexpr Speed speeds[] = {{B1200, 1200},   {B2400, 2400},    {B4800, 4800},
                                       {B9600, 9600},   {B19200, 19200},  {B38400, 38400},
                                       {B57600, 57600}, {B115200, 115200}};
    termios settings{};
    // When the settings cannot be read, the starting speed of 9600 is assumed.
    if (tcgetattr(master, &settings) != 0)
        return 9600;
    const speed_t code = cfgetospeed(&settings);
    for (const Speed& speed : speeds)
        if (speed.code == code)
            return speed.baud;
    // A speed code outside the table reports 0.
    return 0;
}

void simLine::hangUp() {
    if (master >= 0)
        ::close(master);
    // The handle is reset and the link path cleared, so a second call, as from the destructor
    // after an earlier hang-up, does nothing.
    master = -1;
    if (!linkPath.isEmpty())
        ::unlink(linkPath.constData());
    linkPath.clear();
}
