#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

namespace tessel2::testing {

using ModalAnswer = std::function<void(QWidget*)>;

// Answers the next modal dialogs or message boxes in turn: as soon as one is
// up (polled from the event loop), the next answer gets it and must close it.
// Queue the answers, then trigger the action that shows the dialogs.
inline void answerModals(std::deque<ModalAnswer> answers) {
    auto* timer = new QTimer(qApp);
    auto previous = std::make_shared<QPointer<QWidget>>();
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
        answer(modal);
    });
    timer->start(5);
}

inline void answerNextModal(ModalAnswer answer) { answerModals({std::move(answer)}); }

}  // namespace tessel2::testing
