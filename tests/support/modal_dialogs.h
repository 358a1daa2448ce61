#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

namespace tessel2::testing {

using ModalAnswer = std::function<void(QWidget*)>;

inline constexpr const char* ModalAnswerTimerName = "tessel2-modal-answers";

// Answers the next modal dialogs or message boxes in turn: as soon as a new
// one is up (polled from the event loop), the next answer gets it and must
// close it; one that is left open (a failed check) is rejected, so a test
// never hangs. Queue the answers, then trigger the action that shows the
// dialogs. A dialog that an answer itself brings up (a dialog's message)
// needs answers of its own, queued inside that answer before it presses the
// button.
inline void answerModals(std::deque<ModalAnswer> answers) {
    auto* timer = new QTimer(qApp);
    timer->setObjectName(ModalAnswerTimerName);
    // The dialog up now (if any) is not one of ours: wait for the next.
    auto previous = std::make_shared<QPointer<QWidget>>(QApplication::activeModalWidget());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, previous, answers = std::move(answers)]() mutable {
        // A dialog answered before may come up again once it was hidden.
        if (*previous && !(*previous)->isVisible()) *previous = nullptr;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == previous->data()) return;
        *previous = modal;
        const ModalAnswer answer = std::move(answers.front());
        answers.pop_front();
        if (answers.empty()) {
            timer->stop();
            timer->deleteLater();
        }
        QPointer<QWidget> answered = modal;
        answer(modal);
        if (answered && answered->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(answered.data()))
                dialog->reject();
            else
                answered->close();
        }
        if (!answered || !answered->isVisible()) *previous = nullptr;
    });
    timer->start(5);
}

inline void answerNextModal(ModalAnswer answer) { answerModals({std::move(answer)}); }

// Answers queued but never used; removes them. For a test's cleanup.
inline int dropUnusedModalAnswers() {
    int unused = 0;
    for (QTimer* timer : qApp->findChildren<QTimer*>(ModalAnswerTimerName, Qt::FindDirectChildrenOnly)) {
        if (!timer->isActive()) continue;
        ++unused;
        timer->stop();
        timer->deleteLater();
    }
    return unused;
}

}  // namespace tessel2::testing
