// The parameter dialogs of the operations on Qt's offscreen platform: what
// they show, what OK accepts, and that a bad entry keeps them open.

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "app/set_const_dialog.h"
#include "app/set_thres_dialog.h"
#include "support/modal_dialogs.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::ModalAnswer;

namespace {

// Presses a button once the answering timer has returned: a message box that
// the click opens then runs its own loop, in which the timer answers it.
void clickLater(QPushButton* button) { QTimer::singleShot(0, button, &QPushButton::click); }

// Types `text` into a field of the modal dialog and presses its OK button.
template <typename Dialog>
ModalAnswer enter(QLineEdit* Dialog::*field, const QString& text) {
    return [field, text](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        QVERIFY(dialog);
        (dialog->*field)->setText(text);
        clickLater(dialog->btnOk);
    };
}

template <typename Dialog>
ModalAnswer cancel() {
    return [](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        QVERIFY(dialog);
        dialog->btnCancel->click();
    };
}

// Records the text of a message box and closes it.
ModalAnswer conversionMessage(QStringList* seen) {
    return [seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        seen->append(box->text());
        box->accept();
    };
}

}  // namespace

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
        answerModals({enter(&TfrmSetConst::edtConst, "abc"), conversionMessage(&messages),
                      enter(&TfrmSetConst::edtConst, " -2.5e-3 ")});
        QCOMPARE(TfrmSetConst::ask(nullptr, "足す数を入力してください。", "0"), std::optional<double>(-2.5e-3));
        QCOMPARE(messages, QStringList{"'abc' は有効な数値ではありません。"});

        answerModals({cancel<TfrmSetConst>()});
        QCOMPARE(TfrmSetConst::ask(nullptr, "引く数を入力してください。", "0"), std::optional<double>());
    }

    void thresholdDialogStaysOpenOnABadEntry() {
        TdlgSetThres dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Set Threshold"));
        QVERIFY(dialog.findChildren<QLabel*>().size() == 1);
        QCOMPARE(dialog.findChildren<QLabel*>()[0]->text(), QString("分母の閾値を設定してください。"));

        QStringList messages;
        answerModals({[](QWidget* modal) {
                          auto* d = qobject_cast<TdlgSetThres*>(modal);
                          QVERIFY(d);
                          QCOMPARE(d->edtThres->text(), QString("1"));
                          QCOMPARE(QApplication::focusWidget(), d->edtThres);
                          d->edtThres->setText("1,5");
                          clickLater(d->btnOk);
                      },
                      conversionMessage(&messages), enter(&TdlgSetThres::edtThres, "-10")});
        QCOMPARE(dialog.run("1"), std::optional<float>(-10.0f));
        QCOMPARE(messages, QStringList{"'1,5' は有効な数値ではありません。"});

        // The same dialog again: it starts from the text it is given.
        answerModals({[](QWidget* modal) {
            auto* d = qobject_cast<TdlgSetThres*>(modal);
            QVERIFY(d);
            QCOMPARE(d->edtThres->text(), QString("1"));
            d->btnCancel->click();
        }});
        QCOMPARE(dialog.run("1"), std::optional<float>());
    }
};

QTEST_MAIN(OpsDialogsTest)
#include "ops_dialogs_test.moc"
