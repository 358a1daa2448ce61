#pragma once

#include <QtTest>
#include <memory>

#include "app/frame/main_form.h"
#include "support/modal_dialogs.h"

namespace tessel2::testing {

// The main window of one window test: made and shown in init()...
inline std::unique_ptr<TMainForm> showMainForm() {
    auto form = std::make_unique<TMainForm>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) return nullptr;
    return form;
}

// ...and closed in cleanup(), after checking that every queued dialog answer
// was used, without the save question of a modified dataset.
inline void closeMainForm(std::unique_ptr<TMainForm>& form) {
    const int unused = dropUnusedModalAnswers();
    if (form) form->state().Modified = false;
    form.reset();
    QCOMPARE(unused, 0);
}

}  // namespace tessel2::testing
