#pragma once

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <optional>
#include <typeinfo>
#include <utility>

#include "commands/ui/files_ui.h"

namespace tessel2 {
struct Session;
}

namespace tessel2::testing {

// What the parts of the scripted Ui share: the queue of answers the test
// fills in advance, the session the windows' close handlers run on, and
// which views are open and which is active.
class Script {
public:
    // Copied even where a scripted Ui is moved: every part of the sum
    // assigns this shared base, and a copy leaves the source whole for the next.
    Script() = default;
    Script(const Script&) = default;
    Script& operator=(const Script&) = default;

    // Queue the answer of the next dialog: std::optional<std::string> for a
    // file dialog, Answer for a question, a dialog's own result type otherwise.
    template <typename T>
    void answer(T value) {
        answers.emplace_back(std::move(value));
    }

    std::deque<std::any> answers;
    // When set, closeDataView and closeMainWindow run the window's own close
    // handlers on it, as the program's windows do.
    Session* session = nullptr;
    std::optional<ViewKind> active;  // what activeView() reports
    bool planeViewOpen = false, reliefViewOpen = false, surfaceViewOpen = false;
    bool histogramOpen = false, scattergramOpen = false, panoramaViewOpen = false;

protected:
    // The next answer, which must be of type T: a dialog with no answer
    // queued, or an answer of another kind, fails the test.
    template <typename T>
    T next(const char* what) {
        if (answers.empty()) {
            ADD_FAILURE() << "no answer queued for the " << what;
            return T{};
        }
        std::any a = std::move(answers.front());
        answers.pop_front();
        if (a.type() != typeid(T)) {
            ADD_FAILURE() << "the queued answer for the " << what << " is a " << a.type().name();
            return T{};
        }
        return std::any_cast<T>(std::move(a));
    }
};

}  // namespace tessel2::testing
