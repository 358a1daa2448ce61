// Nothing lost when the program dies: the program itself (the binary, driven
// from inside by tests/app/driver) is killed with SIGKILL after changes and
// started again; and the recovery question as the window shows it.

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <bit>
#include <cstdint>
#include <memory>

#include "app/frame/main_form.h"
#include "commands/files/files_menu.h"
#include "core/dataset/clipboard_text.h"
#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/recovery/recovery_file.h"
#include "core/recovery/recovery_store.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "window_test_support.h"

using namespace tessel2;
using namespace tessel2::testing;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool sameBits(const AppState& a, const AppState& b) {
    if (!tessel2::sameBits(a.header(), b.header()) || a.MaskActive != b.MaskActive) return false;
    for (int x = 1; x <= a.XCount; ++x)
        for (int y = 1; y <= a.YCount; ++y)
            if (std::bit_cast<std::uint32_t>(a.Data[x][y]) != std::bit_cast<std::uint32_t>(b.Data[x][y])) return false;
    return true;
}

// The recovery files (and files being written) in a folder.
QStringList recoveryFiles(const QString& folder) {
    return QDir(folder).entryList({"*.ts2*", ".*.ts2.*"}, QDir::Files | QDir::Hidden);
}

}  // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;

    QString recoveryFolder() const { return dir.filePath("state/Tessel2/recovery"); }

    // The program as the user starts it, in a state folder of the test's own,
    // its driver doing what `drive` says.
    void start(QProcess& program, const QString& drive, const QStringList& arguments = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_STATE_HOME", dir.filePath("state"));
        environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        environment.insert("QT_PLUGIN_PATH", TESSEL2_DRIVER_PLUGINS);
        environment.insert("QT_QPA_GENERIC_PLUGINS", "tessel2-driver");
        environment.insert("TESSEL2_DRIVE", drive);
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(TESSEL2_PROGRAM, arguments);
        QVERIFY(program.waitForStarted());
    }

    // The driver's lines until `last` (or the end of the program).
    static QStringList linesUntil(QProcess& program, const QString& last) {
        QStringList lines;
        while (!lines.contains(last)) {
            if (!program.canReadLine() && !program.waitForReadyRead(60000)) break;
            while (program.canReadLine()) lines << QString::fromUtf8(program.readLine()).trimmed();
        }
        return lines;
    }

private slots:
    // The windows made here keep their files in the test's folder too.
    void initTestCase() { qputenv("XDG_STATE_HOME", dir.filePath("state").toLocal8Bit()); }
    void init() { QVERIFY(QDir().mkpath(recoveryFolder())); }
    void cleanup() {
        closeMainForm(form);
        QDir(recoveryFolder()).removeRecursively();
    }

    // Changes, the recovery file written, SIGKILL; the next start offers them
    // back, and they are saved as they were, bit for bit.
    void aKilledProgramsChangesComeBackOnTheNextStart() {
        const QString original = dir.filePath("dem.ts2"), saved = dir.filePath("saved.ts2");
        writeGridFile(original.toStdString(), 6, 5, cellCode);
        const QByteArray originalBytes = fileBytes(original);
        // What the program holds before the kill: the file with a cell edited
        // and a block pasted (-0, a NaN, a subnormal value).
        AppState expected;
        const DataFile file = readDataFile(original.toStdString());
        expected.setHeader(file.header);
        storeValues(file, expected.Data);
        expected.Data[2][3] = 123.456789f;
        storePastedValues(parsePastedText("1.5\t-0\r\nNAN\t1e-40\r\n").values, 4, 2, 6, 5, expected.Data);

        QProcess first;
        start(first, "edit", {original});
        const QStringList said = linesUntil(first, "ready");
        QVERIFY2(said.contains("ready"), qPrintable(said.join(" / ")));
        const qint64 firstPid = first.processId();
        first.kill();  // SIGKILL
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitStatus(), QProcess::CrashExit);

        // Its recovery file holds the dataset to the bit.
        const QStringList left = recoveryFiles(recoveryFolder());
        QCOMPARE(left.size(), 1);
        QVERIFY(left[0].startsWith(QString::number(firstPid) + "-"));
        const QString kept = QDir(recoveryFolder()).filePath(left[0]);
        AppState recovered;
        adoptRecovered(recovered, readRecoveryFile(kept.toStdString()));
        QVERIFY(sameBits(recovered, expected));
        QCOMPARE(recovered.FilePath, original.toStdString());

        // A later write that the kill cut short: the atomic writer's
        // temporary file beside it, half written, of a newer state.
        AppState newer;
        static_cast<StateValues&>(newer) = expected;
        for (int x = 1; x <= expected.XCount; ++x)
            for (int y = 1; y <= expected.YCount; ++y) newer.Data[x][y] = expected.Data[x][y];
        newer.Data[1][1] = 9;
        writeRecoveryFile(dir.filePath("newer").toStdString(), newer, std::chrono::system_clock::now());
        const QByteArray whole = fileBytes(dir.filePath("newer"));
        QFile cut(QDir(recoveryFolder()).filePath("." + left[0] + ".Xy12Zw"));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(whole.left(whole.size() / 2));
        cut.close();

        QProcess second;
        start(second, "restore:" + saved);
        QVERIFY(second.waitForFinished(120000));
        const QStringList told = QString::fromUtf8(second.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(told.size(), 5);
        QVERIFY2(told[0].startsWith("question: Tessel2d | 前回終了したときに保存されていなかった変更があります（" + original +
                                    "、"),
                 qPrintable(told[0]));
        QVERIFY2(told[0].endsWith("）。復元しますか？"), qPrintable(told[0]));
        QCOMPARE(told[1], QString("buttons: いいえ, はい, 破棄 | default: はい"));
        QCOMPARE(told[2], QString("title: *Tessel2 [dem.ts2]"));
        QCOMPARE(told[3], "proposed: " + original);
        QCOMPARE(told[4], QString("title: Tessel2 [saved.ts2]"));
        saveDataset(dir.filePath("expected.ts2").toStdString(), expected);
        QCOMPARE(fileBytes(saved), fileBytes(dir.filePath("expected.ts2")));
        QCOMPARE(fileBytes(original), originalBytes);
        // Saved, then ended: nothing is left to recover, the cut write gone too.
        QCOMPARE(recoveryFiles(recoveryFolder()), QStringList());
    }

    // The question as the window shows it: はい the default; 破棄 removes the file.
    void theQuestionOffersWhatAnEndedRunLeft() {
        AppState left;
        fillDataset(left, 3, 2, cellCode);
        left.FilePath = dir.filePath("left.ts2").toStdString();
        left.FileTitle = "left.ts2";
        ProcessIdentity ended = currentProcess();
        ended.startTicks += 1;
        const RecoveryFiles files(recoveryFolder().toStdString(), ended);
        files.write(left, std::chrono::system_clock::now());

        form = showMainForm();
        QVERIFY(form);
        QStringList buttons;
        answerNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QString("Tessel2d"));
            QVERIFY(box->text().startsWith("前回終了したときに保存されていなかった変更があります（" + qs(left.FilePath)));
            for (QAbstractButton* button : box->buttons()) buttons << button->text();
            QCOMPARE(box->defaultButton()->text(), QString("はい"));
            for (QAbstractButton* button : box->buttons())
                if (button->text() == "破棄") button->click();
        });
        form->offerRecovery();
        buttons.sort();  // in the order of the desktop's buttons
        QCOMPARE(buttons, QStringList({"いいえ", "はい", "破棄"}));
        QVERIFY(!form->dataView());
        QCOMPARE(recoveryFiles(recoveryFolder()), QStringList());
    }

    // The window writes its own file once changes have paused, and removes
    // it when they are saved.
    void theWindowKeepsItsChangesWhileTheyWaitToBeSaved() {
        const QString original = dir.filePath("keep.ts2");
        writeGridFile(original.toStdString(), 4, 4, cellCode);
        form = showMainForm();
        QVERIFY(form);
        form->openFile(original);
        answerNextModal(editValue(1, 1, "5", &TfrmEditDialog::btnOk));
        form->run([](Session& session) { DataViewGridDblClick(session, 1, 1); });
        QVERIFY(form->recovery().pending());
        const QString own = qs(form->recovery().files().ownPath());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(own), 10000);
        AppState recovered;
        adoptRecovered(recovered, readRecoveryFile(own.toStdString()));
        QCOMPARE(recovered.Data[1][1], 5.0f);
        form->action(menu::FileSaveItem)->trigger();
        QVERIFY(!QFileInfo::exists(own));
        QVERIFY(!form->recovery().pending());
    }
};

QTEST_MAIN(RecoveryTest)

#include "recovery_test.moc"
