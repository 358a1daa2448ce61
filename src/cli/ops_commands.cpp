// The 演算 menu as subcommands: each reads IN as File Open does, runs the same
// operation as the menu command and writes the same result file.

#include <iostream>
#include <memory>
#include <optional>

#include "cli/cli_support.h"
#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/error.h"
#include "core/ops/arithmetic.h"
#include "core/ops/distance.h"
#include "core/ops/lookup.h"
#include "core/ops/neighbourhood.h"
#include "core/ops/resample.h"

namespace tessel2::cli {

namespace {

struct OpsOptions {
    std::string input;
    std::string output;
    std::string second;  // SECOND.ts2, or the lookup table
    std::optional<double> constant;
    float threshold = 1;
    std::vector<float> from;
    std::vector<int> to;
};

// A subcommand with IN; the caller adds its own arguments, then -o OUT.
CLI::App* addOperation(CLI::App& app, const std::string& name, const std::string& help,
                       std::shared_ptr<OpsOptions>& o) {
    auto* command = app.add_subcommand(name, help);
    command->group("Operations (write a new .ts2 file; IN is not changed)");
    o = std::make_shared<OpsOptions>();
    command->add_option("IN", o->input, "The dataset (.ts2)")->required();
    return command;
}

void addOutput(CLI::App* command, OpsOptions& o) {
    command->add_option("-o,--output", o.output, "Result file; \".ts2\" is appended unless OUT ends in it")
        ->required();
}

void saveSameSize(const AppState& s, const OpsOptions& o) { saveResult(withTs2Extension(o.output), s); }
void saveResized(const AppState& s, const OpsOptions& o) { saveResizedResult(withTs2Extension(o.output), s); }

void addWholeGrid(CLI::App& app, const std::string& name, const std::string& help, void (*operation)(AppState&),
                  void (*save)(const AppState&, const OpsOptions&)) {
    std::shared_ptr<OpsOptions> o;
    auto* command = addOperation(app, name, help, o);
    addOutput(command, *o);
    command->callback([o, operation, save] {
        AppState s;
        openDataset(s, o->input);
        operation(s);
        save(s, *o);
    });
}

void addArithmetic(CLI::App& app, const std::string& name, const std::string& help, ArithmeticOp op) {
    std::shared_ptr<OpsOptions> o;
    auto* command = addOperation(app, name, help, o);
    auto* second = command->add_option("SECOND", o->second, "The second variable (.ts2), of the same size");
    auto* constant = command->add_option("--const", o->constant, "A constant instead of a second variable");
    second->excludes(constant);
    addOutput(command, *o);
    command->callback([o, op] {
        if (o->second.empty() == !o->constant)
            throw UsageError("SECOND.ts2 か --const C のどちらか一方を指定してください。",
                             "give either SECOND.ts2 or --const C");
        AppState s;
        openDataset(s, o->input);
        if (o->constant) {
            s.ConstantValue = *o->constant;
            combineWithConstant(s, op, s.ConstantValue);
        } else {
            loadSecondFile(s, o->second);
            combineWithSecond(s, op);
        }
        saveSameSize(s, *o);
    });
}

void addQuotient(CLI::App& app, const std::string& name, const std::string& help, void (*operation)(AppState&, float)) {
    std::shared_ptr<OpsOptions> o;
    auto* command = addOperation(app, name, help, o);
    command->add_option("SECOND", o->second, "The denominator (.ts2), of the same size")->required();
    command->add_option("--threshold", o->threshold,
                        "Smallest denominator used (default 1); smaller ones, and 0, give the failure value");
    addOutput(command, *o);
    command->callback([o, operation] {
        AppState s;
        openDataset(s, o->input);
        loadSecondFile(s, o->second);
        s.DenominatorThreshold = o->threshold;
        operation(s, s.DenominatorThreshold);
        saveSameSize(s, *o);
    });
}

}  // namespace

void addOpsCommands(CLI::App& app) {
    addWholeGrid(app, "smooth", "Mean of each cell's 3 x 3 neighbourhood", smooth, saveSameSize);
    addWholeGrid(app, "relief-energy", "Highest minus lowest value of each 3 x 3 neighbourhood", reliefEnergy,
                 saveSameSize);
    addWholeGrid(app, "laplacian", "4 x value minus the four edge neighbours (peaks are positive)", laplacian,
                 saveSameSize);
    addWholeGrid(app, "gradient", "Slope in degrees (values in m, cells from the extent in km)", gradient,
                 saveSameSize);
    addWholeGrid(app, "aspect", "Direction of fall in degrees clockwise from the top (0 for flat cells)", aspect,
                 saveSameSize);

    {
        std::shared_ptr<OpsOptions> o;
        auto* command = addOperation(app, "distance", "Distance in km from a point to every cell centre", o);
        command
            ->add_option("--from", o->from,
                         "The point XKM,YKM in km from the top left corner of cell [1][1], y downwards")
            ->delimiter(',')
            ->expected(2)
            ->required();
        addOutput(command, *o);
        command->callback([o] {
            AppState s;
            openDataset(s, o->input);
            distanceFrom(s, o->from[0], o->from[1]);
            saveSameSize(s, *o);
        });
    }

    addWholeGrid(app, "resample-half", "Half the counts: the mean of each 2 x 2 block", halveQuantity, saveResized);
    addWholeGrid(app, "resample-half-category", "Half the counts: the majority code of each 2 x 2 block",
                 halveCategory, saveResized);
    {
        std::shared_ptr<OpsOptions> o;
        auto* command = addOperation(app, "resample", "Bilinear resampling to larger counts (same extent)", o);
        command->add_option("--to", o->to, "The new counts NX,NY: at least the current ones, at most 1200")
            ->delimiter(',')
            ->expected(2)
            ->required();
        addOutput(command, *o);
        command->callback([o] {
            AppState s;
            openDataset(s, o->input);
            resampleTo(s, o->to[0], o->to[1]);
            saveResized(s, *o);
        });
    }

    {
        std::shared_ptr<OpsOptions> o;
        auto* command = addOperation(app, "lookup", "Recode codes 1..n by a table (line k: new value of k)", o);
        command->add_option("TABLE", o->second, "The lookup table (text, one integer per line, at most 256)")
            ->required();
        addOutput(command, *o);
        command->callback([o] {
            AppState s;
            openDataset(s, o->input);
            lookup(s, readLookupTable(o->second));
            saveSameSize(s, *o);
        });
    }

    addArithmetic(app, "add", "IN + SECOND, or IN + C", ArithmeticOp::Add);
    addArithmetic(app, "subtract", "IN - SECOND, or IN - C", ArithmeticOp::Subtract);
    addArithmetic(app, "multiply", "IN x SECOND, or IN x C", ArithmeticOp::Multiply);
    addQuotient(app, "divide", "IN / SECOND where SECOND >= threshold and not 0, else 0", divide);
    addQuotient(app, "percent", "IN / SECOND x 100 where SECOND >= threshold and not 0, else -1", percent);
}

}  // namespace tessel2::cli
