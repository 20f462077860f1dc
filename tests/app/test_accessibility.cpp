// SPDX-License-Identifier: GPL-3.0-or-later
// The real window as a screen reader meets it: the memory page as a table of cells with their
// captions and states, focus and value events, cells that outlive their page, the tree's marks,
// the status line, and the keys that reach every part without a mouse.
#include "MainWindowFixture.h"
#include "TabReach.h"
#include "cmcCellNames.h"
#include "cuiAccessibility.h"
#include "cuiGrid.h"
#include "cuiGridAccessible.h"
#include "cuiGridInput.h"
#include "cuiImages.h"
#include "cuiSelectList.h"
#include "cuiSheet.h"
#include "cuiStatusPanel.h"
#include "cuiTree.h"
#include "datCh.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QTreeWidgetItemIterator>

namespace {

using N = cmcCellNames;

struct Heard {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString value;
};

class Accessibility : public MainWindow {
protected:
    void SetUp() override {
        cuiAccessibility::setObserver([this](QAccessibleEvent& event) {
            QString value;
            if (event.type() == QAccessible::ValueChanged)
                value = static_cast<QAccessibleValueChangeEvent&>(event).value().toString();
            heard.push_back({event.type(), event.object(), event.child(), value});
        });
        MainWindow::SetUp();
    }
    void TearDown() override { cuiAccessibility::setObserver({}); }

    void putChannel(int number, uint32_t frequency) {
        datCh c(&window->documentController().document());
        c.reset();
        c.setInUse(true);
        c.frequency = frequency;
        c.store(datCh::KindMemory, number);
    }
    cuiSheet& openMemoryPage() {
        window->openPage(MemoryGroup0);
        window->page()->grid().setFocus();
        return *window->page();
    }
    cuiGridAccessible& table() {
        auto* found = dynamic_cast<cuiGridAccessible*>(
            QAccessible::queryAccessibleInterface(&window->page()->grid()));
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The grid cell of a record's field on the open page.
    QPoint gridCellOf(int link, int index) {
        int column = -1;
        int row = -1;
        EXPECT_TRUE(window->page()->findCell(link, index, column, row));
        return {column, row};
    }
    int childOf(int link, int index) {
        const QPoint at = gridCellOf(link, index);
        return table().childIndexOf(at.x(), at.y());
    }
    QAccessibleInterface* cellOf(int link, int index) {
        return table().child(childOf(link, index));
    }
    void putCursorOn(int link, int index) {
        const QPoint at = gridCellOf(link, index);
        window->page()->putCursor(at.x(), at.y());
    }
    QString name(QAccessibleInterface* cell) { return cell->text(QAccessible::Name); }
    QString text(const char* key) { return cmcGTex::app().display(cmcGTex::app().GetText(key)); }
    void key(int code, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(code), keys);
    }
    bool wasHeard(QAccessible::Event type, int child, const QString& value = {}) const {
        for (const Heard& one : heard)
            if (one.type == type && one.child == child && (value.isEmpty() || one.value == value))
                return true;
        return false;
    }

    std::vector<Heard> heard;
};

TEST_F(Accessibility, TheMemoryPageIsATableOfItsChannels) {
    // A page without a title bar is named as the tree names it.
    EXPECT_EQ(window->page()->accessibleName(), window->tree().currentCaption());
    EXPECT_FALSE(window->page()->accessibleName().isEmpty());
    EXPECT_EQ(window->tree().accessibleName(), text("GI_Access_PageTree"));
    putChannel(12, 145500000);
    cuiSheet& page = openMemoryPage();
    cuiGridAccessible& grid = table();
    EXPECT_EQ(grid.role(), QAccessible::Table);
    EXPECT_EQ(grid.text(QAccessible::Name), page.accessibleName());
    EXPECT_EQ(page.accessibleName(), "Memory CH");
    ASSERT_NE(grid.tableInterface(), nullptr);
    EXPECT_EQ(grid.rowCount(), 100);
    int shown = 0;
    for (int column = page.grid().fixedColumns(); column < page.grid().columnCount(); ++column)
        shown += page.grid().columnWidth(column) > 0 ? 1 : 0;
    EXPECT_EQ(grid.columnCount(), shown);

    QAccessibleInterface* frequency = cellOf(N::CL_Mch_Freq, 12);
    ASSERT_NE(frequency, nullptr);
    EXPECT_EQ(frequency->role(), QAccessible::Cell);
    EXPECT_EQ(name(frequency), "145.500000");
    QAccessibleTableCellInterface* place = frequency->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), 12);
    ASSERT_EQ(place->columnHeaderCells().size(), 1);
    EXPECT_EQ(name(place->columnHeaderCells()[0]), "Frequency, Operating Freq");
    ASSERT_EQ(place->rowHeaderCells().size(), 1);
    EXPECT_EQ(name(place->rowHeaderCells()[0]), "12");
    EXPECT_EQ(grid.cellAt(place->rowIndex(), place->columnIndex()), frequency);
    EXPECT_TRUE(frequency->state().editable);
    EXPECT_FALSE(frequency->state().disabled);
    // A simplex channel's offset is shown faint: it does not apply.
    QAccessibleInterface* offset = cellOf(N::CL_Mch_Offset_Freq, 12);
    EXPECT_TRUE(offset->state().disabled);
    EXPECT_EQ(name(offset), "0.000000");
}

TEST_F(Accessibility, CheckMarksAreInTheDescription) {
    // The upper limit, which no receiver takes.
    putChannel(5, 1310000000);
    openMemoryPage();
    window->restartEditCountdown();
    QTest::qWait(300);
    window->tick();
    EXPECT_EQ(cellOf(N::CL_Mch_Freq, 5)->text(QAccessible::Description),
              text("GI_Access_CellError"));
    EXPECT_TRUE(cellOf(N::CL_Mch_Freq, 4)->text(QAccessible::Description).isEmpty());
    QStringList described;
    for (QTreeWidgetItemIterator it(&window->tree()); *it; ++it)
        described << (*it)->data(0, Qt::AccessibleDescriptionRole).toString();
    EXPECT_TRUE(described.contains(text("GI_Access_TreeError")));
}

TEST_F(Accessibility, TheCursorAndEditsAreTold) {
    putChannel(3, 145000000);
    openMemoryPage();
    putCursorOn(N::CL_Mch_Freq, 3);
    heard.clear();
    key(Qt::Key_Down);
    EXPECT_TRUE(wasHeard(QAccessible::Focus, childOf(N::CL_Mch_Freq, 4)));
    EXPECT_TRUE(table().focusChild()->state().focused);
    key(Qt::Key_Up);
    // A screen reader reads the cell it lands on; a change of that text is told.
    EXPECT_EQ(name(table().focusChild()), "145.000000");
    heard.clear();
    key('1');
    QTest::keyClicks(QApplication::focusWidget(), "46");
    key(Qt::Key_Return);
    QTest::qWait(1);
    EXPECT_TRUE(wasHeard(QAccessible::ValueChanged, childOf(N::CL_Mch_Freq, 3), "146.000000"));
    EXPECT_TRUE(wasHeard(QAccessible::NameChanged, childOf(N::CL_Mch_Freq, 3)));
}

// A drop-down list is a table of its choices, named after the column it fills.
TEST_F(Accessibility, AListIsATableNamedAfterItsColumn) {
    putChannel(3, 145000000);
    openMemoryPage();
    putCursorOn(N::CL_Mch_Mode, 3);
    key(Qt::Key_Return);
    auto* list = window->findChild<cuiSelectList*>();
    ASSERT_NE(list, nullptr);
    QAccessibleInterface* choices = QAccessible::queryAccessibleInterface(&list->sheet().grid());
    EXPECT_EQ(choices->text(QAccessible::Name), "Mode");
    ASSERT_NE(choices->focusChild(), nullptr);
    EXPECT_EQ(choices->focusChild()->text(QAccessible::Name), "FM");
    EXPECT_FALSE(choices->focusChild()->state().editable);
    key(Qt::Key_Escape);
}

// A screen reader may hold cells of a page the user has left, or ask for cells that are not.
TEST_F(Accessibility, CellsOfAReplacedPageAreInvalidNeverDangling) {
    openMemoryPage();
    cuiGridAccessible& grid = table();
    EXPECT_EQ(grid.cellAt(-1, 0), nullptr);
    EXPECT_EQ(grid.cellAt(0, grid.columnCount()), nullptr);
    EXPECT_EQ(grid.cellAt(grid.rowCount(), 0), nullptr);
    EXPECT_EQ(grid.child(grid.childCount()), nullptr);
    QAccessibleInterface* cell = cellOf(N::CL_Mch_Name, 7);
    const QAccessible::Id id = QAccessible::uniqueId(cell);
    const QAccessible::Id tableId = QAccessible::uniqueId(&grid);
    window->openPage(MemoryGroup1);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(tableId), nullptr);
    EXPECT_EQ(table().rowCount(), 100);
}

TEST_F(Accessibility, TheStatusLineIsText) {
    cuiStatusPanel& panel = window->statusPanel();
    panel.setStatus("Stored 145.000000 MHz", 0xFF000008, 0xFF00000F);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&panel);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::StaticText);
    EXPECT_EQ(reader->text(QAccessible::Name), "Stored 145.000000 MHz");
}

TEST_F(Accessibility, EveryPartIsReachedWithKeys) {
    cuiSheet& page = openMemoryPage();
    // The toolbar, the tree and the page are in one Tab order.
    EXPECT_EQ(unreachedByTab(*window).join(", ").toStdString(), "");
    // F6 goes from the page to the tree and back.
    key(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), &window->tree());
    key(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), &page.grid());
    // Tab leaves the tree for the page.
    window->tree().setFocus();
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &page.grid());
    // The menu key and Shift+F10 open the cell's menu.
    for (const auto& [code, keys] :
         {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        bool opened = false;
        QTimer::singleShot(0, [&page, &opened] {
            QMenu* menu = page.input().popupMenu();
            opened = menu && menu->isVisible();
            if (menu)
                menu->close();
        });
        QTest::keyClick(&page.grid(), code, keys);
        QApplication::processEvents();
        EXPECT_TRUE(opened) << code;
        // The desktop gives the window and the grid back their focus when the menu closes.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        page.grid().setFocus();
    }
    // Ctrl+Shift+Right and Left size the cursor's column.
    const int column = page.grid().currentColumn();
    const int width = page.grid().columnWidth(column);
    QTest::keyClick(&page.grid(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_GT(page.grid().columnWidth(column), width);
    QTest::keyClick(&page.grid(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page.grid().columnWidth(column), width);
    EXPECT_EQ(page.grid().currentColumn(), column);
}

} // namespace
