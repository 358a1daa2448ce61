// The parameter dialogs of the operations on Qt's offscreen platform: what
// they show, what OK accepts, and that a bad entry keeps them open.

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "app/dialogs/ops/set_const_dialog.h"
#include "app/dialogs/ops/set_thres_dialog.h"
#include "support/modal_dialogs.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::ModalAnswer;
namespace testing = tessel2::testing;

namespace {

// Types each text into a field of the modal dialog in turn and presses OK;
// every text but the last is refused with a message box, whose text is kept
// in `messages`.
template <typename Dialog>
ModalAnswer enter(QLineEdit* Dialog::*field, QStringList texts, QStringList* messages = nullptr) {
    // The lists are captured by value because the answer runs after enter() has returned.
    // `messages` may stay null only when a single text is given, since a refused text writes to
    // it.
    return [field, texts, messages](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        QVERIFY(dialog);
        // With {"abc", " -2.5e-3 "} the first round queues an answer for the message box and
        // expects the dialog to stay visible, and the second queues none and expects it to close.
        // The last text is recognised by value, so it must not occur earlier in the list.
        for (const QString& text : texts) {
            if (text != texts.back())
                answerModals({[messages](QWidget* box) {
                    QVERIFY(qobject_cast<QMessageBox*>(box));
                    messages->append(qobject_cast<QMessageBox*>(box)->text());
                    qobject_cast<QMessageBox*>(box)->accept();
                }});
            (dialog->*field)->setText(text);
            // The message box for a refused text opens and closes inside this click, so its answer
            // has to be queued before it.
            dialog->btnOk->click();
            QCOMPARE(dialog->isVisible(), text != texts.back());
        }
    };
}

// No argument mentions the dialog type, so the caller has to name it, as in
// cancel<TfrmSetConst>().
template <typename Dialog>
ModalAnswer cancel() {
    return [](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        QVERIFY(dialog);
        dialog->btnCancel->click();
    };
}

}  // namespace

// Checks the two parameter dialogs alone, without a main window: their texts first, then the
// values they return for good, bad and cancelled input. The answers made by enter() and cancel()
// are queued before the call that runs the dialog. cleanup() then requires that none is left over.
class OpsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void constantDialogShowsThePromptAndTheDefault() {
        TfrmSetConst dialog(nullptr, "掛ける数を入力してください。", "1");
        QCOMPARE(dialog.windowTitle(), QString("Constant"));
        QCOMPARE(dialog.Label1->text(), QString("掛ける数を入力してください。"));
        QCOMPARE(dialog.edtConst->text(), QString("1"));
        QVERIFY(dialog.btnOk->isDefault());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void constantDialogAcceptsOnlyNumbers() {
        QStringList messages;
        // Spaces around the number and an exponent are accepted: " -2.5e-3 " gives -0.0025.
        answerModals({enter(&TfrmSetConst::edtConst, {"abc", " -2.5e-3 "}, &messages)});
        QCOMPARE(TfrmSetConst::ask(nullptr, "足す数を入力してください。", "0"), std::optional<double>(-2.5e-3));
        QCOMPARE(messages, QStringList{"'abc' は有効な数値ではありません。"});

        answerModals({cancel<TfrmSetConst>()});
        // Cancel gives an empty optional and not the default "0", so the caller can tell a
        // cancelled dialog from an entered zero.
        QCOMPARE(TfrmSetConst::ask(nullptr, "引く数を入力してください。", "0"), std::optional<double>());
    }

    void thresholdDialogStaysOpenOnABadEntry() {
        // One dialog object is run twice, to show that the second run does not depend on the
        // first.
        TdlgSetThres dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Set Threshold"));
        QCOMPARE(dialog.findChildren<QLabel*>().size(), 1);
        QCOMPARE(dialog.findChildren<QLabel*>()[0]->text(), QString("分母の閾値を設定してください。"));

        QStringList messages;
        answerModals({[&messages](QWidget* modal) {
            auto* d = qobject_cast<TdlgSetThres*>(modal);
            QVERIFY(d);
            QCOMPARE(d->edtThres->text(), QString("1"));
            // The field has the keyboard from the start, so the user can type without clicking.
            QCOMPARE(QApplication::focusWidget(), d->edtThres);
            // enter() only builds an answer; the second pair of brackets runs it at once on the
            // dialog that is already open. A decimal comma and an empty text are refused, while a
            // negative number is accepted.
            enter(&TdlgSetThres::edtThres, {"1,5", "", "-10"}, &messages)(modal);
        }});
        QCOMPARE(dialog.run("1"), std::optional<float>(-10.0f));
        QCOMPARE(messages, (QStringList{"'1,5' は有効な数値ではありません。", "'' は有効な数値ではありません。"}));

        // The same dialog again: it starts from the text it is given.
        answerModals({[](QWidget* modal) {
            auto* d = qobject_cast<TdlgSetThres*>(modal);
            QVERIFY(d);
            QCOMPARE(d->edtThres->text(), QString("1"));
            d->btnCancel->click();
        }});
        // The earlier result of -10 must not come back when the second run is cancelled.
        QCOMPARE(dialog.run("1"), std::optional<float>());
    }

    // Runs after each test and fails it if a prepared answer was not used, which means that an
    // expected dialog never appeared.
    void cleanup() { QCOMPARE(testing::dropUnusedModalAnswers(), 0); }
};

QTEST_MAIN(OpsDialogsTest)
#include "ops_dialogs_test.moc"
