// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcSheetModel.h"
#include "cmcSheetSelection.h"
#include "cuiCellPainter.h"
#include "cuiGridClient.h"
#include "datCellReq.h"

#include <QByteArray>
#include <QColor>
#include <QWidget>
#include <memory>

class QFrame;
class QLabel;
class cmcGTex;
struct cmcEvent;
class cuiActiveCell;
class cuiDispatch;
class cuiGrid;
class cuiGridInput;

// One page of the right-hand side: an optional title bar over the grid that shows a sheet
// model. The sheet owns its model, carries out what the user does to the cells, and repaints
// what the program's events say has changed.
class cuiSheet : public QWidget, private cuiGridClient {
    Q_OBJECT
public:
    // Whether a cursor move starts a new range (or extends it) or leaves the range as it is.
    enum class RangeRule { Follow, Keep };
    struct Position {
        int column = -1;
        int row = -1;
        int top = -1;
        int left = -1;
    };
    cuiSheet(QWidget* owner, cuiDispatch* dispatch, int focusLink, int focusIndex,
             std::unique_ptr<cmcSheetModel> model);
    // A plain sheet of the definitions' sheet key.
    cuiSheet(QWidget* owner, cuiDispatch* dispatch, int focusLink, int focusIndex, cmcGTex& table,
             const QByteArray& sheetKey);
    ~cuiSheet() override;

    // Rebuilds everything from the definitions, then places the cursor.
    void Show();

    cmcSheetModel& model() { return *sheetModel; }
    const cmcSheetModel& model() const { return *sheetModel; }
    cmcCellMatrix& matrix() { return sheetModel->matrix(); }
    const cmcCellMatrix& matrix() const { return sheetModel->matrix(); }
    cmcCellObj& cellAt(int column, int row) { return sheetModel->cellAt(column, row); }
    bool findCell(int link, int index, int& column, int& row) const {
        return sheetModel->findCell(link, index, column, row);
    }
    datCellReq request(int column, int row) const { return sheetModel->request(column, row); }
    // The text a cell shows now, its look and marks in `request`.
    QString shownText(datCellReq& request) const { return sheetModel->shownText(request); }
    const cmcSheetSelection& selection() const { return blocks; }

    void setListMode(bool on) { listMode = on; }
    bool isListMode() const { return listMode; }
    void setSavedCursor(const Position& position) { saved = position; }
    // Where the cursor and the scrolled view stand now.
    Position position() const;
    void setValueProvider(cmcCellHandler* handler) { sheetModel->setValueProvider(handler); }
    // A handler in front of the model's for the actions on cells: what the page's window adds
    // to its cells (commands on the rows chosen with the mouse).
    void setFrontHandler(std::unique_ptr<cmcCellHandler> handler);
    // The handler that carries out actions on cells.
    cmcCellHandler* handler() const;
    void setResetWidths(bool on) { resetWidths = on; }
    // The page's name to assistive technology; the title sets it, this names a page without.
    void setSpokenName(const QString& name);

    // The program-wide font size, in percent of the definitions' sizes.
    static void setFontPercentage(int percentage);

    cuiGrid& grid() const { return *gridView; }
    cuiActiveCell& activeCell() const { return *active; }
    cuiGridInput& input() const { return *gridInput; }

    // Everything the user does to a cell ends here: keys, clicks, edits and menu commands.
    void cellAction(int column, int row, int key, int commandLink = 0,
                    const QByteArray* input = nullptr);
    // Moves by selectable steps; false when the cursor stayed.
    bool moveCursor(int dx, int dy);
    void putCursor(int column, int row, RangeRule rule = RangeRule::Follow);
    void repaintMatching(const cmcCellObj& reference, int criteria);
    // Repaints a cell and the trailer cells that follow it.
    void invalidate(int column, int row);
    // Marks the selectable cells with `link` whose index lies in first..last as a range.
    void selectRange(int link, int first, int last);
    void clearRange();

    cmcGTex& definitions() const { return sheetModel->definitions(); }
    cuiDispatch* dispatch() const { return sink; }

signals:
    // In list mode: the user chose a cell, or left the list.
    void chosen(int column, int row);
    void cancelled();
    // The cursor moved to another cell.
    void cursorMoved(int column, int row);

protected:
    // Program-wide events; pages add the questions they answer.
    virtual void notification(cmcEvent& event);
    // What the title bar shows now, which may say more than the title.
    void setTitleText(const QByteArray& text);

private:
    struct Match {
        int category;
        int link;
        int index;
    };

    void paintCell(QPainter& painter, int column, int row, const QRect& rect) override;
    bool keyPressed(QKeyEvent* event) override;
    void mousePressed(QMouseEvent* event, int column, int row) override;
    void mouseMoved(QMouseEvent* event, int column, int row) override;
    void mouseReleased(QMouseEvent* event, int column, int row) override;
    void fitColumn(int column) override;
    void columnWidthsChanged() override;
    void gridFocusChanged() override;
    void paletteChanged() override;
    void contextMenuKey(QPoint globalPosition) override;
    datCellSpeech speech(int column, int row) const override;
    QString columnCaption(int column) const override;
    QString rowCaption(int row) const override;
    bool cellSelected(int column, int row) const override;

    void buildTitle();
    void showTitle(const QString& text);
    void buildGrid();
    void layOutGrid();
    void saveColumnWidths();
    void placeCursor();
    void currentChanged(int column, int row);
    cuiCellPainter::Background background(int column, int row) const;
    bool slotSelected(int column, int row) const;
    void repaintMatching(const Match& reference, int criteria);
    static void onEvent(void* context, cmcEvent& event);

    std::unique_ptr<cmcSheetModel> sheetModel;
    cmcSheetSelection blocks;
    std::unique_ptr<cmcCellHandler> front;
    cuiDispatch* sink;
    int focusLink;
    int focusIndex;
    bool building = false;
    Position saved;
    bool listMode = false;
    QColor lineTint;
    QColor cellTint;
    bool resetWidths = false;

    QFrame* titleBar = nullptr;
    QLabel* titleLabel = nullptr;
    cuiGrid* gridView = nullptr;
    std::unique_ptr<cuiActiveCell> active;
    std::unique_ptr<cuiGridInput> gridInput;
};
