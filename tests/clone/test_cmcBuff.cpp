// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcBuff.h"
#include "cmcFatal.h"

#include <gtest/gtest.h>

namespace {

TEST(cmcBuff, TakesBytesInArrivalOrderThenReportsEmpty) {
    cmcBuff queue;
    const uint8_t bytes[] = {0xFE, 0x00, 0xFD};
    queue.append(bytes, 3);
    EXPECT_EQ(queue.takeFront(), 0xFE);
    EXPECT_EQ(queue.takeFront(), 0x00);
    EXPECT_EQ(queue.takeFront(), 0xFD);
    // takeFront returns -1 on empty, a value no byte can take.
    EXPECT_EQ(queue.takeFront(), -1);
    EXPECT_TRUE(queue.isEmpty());
}

TEST(cmcBuff, CompactsOnceTheHeadHasMovedFarAndKeepsTheRest) {
    cmcBuff queue;
    // The values 0 to 4999 are stored modulo 256.
    for (int i = 0; i < 5000; ++i)
        queue.append(static_cast<uint8_t>(i));
    for (int i = 0; i < cmcBuff::CompactAfter - 1; ++i)
        queue.takeFront();
    // Taking from the front only advances the head until CompactAfter bytes have been taken.
    EXPECT_EQ(queue.headOffset(), cmcBuff::CompactAfter - 1);
    queue.takeFront();
    // The take that reaches CompactAfter moves the remaining bytes down, so the head offset goes
    // back to 0.
    EXPECT_EQ(queue.headOffset(), 0);
    ASSERT_EQ(queue.size(), 5000 - cmcBuff::CompactAfter);
    // The first byte left is the one appended as CompactAfter, cast to a byte.
    EXPECT_EQ(queue[0], static_cast<uint8_t>(cmcBuff::CompactAfter));
    EXPECT_EQ(queue[queue.size() - 1], static_cast<uint8_t>(4999));
}

TEST(cmcBuff, GrownBytesTakeTheFillValueEvenWithinTheBlock) {
    cmcBuff queue;
    queue.appendCopies(8, 0xAA);
    // Shrinking to 2 keeps the 0xAA bytes in storage. Growing back to 6 must still write 0x55 into
    // positions 2 to 5.
    queue.setSize(2);
    queue.setFillValue(0x55);
    queue.setSize(6);
    EXPECT_EQ(queue[1], 0xAA);
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(queue[i], 0x55) << i;
}

TEST(cmcBuff, AppendingItselfDoublesTheContent) {
    cmcBuff queue;
    const uint8_t bytes[] = {1, 2, 3};
    queue.assign(bytes, 3);
    queue.append(queue);
    // The source of this append points into the buffer itself. The expected result 1,2,3,1,2,3,2,3
    // shows the bytes are read correctly even though the buffer grows.
    queue.append(queue.data() + 1, 2);
    ASSERT_EQ(queue.size(), 8);
    const uint8_t expected[] = {1, 2, 3, 1, 2, 3, 2, 3};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(queue[i], expected[i]) << i;
}

TEST(cmcBuffDeathTest, IndexBeyondTheBytesEndsTheProgram) {
    cmcBuff queue;
    queue.append(7);
    EXPECT_EXIT(queue[1], testing::ExitedWithCode(cmcFatal::ExitStatus),
                "Out of cmcBuff element !");
    // A negative index ends the program with the same status; its message is not checked.
    EXPECT_EXIT(queue[-1], testing::ExitedWithCode(cmcFatal::ExitStatus), "");
}

} // namespace
