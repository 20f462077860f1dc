// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window under a seeded random stream of user actions for a bounded time. After
// the run the history undoes back to the first image, and the document saves and opens again
// to the same bytes. The seed and the duration come from the command line
// (test_stress [SECONDS [SEED]]) or from MAVIK_STRESS_SECONDS and MAVIK_STRESS_SEED.
#include "MainWindowFixture.h"
#include "StressDriver.h"
#include "UndoTrail.h"
#include "cuiUndoHistory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUndoStack>
#include <cstdio>

namespace {

struct Run {
    double seconds = 10;
    unsigned seed = 20240613;
};

Run run;

class Stress : public MainWindow {
protected:
    void TearDown() override {
        if (HasFailure())
            std::printf("stress: FAILED with seed %u (repeat: test_stress %g %u)\n", run.seed,
                        run.seconds, run.seed);
        window.reset();
        cmcPrompt::install(nullptr);
    }
    const cmcEeprom& image() { return window->documentController().document(); }
    QUndoStack& steps() { return window->history().stack(); }
};

TEST_F(Stress, RandomActionsKeepTheHistoryAndTheFileTrue) {
    std::printf("stress: seed %u, %g seconds\n", run.seed, run.seconds);
    StressDriver driver(*window, prompt, folder.path(), run.seed);
    UndoTrail trail(image());
    QElapsedTimer clock;
    clock.start();
    long actions = 0;
    while (clock.elapsed() < qint64(run.seconds * 1000)) {
        trail.starting(image());
        const auto outcome = driver.step();
        ++actions;
        const QString wrong = trail.ended(image(), steps(),
                                          outcome == StressDriver::Outcome::MayReplaceDocument
                                              ? UndoTrail::Replaced::Maybe
                                              : UndoTrail::Replaced::No);
        ASSERT_TRUE(wrong.isEmpty()) << "after action " << actions << ": " << wrong.toStdString();
    }
    const double elapsed = double(clock.elapsed()) / 1000;
    driver.settle();
    std::printf("stress: %ld actions in %.1f s, %.1f actions per second, %d of %d pages visited, "
                "%d undo steps\n",
                actions, elapsed, double(actions) / elapsed, driver.pagesVisited(),
                driver.pagesInTree(), int(steps().count()));

    // Undo first finishes an edit still open, which commits it as a step of its own; the final
    // image is the one after that, or the redo below could never come back to it.
    trail.starting(image());
    events.Send(cmcEventId::FinishEdit);
    QApplication::processEvents();
    const QString finished = trail.ended(image(), steps(), UndoTrail::Replaced::No);
    ASSERT_TRUE(finished.isEmpty()) << "finishing the last edit: " << finished.toStdString();

    const cmcEeprom last = image();
    int undone = 0;
    while (steps().canUndo()) {
        window->undo();
        ++undone;
        const std::optional<cmcEeprom> wanted = trail.expected(steps());
        if (wanted) {
            ASSERT_TRUE(*wanted == image())
                << "undo " << undone << ": "
                << UndoTrail::difference(*wanted, image()).toStdString();
        }
    }
    const std::optional<cmcEeprom> first = trail.expected(steps());
    ASSERT_TRUE(first.has_value()) << "the history's first image was never seen";
    EXPECT_TRUE(*first == image()) << UndoTrail::difference(*first, image()).toStdString();
    while (steps().canRedo())
        window->redo();
    ASSERT_TRUE(last == image()) << UndoTrail::difference(last, image()).toStdString();

    const QString file = folder.filePath("final.kcf");
    ASSERT_TRUE(window->documentController().Save(file));
    ASSERT_TRUE(window->documentController().Open(file));
    EXPECT_TRUE(last == image()) << UndoTrail::difference(last, image()).toStdString();
}

// A number from the command line, else from the environment, else the default.
template <typename T> T option(int argc, char** argv, int position, const char* variable, T value) {
    QByteArray text = position < argc ? QByteArray(argv[position]) : qgetenv(variable);
    if (text.isEmpty())
        return value;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? T(number) : value;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    run.seconds = option(argc, argv, 1, "MAVIK_STRESS_SECONDS", run.seconds);
    run.seed = option(argc, argv, 2, "MAVIK_STRESS_SEED", run.seed);
    return RUN_ALL_TESTS();
}
