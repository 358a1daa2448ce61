/*
 * Shows a finished panorama picture in a window of fixed size and ties the window to the status
 * line. Activating it runs a command with the stored status text, deactivating it clears the line,
 * and closing it runs the close command.
 */
#include "app/views/panorama_view.h"

#include "app/frame/fonts.h"
#include "app/frame/main_form.h"
#include "commands/terrain/panorama_picture.h"
#include "commands/terrain/terrain_commands.h"

namespace tessel2 {

TfrmPanorama::TfrmPanorama(TMainForm& mainForm, const PanoramaPicture& p, std::string status)
    : ChildForm(mainForm), status_(std::move(status)) {
    setWindowTitle("Panorama View");
    setFont(windowFont(ProportionalFontName, 12));
    paintInWindowColours(this);
    imgPanorama = new PictureBox(this, "imgPanorama", 8, 8, p.panorama.picture);
    // Leaves a margin of 8 pixels on every side: a picture of 1800 x 450 gives a window of 1816 x
    // 466.
    setFixedSize(p.panorama.picture.width() + 16, p.panorama.picture.height() + 16);
}

void TfrmPanorama::FormActivate() {
    mainForm().run([this](Session& session) { PanoramaViewFormActivate(session, status_); });
}
void TfrmPanorama::FormDeactivate() {
    mainForm().run([](Session& session) { session.ui.showStatus(""); });
}
void TfrmPanorama::FormClose() { mainForm().run(PanoramaViewFormClose); }

}  // namespace tessel2
