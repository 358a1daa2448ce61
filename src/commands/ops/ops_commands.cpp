/*
 * Runs an operation from its descriptor in the window: prepare, ask each parameter in order,
 * compute, announce, then save. The answers collect in an OperationArguments, and a second file
 * goes straight into the state. An operation that needs a point on the map takes two steps:
 * runOperation stops after arming DistancePickMode, and the later click enters through
 * SaveDistanceFromPoint, which computes and saves.
 */
#include "commands/ops/ops_commands.h"

#include <cmath>
#include <string>

#include "commands/files/file_commands.h"
#include "commands/ops/ops_menu.h"
#include "core/dataset/format_value.h"
#include "core/ops/lookup.h"
#include "core/ops/resample.h"

namespace tessel2 {

namespace {

// Asks one parameter in the window; false when the user cancelled or the
// answer ends the command.
bool ask(Session& session, const Operation& op, const Parameter& p, OperationArguments& a) {
    AppState& s = session.s;
    const std::string prompt(p.prompt);
    switch (p.kind) {
    case Ask::None: return true;
    case Ask::SecondFile:
        session.ui.showMessage(prompt);
        return LoadSecondFile(session).has_value();
    case Ask::Constant: {
        // Set before the dialog opens, so a cancel leaves ConstantValue at the initial value. The
        // threshold, in contrast, is stored only once it has been answered.
        s.ConstantValue = p.initial;
        const auto constant = session.ui.askConstant(prompt, FormatValue(static_cast<float>(s.ConstantValue)));
        if (!constant) return false;
        s.ConstantValue = a.constant = *constant;
        return true;
    }
    case Ask::Threshold: {
        const auto threshold = session.ui.askThreshold(FormatValue(static_cast<float>(p.initial)));
        if (!threshold) return false;
        s.DenominatorThreshold = a.threshold = *threshold;
        return true;
    }
    case Ask::Counts: {
        const auto counts = session.ui.askArraySize(prompt, {s.XCount, s.YCount});
        if (!counts) return false;
        // Counts that do not fit end the command just as a cancel does; the dialog is not shown
        // again.
        if (!resampleCountsFit(s.dataView(), counts->x, counts->y)) {
            session.ui.showMessage("要素数が不適切です。");
            return false;
        }
        a.xCount = counts->x;
        a.yCount = counts->y;
        return true;
    }
    case Ask::TableFile: {
        session.ui.showMessage(prompt);
        // The filter stays set; every other command sets its own before use.
        session.OpenDialog.filter = TextFileFilter;
        session.OpenDialog.fileName.clear();
        const auto path = session.ui.runOpenDialog(session.OpenDialog);
        if (!path) return false;
        a.table = readLookupTable(*path);
        return true;
    }
    case Ask::Method: {
        // The question's title is the caption without its accelerator: "名前(&N)" becomes "名前". A
        // caption without a parenthesis is used whole, since find then returns npos.
        const Answer answer = session.ui.askYesNoCancel(std::string(op.caption.substr(0, op.caption.find('('))), prompt);
        if (answer == Answer::Cancel) return false;
        a.method = answer == Answer::Yes ? 0 : 1;
        return true;
    }
    case Ask::Radius: {
        const auto radius = session.ui.askConstant(prompt, FormatValue(static_cast<float>(p.initial)));
        if (!radius) return false;
        // 2.5 is refused because its floor is 2. The size limit also keeps the value within what
        // the cast to int below can hold.
        if (*radius != std::floor(*radius) || std::fabs(*radius) > MaxGridCount) {
            session.ui.showMessage("探索半径にはセル数（整数）を入力してください。");
            return false;
        }
        a.radius = static_cast<int>(*radius);
        return true;
    }
    case Ask::PlanePoint:
        // The item is enabled only while the Plane View is the active window;
        // the click on it goes on (SaveDistanceFromPoint).
        if (s.PlaneMapOpen && session.Menu.enabled(op.item)) {
            session.ui.showMessage(prompt);
            s.DistancePickMode = true;
        }
        // False even when the mode was armed: runOperation must stop here, as the point is not
        // known until the click.
        return false;
    }
    return false;
}

void saveResult(Session& session, const Operation& op) {
    const std::string name(op.resultName);
    if (op.size == ResultSize::Resized)
        SaveResizedResultFile(session, name);
    else
        SaveResultFile(session, name);
}

}  // namespace

void runOperation(Session& session, const Operation& op) {
    // Runs before the first question, so a dataset it refuses by throwing costs the user no
    // answers.
    if (op.prepare) op.prepare(session.s);
    OperationArguments arguments;
    for (const Parameter& p : op.asks())
        if (!ask(session, op, p, arguments)) return;
    {
        // The block ends the busy cursor before the message and the save step.
        BusyCursor busy(session.ui);
        computeResult(op, session.s, arguments);
    }
    announceResultSave(session, op.saveMessage);
    saveResult(session, op);
}

// Resumes the distance operation with the clicked point as its only argument; prepare and the
// questions are not run again.
void SaveDistanceFromPoint(Session& session, float xKm, float yKm) {
    const Operation& op = operationAt(menu::OpeDistanceItem);
    OperationArguments arguments;
    arguments.xKm = xKm;
    arguments.yKm = yKm;
    computeResult(op, session.s, arguments);
    announceResultSave(session, op.saveMessage);
    // Cleared before saving, so the mode is off even if the user cancels the save.
    session.s.DistancePickMode = false;
    saveResult(session, op);
}

void announceResultSave(Session& session, const SaveMessage& message) {
    std::string text(message.text);
    if (message.namesTheFile) text += "\"" + session.s.FileTitle + "\" とは異なる名前で保存してください。";
    session.ui.showMessage(text);
}

}  // namespace tessel2
