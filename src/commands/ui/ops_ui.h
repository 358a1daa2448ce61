#pragma once

#include <optional>
#include <string>

namespace tessel2 {

// The dialogs of the raster operations.
class OpsUi {
public:
    virtual ~OpsUi() = default;

    // The Constant dialog (TfrmSetConst): `prompt` in its label, `initial` in
    // its field. OK accepts only a number (otherwise the conversion message,
    // and the dialog stays open); nothing when cancelled.
    virtual std::optional<double> askConstant(const std::string& prompt, const std::string& initial) = 0;
    // The Set Threshold dialog (TdlgSetThres) with `initial` in its field;
    // OK accepts only a number a float holds, as above; nothing when cancelled.
    virtual std::optional<float> askThreshold(const std::string& initial) = 0;
};

}  // namespace tessel2
