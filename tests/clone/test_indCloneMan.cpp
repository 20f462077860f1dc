// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcGTex.h"
#include "indCloneMan.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

QByteArray check(int line) {
    return cmcGTex::app().GetText("GI_Mess_CloneErr_Check", line);
}

// Each code picks its own head and its own set of check lines: 0 gives an empty message, 13
// carries only check 6, 16 has its head and the blank line but no checks, and 10 skips check 1.
// The second argument fills the port number into the head of code 2.
TEST(indCloneMan, ErrorMessagesCarryTheirCheckLines) {
    EXPECT_EQ(indCloneMan::errorMessage(0, 3), QByteArray());
    EXPECT_EQ(indCloneMan::errorMessage(5, 3), "No answer from receiver.\n\n" + check(0) + "\n" +
                                                   check(1) + "\n" + check(2) + "\n" + check(3));
    EXPECT_EQ(indCloneMan::errorMessage(2, 7), "Cannot access COM 7.\n\n" + check(0) + "\n" +
                                                   check(1) + "\n" + check(2) + "\n" + check(3));
    EXPECT_EQ(indCloneMan::errorMessage(10, 1),
              "Cannot write cloning data.\n\n" + check(0) + "\n" + check(2) + "\n" + check(3));
    EXPECT_EQ(indCloneMan::errorMessage(11, 1), "Illegal information.\n\n" + check(0) + "\n" +
                                                    check(1) + "\n" + check(2) + "\n" + check(3) +
                                                    "\n" + check(4) + "\n" + check(5));
    EXPECT_EQ(indCloneMan::errorMessage(13, 1), "receiver version does not match.\n\n" + check(6));
    EXPECT_EQ(indCloneMan::errorMessage(14, 1), "Connected receiver is not compatible model.\n\n" +
                                                    check(0) + "\n" + check(4) + "\n" + check(5));
    EXPECT_EQ(indCloneMan::errorMessage(16, 1), "Please update to the latest version.\n\n");
}

// The error number of a failed open picks the hint after the device path. Numbers without a hint
// fall back to the system's own text for that number, and 0 gives an empty line.
TEST(indCloneMan, APortThatDidNotOpenIsNamedWithTheSystemsReason) {
    const struct {
        int error;
        QByteArray line;
    } cases[] = {
        {ENOENT, "/dev/ttyUSB0: no such device. Is the cloning cable plugged in?"},
        {ENXIO, "/dev/ttyUSB0: no such device. Is the cloning cable plugged in?"},
        {EACCES, "/dev/ttyUSB0: permission denied. Add your user to the 'dialout' group, then "
                 "log in again."},
        {EPERM, "/dev/ttyUSB0: permission denied. Add your user to the 'dialout' group, then "
                "log in again."},
        {EBUSY, "/dev/ttyUSB0: busy. Another program is using it; close that program first."},
        {EIO, "/dev/ttyUSB0: Input/output error."},
        {ENOTTY, "/dev/ttyUSB0: Inappropriate ioctl for device."},
        {0, ""},
    };
    // The error number is streamed into the failure, so the message shows which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(indCloneMan::portFailureLine({"/dev/ttyUSB0", c.error}), c.line) << c.error;
    // When a port failure is given, its line sits directly under the head. The blank line and the
    // check lines follow it.
    EXPECT_EQ(indCloneMan::errorMessage(2, 7, {"/dev/ttyACM0", EBUSY}),
              "Cannot access COM 7.\n/dev/ttyACM0: busy. Another program is using it; close that "
              "program first.\n\n" +
                  check(0) + "\n" + check(1) + "\n" + check(2) + "\n" + check(3));
}

// The expectations fit done × 33 / total rounded down. For example, 28255 × 33 / 28256 is just
// under 33, so it gives 32. Only a finished transfer reaches 33, and a total of zero gives 0
// rather than dividing by it.
TEST(indCloneMan, ProgressBarFillsInThirtyThirds) {
    EXPECT_EQ(indCloneMan::filledSegments(16, 33), 16);
    EXPECT_EQ(indCloneMan::filledSegments(28255, 28256), 32);
    EXPECT_EQ(indCloneMan::filledSegments(28256, 28256), 33);
    EXPECT_EQ(indCloneMan::filledSegments(0, 28256), 0);
    EXPECT_EQ(indCloneMan::filledSegments(5, 0), 0);
}

} // namespace
