#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/ui/ops_ui.h"
#include "support/scripted_ui/script.h"

namespace tessel2::testing {

// The operations' dialogs. Answers: std::optional<double> for the Constant
// dialog, std::optional<float> for the Set Threshold dialog. Each records
// what it showed: "prompt|initial" and the initial text.
class ScriptedOpsUi : public virtual OpsUi, public virtual Script {
public:
    std::vector<std::string> constantDialogs;
    std::vector<std::string> thresholdDialogs;

    std::optional<double> askConstant(const std::string& prompt, const std::string& initial) override {
        constantDialogs.push_back(prompt + "|" + initial);
        return next<std::optional<double>>("Constant dialog");
    }
    std::optional<float> askThreshold(const std::string& initial) override {
        thresholdDialogs.push_back(initial);
        return next<std::optional<float>>("Set Threshold dialog");
    }
};

}  // namespace tessel2::testing
