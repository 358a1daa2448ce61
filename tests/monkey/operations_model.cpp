/*
 * Checks a step that ran an operation from the menu against the operations' own descriptors.
 * operationOf turns a menu item's name into its descriptor, and the two public functions build on
 * it. checkOperation finds the accepted save among the step's dialogs, reads the file back, then
 * compares its size and the first recent-file item with what the operation promises.
 */
#include "monkey/operations_model.h"

#include <QMessageBox>
#include <algorithm>
#include <exception>
#include <string>

#include "commands/files/recent_files.h"
#include "commands/ops/ops_menu.h"
#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"

namespace tessel2::monkey {

namespace {

const Operation* operationOf(const QString& item) {
    const std::string name = item.toStdString();
    for (const Operation& op : operations())
        if (op.isOperation() && op.item.name == name) return &op;
    return nullptr;
}

}  // namespace

bool followsPlaneView(const QString& item) {
    const Operation* op = operationOf(item);
    return op && op->asks(Ask::PlanePoint);
}

void checkOperation(const StepRecord& record, std::vector<Failure>& failures) {
    if (record.step.kind != "menu" || !record.done) return;
    const Operation* op = operationOf(QString::fromStdString(record.step.target));
    if (!op) return;
    // Searched from the end, so that of several accepted saves the last one names the result.
    const auto save = std::find_if(record.dialogs.rbegin(), record.dialogs.rend(), [](const DialogEvent& e) {
        return e.kind == DialogEvent::File && e.saveMode && e.accepted && !e.file.isEmpty();
    });
    if (save == record.dialogs.rend()) return;
    // In reverse order the range up to save covers just the dialogs that came after it: an error
    // there means that no result is promised.
    const bool refused = std::any_of(record.dialogs.rbegin(), save, [](const DialogEvent& e) {
        return e.kind == DialogEvent::Message && e.icon == QMessageBox::Critical;
    });
    if (refused) return;

    const std::string path = withTs2Extension(save->file.toStdString());
    const std::string name(op->item.name);
    try {
        const DataFileReader file(path);
        const bool sameSize = file.header().XCount == record.after.xCount && file.header().YCount == record.after.yCount;
        if (op->size == ResultSize::Same && !sameSize)
            failures.push_back({"operation-size:" + name, name + " wrote " + path + " of " +
                                                              std::to_string(file.header().XCount) + " x " +
                                                              std::to_string(file.header().YCount) + " cells"});
    } catch (const std::exception& e) {
        failures.push_back({"operation-result:" + name, name + " saved no data file " + path + ": " + e.what()});
        // Without a readable result there is nothing to hold the recent files to.
        return;
    }
    // The caption comes from the program's own functions run on an empty list, so it is the text
    // of entry 0 when path heads the list.
    std::vector<std::string> recent;
    rememberRecentFile(recent, path);
    const QString expected = QString::fromStdString(recentFileCaption(0, recent.front()));
    const auto first = std::find_if(record.after.menu.begin(), record.after.menu.end(),
                                    [](const MenuAction& item) { return item.name == "FileRecentFile1"; });
    if (first == record.after.menu.end() || first->text != expected)
        failures.push_back({"operation-recent:" + name,
                            name + "'s result " + path + " does not head the recent files (" +
                                (first == record.after.menu.end() ? std::string("none") : first->text.toStdString()) +
                                ")"});
}

}  // namespace tessel2::monkey
