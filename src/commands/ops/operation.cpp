/*
 * Carries out what an operation's descriptor says apart from any window: listing its questions,
 * computing and naming the result, and choosing the writer for its size.
 */
#include "commands/ops/operation.h"

#include <algorithm>

#include "core/dataset/dataset_files.h"

namespace tessel2 {

// For example, WithSecond with dataset "A", text "+" and second "B" gives "A+B".
std::string NameRule::apply(const std::string& dataset, const std::string& second) const {
    switch (form) {
    case Dataset: return dataset + std::string(text);
    case Fixed: return std::string(text);
    case WithSecond: return dataset + std::string(text) + second;
    }
    return {};
}

// The list ends at the first None, so a parameter placed after one would not be asked. The span
// points into this Operation and must not outlive it.
std::span<const Parameter> Operation::asks() const {
    const auto end = std::find_if(std::begin(parameters), std::end(parameters),
                                  [](const Parameter& p) { return p.kind == Ask::None; });
    return {std::begin(parameters), end};
}

bool Operation::asks(Ask kind) const {
    return std::ranges::any_of(asks(), [kind](const Parameter& p) { return p.kind == kind; });
}

void computeResult(const Operation& op, AppState& s, const OperationArguments& arguments) {
    op.compute(s, arguments);
    // The second file's names, where a rule reads them, are those it had until now.
    std::string variable = op.variable.apply(s.VariableName, s.VariableName2);
    std::string unit = op.unit.apply(s.UnitName, s.UnitName2);
    s.VariableName2 = std::move(variable);
    s.UnitName2 = std::move(unit);
}

// The resized writer is needed when the result has its own counts, XCount2 by YCount2, instead of
// the dataset's.
void saveOperationResult(const Operation& op, const std::string& path, const AppState& s) {
    if (op.size == ResultSize::Resized)
        saveResizedResult(path, s);
    else
        saveResult(path, s);
}

}  // namespace tessel2
