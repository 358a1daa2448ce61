/*
 * Builds the dataset window from the state and passes the user's edits on as commands. Typing in a
 * header field runs a command at each change and another when the edit finishes; the two size
 * fields also have their finished text checked, which may put a replacement in the field. Grid
 * values are not edited in place: a double click starts the edit command. filling_ and reporting_
 * keep texts set by the window, and nested finish signals, from running commands. The event filter
 * adds the pointer's status text, the copy and paste keys and the record of what has the focus.
 */
#include "app/dataview/data_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTableView>
#include <algorithm>
#include <climits>

#include "app/dataview/data_grid_model.h"
#include "app/frame/fonts.h"
#include "app/frame/main_form.h"
#include "commands/frame/status_line.h"
#include "core/dataset/format_value.h"

namespace tessel2 {

namespace {

// Pixels. The row numbers take CellWidth and the column numbers CellHeight as well, so the headers
// look like one more column and row of cells.
constexpr int CellWidth = 56;
constexpr int CellHeight = 18;

QLabel* label(QWidget* parent, const char* text, int x, int y) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->move(x, y);
    return l;
}

QLineEdit* field(QWidget* parent, int x, int y, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(x, y, width, 21);
    return edit;
}

}  // namespace

// The window is the model's parent, so Qt frees the two together; the model keeps a reference to
// the main form's state, which must outlive it.
TfrmData::TfrmData(TMainForm& form) : ChildForm(form), model_(new DataGridModel(form.state(), this)) {
    setWindowTitle("Data View");
    setFixedSize(472, 333);
    setFont(windowFont(ProportionalFontName, 12));

    label(this, "地域名", 8, 11);
    edtRegionName = field(this, 56, 8, 160);
    label(this, "変数名", 232, 11);
    edtVariableName = field(this, 280, 8, 184);
    label(this, "単位", 8, 37);
    edtUnitName = field(this, 56, 34, 160);
    label(this, "要素数", 232, 37);
    lblArraySize = label(this, "", 280, 37);
    lblArraySize->setObjectName("lblArraySize");
    label(this, "大きさ", 8, 63);
    edtXSize = field(this, 56, 60, 72);
    label(this, "×", 133, 63);
    edtYSize = field(this, 148, 60, 72);
    label(this, "km", 225, 63);

    sgDataGrid = new QTableView(this);
    sgDataGrid->setGeometry(8, 88, 456, 237);
    sgDataGrid->setFont(windowFont(FixedFontName, 12));
    sgDataGrid->setModel(model_);
    // No key or click opens an editor inside a cell; values change through the commands that a
    // double click runs.
    sgDataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDataGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgDataGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    sgDataGrid->setWordWrap(false);
    sgDataGrid->setTextElideMode(Qt::ElideNone);
    sgDataGrid->setCornerButtonEnabled(false);
    // Fixed cell sizes: no measuring of texts, however large the grid.
    for (QHeaderView* header : {sgDataGrid->horizontalHeader(), sgDataGrid->verticalHeader()}) {
        header->setFont(sgDataGrid->font());
        // Lowers the smallest allowed section to the row height, so that a larger minimum from the
        // style does not stand against rows of 18 pixels.
        header->setMinimumSectionSize(CellHeight);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
    }
    sgDataGrid->horizontalHeader()->setDefaultSectionSize(CellWidth);
    sgDataGrid->horizontalHeader()->setFixedHeight(CellHeight);
    sgDataGrid->verticalHeader()->setDefaultSectionSize(CellHeight);
    sgDataGrid->verticalHeader()->setFixedWidth(CellWidth);

    edtRegionName->setObjectName("edtRegionName");
    edtVariableName->setObjectName("edtVariableName");
    edtUnitName->setObjectName("edtUnitName");
    edtXSize->setObjectName("edtXSize");
    edtYSize->setObjectName("edtYSize");
    sgDataGrid->setObjectName("sgDataGrid");

    const std::pair<QLineEdit*, DataViewField> fields[] = {
        {edtRegionName, DataViewField::RegionName}, {edtVariableName, DataViewField::VariableName},
        {edtUnitName, DataViewField::UnitName},     {edtXSize, DataViewField::XSize},
        {edtYSize, DataViewField::YSize}};
    for (const auto& [edit, which] : fields) {
        const DataViewField f = which;
        connect(edit, &QLineEdit::textChanged, this,
                [this, f, edit](const QString& text) { fieldChange(f, edit, text); });
        // The keystrokes of one edit of a field are one step to undo.
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (!filling_) mainForm().run(DataViewFieldEditingFinished);
        });
        // Lets eventFilter record which field has the focus.
        edit->installEventFilter(this);
    }
    // Connected after the general handler above. Qt calls slots in the order of connection, so for
    // a size field DataViewFieldEditingFinished runs before the size check.
    connect(edtXSize, &QLineEdit::editingFinished, this,
            [this] { sizeEditingFinished(DataViewField::XSize, edtXSize); });
    connect(edtYSize, &QLineEdit::editingFinished, this,
            [this] { sizeEditingFinished(DataViewField::YSize, edtYSize); });
    // Keys go to the table itself but mouse events to its viewport, so both are watched.
    sgDataGrid->installEventFilter(this);
    sgDataGrid->viewport()->installEventFilter(this);
    // The status line shows the cell under the pointer.
    sgDataGrid->viewport()->setMouseTracking(true);
    // A click on a cell while the grid already has the focus brings no FocusIn event, so the click
    // records the grid as well.
    connect(sgDataGrid, &QTableView::clicked, this, [this] { mainForm().state().DataViewFocus = DataGridFocus; });
    connect(sgDataGrid, &QTableView::doubleClicked, this, &TfrmData::sgDataGridDblClick);

    // Comes last, because it fills fields that must exist; their handlers are already connected,
    // and filling_ keeps them quiet.
    showHeader();
}

void TfrmData::showHeader() {
    const AppState& s = mainForm().state();
    // setText emits textChanged before it returns. Without the flag, each text set here would come
    // back through fieldChange as a user's edit of the very state being read.
    filling_ = true;
    edtRegionName->setText(QString::fromStdString(s.RegionName));
    edtVariableName->setText(QString::fromStdString(s.VariableName));
    edtUnitName->setText(QString::fromStdString(s.UnitName));
    lblArraySize->setText(QString("%1 × %2").arg(s.XCount).arg(s.YCount));
    edtXSize->setText(QString::fromStdString(FormatValue(s.XSizeKm)));
    edtYSize->setText(QString::fromStdString(FormatValue(s.YSizeKm)));
    filling_ = false;
}

void TfrmData::showCell(int x, int y) {
    const QModelIndex cell = model_->cell(x, y);
    // Coordinates outside the grid, such as x = 0, give an invalid index and change nothing.
    if (!cell.isValid()) return;
    model_->cellChanged(x, y);
    sgDataGrid->setCurrentIndex(cell);
    sgDataGrid->scrollTo(cell);
}

void TfrmData::showAllCells() { model_->allChanged(); }

// Turns the view's indexes, counted from 0, into a block counted from 1 with both ends included.
// With nothing selected, a current cell in column 2, row 0 gives {3, 1, 3, 1}.
CellBlock TfrmData::selection() const {
    const QItemSelection selected = sgDataGrid->selectionModel()->selection();
    if (selected.isEmpty()) {
        const QModelIndex current = sgDataGrid->currentIndex();
        if (!current.isValid()) return {};
        const int x = current.column() + 1, y = current.row() + 1;
        return {x, y, x, y};
    }
    // One range in contiguous selection; the block around all of them otherwise.
    CellBlock b{INT_MAX, INT_MAX, 0, 0};
    // The block starts inside out, so the first range sets all four sides. Columns 2..4 and rows
    // 0..1 give left 3, top 1, right 5, bottom 2.
    for (const QItemSelectionRange& range : selected) {
        b.left = std::min(b.left, range.left() + 1);
        b.top = std::min(b.top, range.top() + 1);
        b.right = std::max(b.right, range.right() + 1);
        b.bottom = std::max(b.bottom, range.bottom() + 1);
    }
    return b;
}

QLineEdit* TfrmData::headerField(int focus) const {
    switch (static_cast<DataViewField>(focus)) {
    case DataViewField::RegionName: return edtRegionName;
    case DataViewField::VariableName: return edtVariableName;
    case DataViewField::UnitName: return edtUnitName;
    case DataViewField::XSize: return edtXSize;
    case DataViewField::YSize: return edtYSize;
    }
    // A number that stands for none of the five fields ends here, so callers must expect nullptr.
    return nullptr;
}

void TfrmData::fieldChange(DataViewField field, QLineEdit* edit, const QString& text) {
    if (filling_) return;
    // A single-line field keeps the first line of a pasted text: a line break
    // in a header text would shift every line of the data file after it.
    const qsizetype lineBreak = text.indexOf(QRegularExpression("[\r\n]"));
    // The shortened text fires textChanged again, and that nested call runs the command. Pasting
    // "abc", a line break and "def" into an empty field thus runs it once, with "abc".
    if (lineBreak >= 0) return edit->setText(text.left(lineBreak));
    const std::string value = text.toStdString();
    mainForm().run([field, &value](Session& session) { DataViewFieldChange(session, field, value); });
}

void TfrmData::sizeEditingFinished(DataViewField field, QLineEdit* edit) {
    // A closing window takes no size: a text still being typed goes with it.
    if (reporting_ || filling_ || isClosing()) return;
    // A message box takes the focus from the field, which can make Qt emit editingFinished a
    // second time; the flag drops that nested call, so one bad size is not reported twice.
    reporting_ = true;
    const std::string text = edit->text().toStdString();
    std::optional<std::string> replacement;
    // The command writes to a local variable that is read straight afterwards, so this relies on
    // run having finished the command when it returns.
    mainForm().run([&](Session& session) { replacement = DataViewSizeEditingFinished(session, field, text); });
    // A returned text replaces what was typed, and filling_ keeps it from running as a further
    // field change. Without one the field stays as it is.
    if (replacement) {
        filling_ = true;
        edit->setText(QString::fromStdString(*replacement));
        filling_ = false;
    }
    reporting_ = false;
}

void TfrmData::sgDataGridDblClick(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int x = index.column() + 1;
    const int y = index.row() + 1;
    mainForm().run([x, y](Session& session) { DataViewGridDblClick(session, x, y); });
}

// A double click below the last row or right of the last column edits from
// the current cell, as one on a cell does; only the row and column numbers
// (the headers) open nothing.
void TfrmData::editFromCurrentCell() {
    const QModelIndex index = sgDataGrid->currentIndex();
    // Before there is a current cell, editing starts at (1, 1).
    const int x = index.isValid() ? index.column() + 1 : 1;
    const int y = index.isValid() ? index.row() + 1 : 1;
    mainForm().run([x, y](Session& session) { DataViewGridDblClick(session, x, y); });
}

bool TfrmData::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+C and Ctrl+V on the grid are the Edit menu's Copy and Paste of the
    // selected block, not the grid's own copy of its current cell.
    if (watched == sgDataGrid && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Both kinds of event are withheld from the table: the override is left unclaimed for the
        // menu, and a key press that still arrives does not reach the table's own copy.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)) {
            event->ignore();  // an override not taken lets the menu's shortcut run
            return true;
        }
    }
    if (watched == sgDataGrid->viewport() && event->type() == QEvent::MouseMove) {
        // The watched object is the viewport, so the event's position is already in the
        // coordinates that indexAt takes.
        const QModelIndex cell = sgDataGrid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (cell.isValid())
            PointerOverCell(mainForm().session(), cell.column() + 1, cell.row() + 1);
        else
            PointerLeftCells(mainForm().session(), mainForm().activeViewStatusText());
    }
    if (watched == sgDataGrid->viewport() && event->type() == QEvent::Leave)
        PointerLeftCells(mainForm().session(), mainForm().activeViewStatusText());
    if (watched == sgDataGrid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The headers are widgets of their own, so an invalid index here means the empty area past
        // the last row or column. A double click on a cell goes on to the table, whose
        // doubleClicked signal leads to sgDataGridDblClick.
        if (mouse->button() == Qt::LeftButton && !sgDataGrid->indexAt(mouse->position().toPoint()).isValid()) {
            editFromCurrentCell();
            return true;
        }
        return ChildForm::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        // The grid is the starting value because, apart from the five fields, only the table and
        // its viewport are watched.
        int focus = DataGridFocus;
        if (watched == edtRegionName) focus = static_cast<int>(DataViewField::RegionName);
        else if (watched == edtVariableName) focus = static_cast<int>(DataViewField::VariableName);
        else if (watched == edtUnitName) focus = static_cast<int>(DataViewField::UnitName);
        else if (watched == edtXSize) focus = static_cast<int>(DataViewField::XSize);
        else if (watched == edtYSize) focus = static_cast<int>(DataViewField::YSize);
        mainForm().state().DataViewFocus = focus;
    }
    return ChildForm::eventFilter(watched, event);
}

void TfrmData::FormActivate() { mainForm().run(DataViewFormActivate); }

void TfrmData::FormDeactivate() { mainForm().run(DataViewFormDeactivate); }

bool TfrmData::FormCloseQuery() {
    // Starts as a refusal: if run comes back without the command's answer, the window stays open.
    bool mayClose = false;
    mainForm().run([&mayClose](Session& session) { mayClose = DataViewFormCloseQuery(session); });
    return mayClose;
}

void TfrmData::FormClose() { mainForm().run(DataViewFormClose); }

}  // namespace tessel2
