// Relief and surface drapes: each adds its input step to the relief or the
// surface frame; the picture, labels and legend come from the core.
#include "commands/views3d/drape_commands.h"

#include "commands/files/file_commands.h"
#include "commands/files/save_picture.h"
#include "commands/maps/colour_dialogs.h"
#include "commands/maps/plane_map_commands.h"
#include "commands/views3d/views3d_commands.h"
#include "imageio/image_io.h"

namespace tessel2 {

namespace {

// The second variable into WorkData; false when cancelled or refused.
bool loadSecondVariable(Session& session, const char* prompt) {
    session.ui.showMessage(prompt);
    return LoadDrapeFile(session).has_value();
}

constexpr const char* SecondFilePrompt = "第２の変数のファイルを開いてください。";

// The Range dialog's texts of a continuous drape.
RangeDialogRequest continuousRangeTexts(DrapeView view, DrapeKind kind) {
    const char* prompt = "第２の変数（色相）の下限と上限を入力してください。";
    switch (kind) {
        case DrapeKind::SpectralRing: return rangeTexts(prompt, "下限（青）：", "上限（紫）：");
        case DrapeKind::NewAge:
            if (view == DrapeView::Surface) prompt = "第２の変数（色）の下限と上限を入力してください。";
            return rangeTexts(prompt, "下限（黒）：", "上限（白）：");
        default: return rangeTexts(prompt, "下限（青）：", "上限（赤）：");
    }
}

// A second variable through a colour scale: the file, the missing-value
// answer (asked by the spectral drape, reset by the new age drape, reused by
// the ring), the range of the values and the bounds the user chooses.
std::optional<Drape> continuousInput(Session& session, DrapeView view, DrapeKind kind) {
    AppState& s = session.s;
    if (!loadSecondVariable(session, SecondFilePrompt)) return std::nullopt;
    if (kind == DrapeKind::Spectral) {
        s.NegativeAsMissing = false;
        s.NegativeAsMissing = session.ui.askNegativeAsMissing();
    } else if (kind == DrapeKind::NewAge) {
        s.NegativeAsMissing = false;
    }
    s.Range2Min = s.Range2Max = s.WorkData[1][1];
    scanInto(s, s.WorkData, {.missing = kind != DrapeKind::NewAge}, s.Range2Min, s.Range2Max);
    if (!ChooseRange(session, continuousRangeTexts(view, kind), s.Range2Min, s.Range2Max)) return std::nullopt;
    Drape d;
    d.kind = kind;
    d.lower = s.RangeMin;
    d.upper = s.RangeMax;
    d.negativeAsMissing = s.NegativeAsMissing;
    return d;
}

// A second variable divided into classes: the file, its whole range and the
// dividing values.
std::optional<Drape> classInput(Session& session, DrapeKind kind) {
    AppState& s = session.s;
    if (!loadSecondVariable(session, SecondFilePrompt)) return std::nullopt;
    s.Range2Min = s.Range2Max = s.WorkData[1][1];
    scanInto(s, s.WorkData, {}, s.Range2Min, s.Range2Max);
    if (!chooseClassDivision(session, s.Range2Min, s.Range2Max)) return std::nullopt;
    Drape d;
    d.kind = kind;
    d.classes = divideClasses(s.DividerValues, drapeScale(kind));
    d.negativeAsMissing = s.NegativeAsMissing;  // the answer given last
    return d;
}

// Category codes and their legend file.
std::optional<Drape> categoryInput(Session& session) {
    if (!loadSecondVariable(session, "カテゴリー変数のファイルを開いてください。")) return std::nullopt;
    auto legend = LoadLegendFile(session);
    if (!legend) return std::nullopt;
    Drape d;
    d.kind = DrapeKind::Category;
    d.legend = std::move(*legend);
    return d;
}

// A BMP picture of the grid's size, read as the image import reads it. The
// dataset keeps its name: a later File Save still writes to its own file.
std::optional<Drape> imageInput(Session& session) {
    AppState& s = session.s;
    session.ui.showMessage("画像ファイルを開いてください。");
    session.OpenDialog.filter = BmpFileFilter;
    session.OpenDialog.fileName.clear();
    const auto path = session.ui.runOpenDialog(session.OpenDialog);
    if (!path) return std::nullopt;
    std::optional<RgbImage> picture;
    {
        BusyCursor busy(session.ui);
        picture = readDrapePicture(*path, s.XCount, s.YCount);
    }
    if (!picture) {
        session.ui.showMessage("ピクセル数が一致しません。");
        session.OpenDialog.filter = DataFileFilter;
        return std::nullopt;
    }
    Drape d;
    d.kind = DrapeKind::Image;
    d.image = std::move(*picture);
    return d;
}

DrapeInput continuous(DrapeView view, DrapeKind kind) {
    return [view, kind](Session& session) { return continuousInput(session, view, kind); };
}
DrapeInput classes(DrapeKind kind) {
    return [kind](Session& session) { return classInput(session, kind); };
}

}  // namespace

void DrawReliefDrapeImageItemClick(Session& session) { DrawRelief(session, imageInput); }
void DrawSurfaceDrapeImageItemClick(Session& session) { DrawSurface(session, imageInput); }

void DrawReliefDrapeItemClick(Session& session) {
    DrawRelief(session, continuous(DrapeView::Relief, DrapeKind::Spectral));
}
void DrawReliefDrapeSHItemClick(Session& session) {
    DrawRelief(session, continuous(DrapeView::Relief, DrapeKind::SpectralRing));
}
void DrawReliefDrapeNewAgeItemClick(Session& session) {
    DrawRelief(session, continuous(DrapeView::Relief, DrapeKind::NewAge));
}
void DrawSurfaceDrapeItemClick(Session& session) {
    DrawSurface(session, continuous(DrapeView::Surface, DrapeKind::Spectral));
}
void DrawSurfaceDrapeSHItemClick(Session& session) {
    DrawSurface(session, continuous(DrapeView::Surface, DrapeKind::SpectralRing));
}
void DrawSurfaceDrapeNewAgeItemClick(Session& session) {
    DrawSurface(session, continuous(DrapeView::Surface, DrapeKind::NewAge));
}

void DrawReliefDrapeClassSpeItemClick(Session& session) { DrawRelief(session, classes(DrapeKind::ClassSpectral)); }
void DrawReliefDrapeClassNewAgeItemClick(Session& session) { DrawRelief(session, classes(DrapeKind::ClassNewAge)); }
void DrawSurfaceDrapeClassSpeItemClick(Session& session) { DrawSurface(session, classes(DrapeKind::ClassSpectral)); }
void DrawSurfaceDrapeClassNewAgeItemClick(Session& session) {
    DrawSurface(session, classes(DrapeKind::ClassNewAge));
}

void DrawReliefCatDrapeItemClick(Session& session) { DrawRelief(session, categoryInput); }
void DrawSurfaceCatDrapeItemClick(Session& session) { DrawSurface(session, categoryInput); }

}  // namespace tessel2
