#include "commands/ops/ops_commands.h"

#include <string>

#include "commands/files/file_commands.h"
#include "commands/ops/ops_menu.h"
#include "core/dataset/format_value.h"
#include "core/ops/arithmetic.h"
#include "core/ops/distance.h"
#include "core/ops/lookup.h"
#include "core/ops/neighbourhood.h"
#include "core/ops/resample.h"

namespace tessel2 {

namespace {

// The save message that names the current file: prefix, "FileTitle", and the
// request for another name.
std::string saveMessage(const Session& session, const std::string& prefix) {
    return prefix + "\"" + session.s.FileTitle + "\" とは異なる名前で保存してください。";
}

// The operation frame: compute under the hourglass, announce, save the
// result of the operation called `name`.
void computeAndSave(Session& session, void (*operation)(AppState&), const std::string& message, const char* name,
                    bool (*save)(Session&, const std::string&) = SaveResultFile) {
    {
        BusyCursor busy(session.ui);
        operation(session.s);
    }
    session.ui.showMessage(message);
    save(session, name);
}

void neighbourhood(Session& session, void (*operation)(AppState&), const char* prefix, const char* name) {
    computeAndSave(session, operation, saveMessage(session, prefix), name);
}

constexpr const char* ResamplePrefix = "リサンプリングの計算結果をファイルに保存します。";
constexpr const char* ResampleName = "リサンプリング";

void resample(Session& session, void (*operation)(AppState&)) {
    computeAndSave(session, operation, saveMessage(session, ResamplePrefix), ResampleName, SaveResizedResultFile);
}

}  // namespace

void OpeSmoothItemClick(Session& session) {
    neighbourhood(session, smooth, "平滑化した結果をファイルに保存します。", "平滑化");
}
void OpeReliefEnergyItemClick(Session& session) {
    neighbourhood(session, reliefEnergy, "起伏量の計算結果をファイルに保存します。", "起伏量");
}
void OpeGradientItemClick(Session& session) {
    neighbourhood(session, gradient, "傾斜の計算結果をファイルに保存します。", "傾斜");
}
void OpeAspectItemClick(Session& session) {
    neighbourhood(session, aspect, "斜面方位の計算結果をファイルに保存します。", "斜面方位");
}
void OpelapItemClick(Session& session) {
    neighbourhood(session, laplacian, "ラプラシアンの計算結果をファイルに保存します。", "ラプラシアン");
}

void OpeDistanceItemClick(Session& session) {
    // The item is enabled only while the Plane View is the active window.
    if (!session.s.PlaneMapOpen || !session.Menu.enabled(menu::OpeDistanceItem)) return;
    session.ui.showMessage("平面分布図上で距離の始点をクリックしてください。");
    session.s.DistancePickMode = true;
}

void SaveDistanceFromPoint(Session& session, float xKm, float yKm) {
    AppState& s = session.s;
    distanceFrom(s, xKm, yKm);
    session.ui.showMessage(saveMessage(session, "一点からの距離をファイルに保存します。"));
    s.DistancePickMode = false;
    SaveResultFile(session, "一点からの距離");
}

void OpeResample2ItemClick(Session& session) { resample(session, halveQuantity); }
void OpeResample2CatItemClick(Session& session) { resample(session, halveCategory); }

void OpeResample2ArbItemClick(Session& session) {
    AppState& s = session.s;
    requireNeighbourhoods(s);
    s.RegionName2 = s.RegionName;
    s.VariableName2 = s.VariableName;
    s.UnitName2 = s.UnitName;
    s.HeaderFlag = 0;
    const auto counts = session.ui.askArraySize("データの要素数を入力してください。", {s.XCount, s.YCount});
    s.DialogCancelled = false;
    if (!counts) return;
    if (!resampleCountsFit(s, counts->x, counts->y)) {
        session.ui.showMessage("要素数が不適切です。");
        return;
    }
    {
        BusyCursor busy(session.ui);
        resampleTo(s, counts->x, counts->y);
    }
    session.ui.showMessage(saveMessage(session, ResamplePrefix));
    SaveResizedResultFile(session, ResampleName);
}

void OpeLookupItemClick(Session& session) {
    session.ui.showMessage("ルックアップテーブルのファイルを開いてください。");
    // The filter stays set; every other command sets its own before use.
    session.OpenDialog.filter = TextFileFilter;
    session.OpenDialog.fileName.clear();
    const auto path = session.ui.runOpenDialog(session.OpenDialog);
    if (!path) return;
    const auto table = readLookupTable(*path);
    {
        BusyCursor busy(session.ui);
        lookup(session.s, table);
    }
    session.ui.showMessage("対照の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。");
    SaveResultFile(session, "ルックアップ");
}

namespace {

struct ArithmeticTexts {
    ArithmeticOp op;
    const char* variablePrompt;
    const char* constantPrompt;
    double defaultConstant;
    const char* saveMessage;
    const char* name;
};

constexpr ArithmeticTexts Addition{ArithmeticOp::Add, "足す数の変数のファイルを開いてください。",
                                   "足す数を入力してください。", 0,
                                   "足し算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。",
                                   "足し算"};
constexpr ArithmeticTexts Subtraction{
    ArithmeticOp::Subtract, "引く数の変数のファイルを開いてください。", "引く数を入力してください。", 0,
    "引き算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。", "引き算"};
constexpr ArithmeticTexts Multiplication{
    ArithmeticOp::Multiply, "掛ける数の変数のファイルを開いてください。", "掛ける数を入力してください。", 1,
    "掛け算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。", "掛け算"};

// Asks for the second file after the prompt; false when the user cancelled or
// the file did not fit.
bool loadSecondVariable(Session& session, const char* prompt) {
    AppState& s = session.s;
    s.DialogCancelled = false;
    session.ui.showMessage(prompt);
    LoadSecondFile(session);
    if (!s.DialogCancelled) return true;
    s.DialogCancelled = false;
    return false;
}

void withVariable(Session& session, const ArithmeticTexts& t) {
    if (!loadSecondVariable(session, t.variablePrompt)) return;
    {
        BusyCursor busy(session.ui);
        combineWithSecond(session.s, t.op);
    }
    session.ui.showMessage(t.saveMessage);
    SaveResultFile(session, t.name);
}

void withConstant(Session& session, const ArithmeticTexts& t) {
    AppState& s = session.s;
    s.ConstantValue = t.defaultConstant;
    s.DialogCancelled = false;
    const auto constant = session.ui.askConstant(t.constantPrompt, FormatValue(static_cast<float>(s.ConstantValue)));
    if (!constant) return;
    s.ConstantValue = *constant;
    {
        BusyCursor busy(session.ui);
        combineWithConstant(s, t.op, s.ConstantValue);
    }
    session.ui.showMessage(t.saveMessage);
    SaveResultFile(session, t.name);
}

// Divide and percent: the threshold, then the denominator's file.
void withThreshold(Session& session, void (*operation)(AppState&, float), const char* prompt, const char* message,
                   const char* name) {
    AppState& s = session.s;
    s.DialogCancelled = false;
    const auto threshold = session.ui.askThreshold("1");
    if (!threshold) return;
    s.DenominatorThreshold = *threshold;
    if (!loadSecondVariable(session, prompt)) return;
    {
        BusyCursor busy(session.ui);
        operation(s, s.DenominatorThreshold);
    }
    session.ui.showMessage(message);
    SaveResultFile(session, name);
}

}  // namespace

void OpeAddVarItemClick(Session& session) { withVariable(session, Addition); }
void OpeAddConItemClick(Session& session) { withConstant(session, Addition); }
void OpeSubtractVarItemClick(Session& session) { withVariable(session, Subtraction); }
void OpeSubtractConItemClick(Session& session) { withConstant(session, Subtraction); }
void OpeMultiplyVarItemClick(Session& session) { withVariable(session, Multiplication); }
void OpeMultiplyConItemClick(Session& session) { withConstant(session, Multiplication); }

void OpeDivideItemClick(Session& session) {
    withThreshold(session, divide, "割る数の変数のファイルを開いてください。",
                  "割り算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。", "割り算");
}
void OpePercentItemClick(Session& session) {
    withThreshold(session, percent, "分母の変数のファイルを開いてください。",
                  "比率計算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。", "比率計算");
}

}  // namespace tessel2
