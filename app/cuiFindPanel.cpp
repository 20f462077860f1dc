// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiFindPanel.h"

#include "cmcEeprom.h"
#include "cmcGTex.h"
#include "cuiRowsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// How often an open window looks whether the document changed.
constexpr int WatchInterval = 300;

// Splits a multi-line text into one display string per line. It supplies the result columns and
// the mode choices.
QStringList lines(cmcGTex& table, const char* key) {
    return table.display(table.multiLineText(key)).split('\n');
}

} // namespace

// The timer starts here and calls `follow` every 300 ms. `follow` does nothing until a search has
// set `find`, and nothing while the panel is hidden.
cuiFindPanel::cuiFindPanel(QWidget* owner, cmcGTex& table, cmcEeprom& image)
    : QWidget(owner), table(table), image(image) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildKeys());
    status = new QLabel(this);
    status->setWordWrap(true);
    layout->addWidget(status);
    rows = new cuiRowsModel(lines(table, "GI_AppInd_Find_Columns"), this);
    view = rows->newView(table.display(table.GetText("GI_AppInd_Find_Results")), this);
    layout->addWidget(view, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &cuiFindPanel::closing);
    connect(view, &QTableView::activated, this,
            [this](const QModelIndex& at) { choose(at.row()); });
    connect(&watch, &QTimer::timeout, this, &cuiFindPanel::follow);
    watch.start(WatchInterval);
}

void cuiFindPanel::focusKeys() {
    frequency->setFocus();
    // Selecting the whole text lets typing replace the previous frequency.
    frequency->selectAll();
}

// Two rows, so that the panel leaves the page most of the window.
QWidget* cuiFindPanel::buildKeys() {
    auto* keys = new QWidget(this);
    auto* grid = new QGridLayout(keys);
    grid->setContentsMargins(0, 0, 0, 0);
    // Places a label and its field side by side in one row. The buddy makes the label's `&`
    // mnemonic focus the field. The accessible name is the label text with `&` removed.
    const auto labelled = [&](const char* key, QWidget* field, int row, int column) {
        auto* label = new QLabel(table.display(table.GetText(key)), keys);
        label->setBuddy(field);
        field->setAccessibleName(label->text().remove('&'));
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
    };
    frequency = new QLineEdit(keys);
    labelled("GI_AppInd_Find_Frequency", frequency, 0, 0);
    name = new QLineEdit(keys);
    labelled("GI_AppInd_Find_Name", name, 0, 2);
    mode = new QComboBox(keys);
    mode->addItems(lines(table, "GI_AppInd_Find_Modes"));
    labelled("GI_AppInd_Find_Mode", mode, 1, 0);
    allKinds = new QCheckBox(table.display(table.GetText("GI_AppInd_Find_AllKinds")), keys);
    grid->addWidget(allKinds, 1, 2, 1, 2);
    auto* go = new QPushButton(table.display(table.GetText("GI_AppInd_Find_Button")), keys);
    // The search button spans both rows in the last column, beside all the keys.
    grid->addWidget(go, 0, 4, 2, 1);
    // Only the field columns stretch; the label columns keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    connect(go, &QPushButton::clicked, this, &cuiFindPanel::search);
    // Return searches from either text field; the mode box and the check box have no such link.
    for (QLineEdit* field : {frequency, name})
        connect(field, &QLineEdit::returnPressed, this, &cuiFindPanel::search);
    return keys;
}

// A bad key says why and keeps the results of the last search.
void cuiFindPanel::search() {
    // The new keys replace `find` only after they pass validation. A bad frequency therefore
    // returns with the old keys and hits untouched.
    auto keys = std::make_unique<cmcChannelFind>(table);
    const QByteArray frequencyText = frequency->text().toUtf8();
    // An empty or blank frequency means no frequency key, not a bad one.
    if (!frequencyText.trimmed().isEmpty() && !keys->setFrequency(frequencyText)) {
        status->setText(table.display(table.GetText("GI_AppMess_Survey_BadFrequency")));
        frequency->setFocus();
        return;
    }
    keys->setName(name->text().toUtf8());
    // Index 0 of the mode list stands for no mode key.
    if (mode->currentIndex() > 0)
        keys->setMode(mode->currentText().toUtf8());
    keys->setScope(allKinds->isChecked() ? cmcChannelFind::AllChannels
                                         : cmcChannelFind::MemoryChannels);
    // The cursor goes to the first key given, in the order frequency, name, mode; with none given
    // it goes to the frequency. Example: a name and a mode with no frequency gives `NameCell`.
    cell = !frequencyText.trimmed().isEmpty()  ? FrequencyCell
           : !name->text().trimmed().isEmpty() ? NameCell
           : mode->currentIndex() > 0          ? ModeCell
                                               : FrequencyCell;
    find = std::move(keys);
    refresh();
    if (!hits.empty()) {
        view->selectRow(0);
        view->setFocus();
    }
}

void cuiFindPanel::refresh() {
    // Before the first search there are no keys to run.
    if (!find)
        return;
    // The image is copied before the run, so `seen` matches the bytes the hits were found in.
    // `follow` compares against this copy.
    seen = QByteArray(reinterpret_cast<const char*>(image.bytes()), image.size());
    hits = find->run(image);
    QList<QStringList> texts;
    for (const datFindHit& hit : hits)
        texts.append({QString::number(hit.number), table.display(hit.frequency),
                      table.display(hit.name), table.display(hit.mode), table.display(hit.bank)});
    // The selected row is read before `setRows` replaces the rows. It is then kept, clamped to the
    // last hit. Example: row 7 selected and 5 hits now selects row 4.
    const int selected = view->currentIndex().row();
    rows->setRows(texts);
    if (selected >= 0 && !hits.empty())
        view->selectRow(std::min(selected, int(hits.size()) - 1));
    status->setText(
        table.display(cmcGTex::formatted(table.GetText("GI_AppInd_Find_Count"), int(hits.size()))));
}

// The document changed since the last search: the same keys again.
void cuiFindPanel::follow() {
    // Re-runs the same keys only when the image bytes differ from the snapshot. A hidden panel is
    // left stale until it is shown.
    if (find && isVisible() &&
        QByteArrayView(reinterpret_cast<const char*>(image.bytes()), image.size()) != seen)
        refresh();
}

bool cuiFindPanel::step(int by) {
    // Results are brought up to date first, so stepping never lands on a hit from before an edit.
    follow();
    if (hits.empty())
        return false;
    const int count = int(hits.size());
    const int now = view->currentIndex().row();
    // With no current row, forward starts at the first hit and backward at the last. Otherwise the
    // row wraps both ways. Example: 5 hits, row 0, by -1 gives ((-1 % 5) + 5) % 5 = 4.
    const int next = now < 0 ? (by > 0 ? 0 : count - 1) : ((now + by) % count + count) % count;
    view->selectRow(next);
    choose(next);
    return true;
}

void cuiFindPanel::choose(int row) {
    // Out-of-range rows emit nothing. The cell sent is the one picked by the last search.
    if (row >= 0 && row < int(hits.size()))
        emit chosen(hits[size_t(row)], cell);
}
