/*
 * Stands in for the file dialogs, message boxes, questions and main window by recording each call
 * and, where a reply is needed, returning the next queued answer. Requests are recorded before the
 * answer is taken, so the lists follow the order in which the dialogs came up. closeView also
 * updates the open flags and the active view, which the view parts share, while closeMainWindow
 * runs the real close query on the session.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/frame/frame_commands.h"
#include "commands/ui/files_ui.h"
#include "support/scripted_ui/script.h"

namespace tessel2::testing {

// File dialogs, messages and questions, the cursor, and the main window's frame.
// Answers: std::optional<std::string> for a file dialog, Answer for a
// question, bool for a yes/no question, RecoveryAnswer for the recovery's.
class ScriptedFilesUi : public virtual FilesUi, public virtual Script {
public:
    // The answer is wrapped in the very optional type that the dialogs ask the queue for; a bare
    // string would be an answer of another kind.
    void chooseFile(const std::string& path) { answer(std::optional<std::string>(path)); }
    void cancelFileDialog() { answer(std::optional<std::string>()); }

    std::vector<std::string> messages;   // plain message boxes
    std::vector<std::string> errors;     // error boxes
    std::vector<std::string> questions;  // caption + "|" + text
    std::vector<FileDialogSettings> openDialogs, saveDialogs;
    std::vector<std::string> errorBoxes;  // caption + "|" + text
    int frameRefreshes = 0;
    // Goes up by one for setBusy(true) and down by one for setBusy(false), so it is back at 0 once
    // the calls balance; two true and one false leave 1.
    int busyDepth = 0;
    std::vector<std::string> statusTexts;  // every text of the status line
    std::vector<ViewKind> viewsClosed;
    RgbImage activePicture;  // what captureView() returns for the active view
    int mainWindowCloses = 0;
    bool mainWindowClosed = false;
    int aboutBoxes = 0;
    // The pages handed to the browser; whether the desktop shows them.
    std::vector<std::string> browserPages;
    bool browserShows = true;

    std::optional<std::string> runOpenDialog(const FileDialogSettings& settings) override {
        openDialogs.push_back(settings);
        return next<std::optional<std::string>>("open dialog");
    }
    std::optional<std::string> runSaveDialog(const FileDialogSettings& settings) override {
        saveDialogs.push_back(settings);
        return next<std::optional<std::string>>("save dialog");
    }
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void showError(const std::string& text) override { errors.push_back(text); }
    void showErrorBox(const std::string& caption, const std::string& text) override {
        errorBoxes.push_back(caption + "|" + text);
    }
    Answer askYesNoCancel(const std::string& caption, const std::string& text) override {
        questions.push_back(caption + "|" + text);
        return next<Answer>("Yes/No/Cancel question");
    }
    bool askYesNo(const std::string& text) override {
        // This question has no caption, so the text before the bar is empty: "Save?" is recorded
        // as "|Save?".
        questions.push_back("|" + text);
        return next<bool>("yes/no question");
    }
    RecoveryAnswer askRecovery(const std::string& text) override {
        questions.push_back("|" + text);
        return next<RecoveryAnswer>("recovery question");
    }
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void refreshFrame() override { ++frameRefreshes; }
    void showStatus(const std::string& text) override { statusTexts.push_back(text); }
    void closeView(ViewKind kind) override {
        viewsClosed.push_back(kind);
        // A kind without a flag here is still recorded in viewsClosed.
        if (kind == ViewKind::PlaneView) planeViewOpen = false;
        if (kind == ViewKind::Histogram) histogramOpen = false;
        if (kind == ViewKind::Scattergram) scattergramOpen = false;
        if (kind == ViewKind::ReliefView) reliefViewOpen = false;
        if (kind == ViewKind::SurfaceView) surfaceViewOpen = false;
        if (kind == ViewKind::PanoramaView) panoramaViewOpen = false;
        // Closing a view in the background leaves the active one alone: with the Plane View
        // active, closing the Histogram changes only histogramOpen.
        if (active == kind) active.reset();
    }
    std::optional<ViewKind> activeView() override { return active; }
    RgbImage captureView(ViewKind kind) override {
        // Also fails when no view is active, as an empty optional equals no kind.
        EXPECT_EQ(active, kind) << "a capture of a window that is not the active one";
        return activePicture;
    }
    void closeMainWindow() override {
        ++mainWindowCloses;
        // Holds the latest answer of the close query, so a refused close sets it to false again;
        // without a session it keeps its value.
        if (session) mainWindowClosed = MainFormCloseQuery(*session);
    }
    void showAboutBox() override { ++aboutBoxes; }
    bool showInBrowser(const std::string& path) override {
        browserPages.push_back(path);
        return browserShows;
    }
};

}  // namespace tessel2::testing
