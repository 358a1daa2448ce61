#pragma once

#include <string>

#include "app/frame/child_form.h"
#include "app/views/view_controls.h"

namespace tessel2 {

struct PanoramaPicture;

// The Panorama View: the terrain as seen from an eye, 1800 x 450, drawn by
// 展望図. At most one exists (ViewKind::PanoramaView); while it is active
// the status line shows the eye and the view.
class TfrmPanorama : public ChildForm {
    Q_OBJECT
public:
    TfrmPanorama(TMainForm& mainForm, const PanoramaPicture& picture, std::string status);

    PictureBox* imgPanorama;

    void FormActivate() override;
    void FormDeactivate() override;
    void FormClose() override;
    std::string statusText() const override { return status_; }

private:
    std::string status_;
};

}  // namespace tessel2
