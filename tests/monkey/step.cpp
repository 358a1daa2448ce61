/*
 * Draws weighted choices for a walk and turns steps into lines of text and back, so that a walk
 * written by writeSteps() can be read and replayed through readSteps().
 */
#include "monkey/step.h"

#include <fstream>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace tessel2::monkey {

int Rng::weighted(const std::vector<int>& weights) {
    // With weights {50, 15, 10} a draw of 55 passes the 50, leaves 5, and 5 < 15 gives index 1. If
    // the weights add up to 0, each index is equally likely.
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    if (total <= 0) return below(static_cast<int>(weights.size()));
    int r = below(total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i]) return static_cast<int>(i);
        r -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
}

std::string Step::text() const { return kind + " " + target + " " + std::to_string(seed); }

std::optional<Step> Step::parse(const std::string& line) {
    const std::size_t hash = line.find('#');
    std::istringstream in(line.substr(0, hash));
    Step step;
    // Nothing before the "#" is no step; a kind without a target and a seed throws.
    if (!(in >> step.kind)) return std::nullopt;
    if (!(in >> step.target >> step.seed)) throw std::runtime_error("not a step: " + line);
    return step;
}

std::vector<Step> readSteps(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<Step> steps;
    for (std::string line; std::getline(in, line);)
        if (auto step = Step::parse(line)) steps.push_back(*step);
    return steps;
}

void writeSteps(const std::string& path, const std::vector<Step>& steps, const std::string& comment) {
    std::ofstream out(path);
    std::istringstream lines(comment);
    for (std::string line; std::getline(lines, line);) out << "# " << line << "\n";
    for (const Step& step : steps) out << step.text() << "\n";
    // One test covers the open and the writes, since a failed stream stays failed.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace tessel2::monkey
