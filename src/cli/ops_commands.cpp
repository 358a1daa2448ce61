// The 演算 menu as subcommands, made from the same descriptors as the menu
// commands: each reads IN as File Open does, takes on the command line what
// the menu command asks, runs the same operation and writes the same result
// file.

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "commands/ops/ops_menu.h"
#include "core/dataset/dataset_files.h"
#include "core/ops/lookup.h"
#include "core/ops/resample.h"
#include "core/terrain/fill_missing.h"

namespace tessel2::cli {

namespace {

// What a subcommand's options hold once parsed.
struct OpsOptions {
    std::string input;
    std::string output;
    std::string second;  // SECOND.ts2
    std::string table;
    std::optional<double> constant;
    float threshold = 0;
    std::vector<float> from;
    std::vector<int> to;
    std::string method;
    int radius = 0;
    std::string mask;
};

// The forms of one subcommand: the operations that name it, in menu order.
struct Subcommand {
    std::string_view name;
    std::vector<const Operation*> forms;
};

std::vector<Subcommand> subcommands() {
    std::vector<Subcommand> list;
    for (const Operation& op : operations()) {
        if (!op.isOperation()) continue;
        auto same = std::find_if(list.begin(), list.end(), [&](const Subcommand& c) { return c.name == op.command; });
        if (same == list.end()) same = list.insert(list.end(), Subcommand{op.command, {}});
        same->forms.push_back(&op);
    }
    for (const Subcommand& c : list)
        if (c.forms.size() > 1 && std::ranges::any_of(c.forms, [](const Operation* f) { return f->asks().empty(); }))
            throw std::logic_error("a form of " + std::string(c.name) + " is told apart by no parameter");
    return list;
}

// The option that gives a parameter; one a form of several takes is not
// required (the forms check which is given).
CLI::Option* addParameter(CLI::App* command, const Parameter& p, OpsOptions& o, bool required) {
    const std::string name(p.option), help(p.help);
    CLI::Option* option = nullptr;
    switch (p.kind) {
    case Ask::None: return nullptr;
    case Ask::SecondFile: option = command->add_option(name, o.second, help); break;
    case Ask::TableFile: option = command->add_option(name, o.table, help); break;
    case Ask::Constant: option = command->add_option(name, o.constant, help); break;
    case Ask::Threshold:
        o.threshold = static_cast<float>(p.initial);
        return command->add_option(name, o.threshold, help);
    case Ask::Counts: option = command->add_option(name, o.to, help)->delimiter(',')->expected(2); break;
    case Ask::PlanePoint: option = command->add_option(name, o.from, help)->delimiter(',')->expected(2); break;
    case Ask::Method:
        o.method = std::string(p.methods[0]);
        return command->add_option(name, o.method, help)
            ->check(CLI::IsMember({std::string(p.methods[0]), std::string(p.methods[1])}));
    case Ask::Radius:
        o.radius = static_cast<int>(p.initial);
        return command->add_option(name, o.radius, help);
    }
    return required ? option->required() : option;
}

bool given(const Parameter& p, const OpsOptions& o) {
    switch (p.kind) {
    case Ask::SecondFile: return !o.second.empty();
    case Ask::TableFile: return !o.table.empty();
    case Ask::Constant: return o.constant.has_value();
    case Ask::Counts: return !o.to.empty();
    case Ask::PlanePoint: return !o.from.empty();
    case Ask::Threshold:
    case Ask::Method:
    case Ask::Radius:
    case Ask::None: return true;
    }
    return true;
}

// How the usage messages write a parameter: "SECOND.ts2", "--const C".
std::string usageOf(const Parameter& p) {
    const std::string name(p.option);
    switch (p.kind) {
    case Ask::SecondFile: return name + ".ts2";
    case Ask::TableFile: return name + ".txt";
    case Ask::Constant: return name + " C";
    case Ask::Threshold: return name + " T";
    case Ask::Counts: return name + " NX,NY";
    case Ask::PlanePoint: return name + " XKM,YKM";
    case Ask::Method: return name + " NAME";
    case Ask::Radius: return name + " R";
    case Ask::None: break;
    }
    return name;
}

// The form whose first parameter is given; a usage error unless exactly one is.
const Operation& chosenForm(const Subcommand& c, const OpsOptions& o) {
    if (c.forms.size() == 1) return *c.forms.front();
    const Operation* chosen = nullptr;
    int count = 0;
    for (const Operation* form : c.forms)
        if (given(form->asks().front(), o)) {
            chosen = form;
            ++count;
        }
    if (count == 1) return *chosen;
    std::string japanese, english = "give either ";
    for (std::size_t i = 0; i < c.forms.size(); ++i) {
        const std::string usage = usageOf(c.forms[i]->asks().front());
        japanese += (i > 0 ? " か " : "") + usage;
        english += (i > 0 ? " or " : "") + usage;
    }
    throw UsageError(japanese + " のどちらか一方を指定してください。", english);
}

// What the menu command asks, from the options.
void takeArgument(const Parameter& p, const OpsOptions& o, AppState& s, OperationArguments& a) {
    switch (p.kind) {
    case Ask::None: break;
    case Ask::SecondFile: loadSecondFile(s, o.second); break;
    case Ask::TableFile: a.table = readLookupTable(o.table); break;
    case Ask::Constant: s.ConstantValue = a.constant = *o.constant; break;
    case Ask::Threshold: s.DenominatorThreshold = a.threshold = o.threshold; break;
    case Ask::Counts:
        requireResampleCounts(s.dataView(), o.to[0], o.to[1]);
        a.xCount = o.to[0];
        a.yCount = o.to[1];
        break;
    case Ask::PlanePoint:
        a.xKm = o.from[0];
        a.yKm = o.from[1];
        break;
    case Ask::Method: a.method = o.method == p.methods[0] ? 0 : 1; break;
    case Ask::Radius:
        try {
            checkFillRadius(o.radius);
        } catch (const Error& e) {
            throw UsageError(std::string(p.option) + ": " + e.japanese(), std::string(p.option) + ": " + e.english());
        }
        a.radius = o.radius;
        break;
    }
}

void addSubcommand(CLI::App& app, const Subcommand& c) {
    auto* command = app.add_subcommand(std::string(c.name), std::string(c.forms.front()->help));
    command->group("Operations (write a new .ts2 file; IN is not changed)");
    auto o = std::make_shared<OpsOptions>();
    command->add_option("IN", o->input, "The dataset (.ts2)")->required();
    // A parameter of one form excludes those of the others.
    std::vector<std::vector<CLI::Option*>> formOptions;
    for (const Operation* form : c.forms) {
        formOptions.emplace_back();
        for (const Parameter& p : form->asks()) {
            CLI::Option* option = addParameter(command, p, *o, c.forms.size() == 1);
            for (std::size_t other = 0; other + 1 < formOptions.size(); ++other)
                for (CLI::Option* excluded : formOptions[other]) option->excludes(excluded);
            formOptions.back().push_back(option);
        }
    }
    addMaskOption(command, o->mask);
    command->add_option("-o,--output", o->output, "Result file; \".ts2\" is appended unless OUT ends in it")
        ->required();
    command->callback([o, c] {
        const Operation& op = chosenForm(c, *o);
        AppState s;
        openDataset(s, o->input);
        if (!o->mask.empty()) loadMaskFile(s, o->mask);
        // What the command line gives is checked as given, before the dataset.
        OperationArguments arguments;
        for (const Parameter& p : op.asks()) takeArgument(p, *o, s, arguments);
        if (op.prepare) op.prepare(s);
        computeResult(op, s, arguments);
        saveOperationResult(op, withTs2Extension(o->output), s);
    });
}

// The order in which the help has always listed the first subcommands; the
// others follow them in the menu's order.
constexpr std::string_view HelpOrder[] = {"smooth",        "relief-energy",          "laplacian", "gradient", "aspect",
                                          "distance",      "resample-half",          "resample-half-category",
                                          "resample",      "lookup",                 "add",       "subtract", "multiply",
                                          "divide",        "percent"};

std::size_t helpPlace(const Subcommand& c) {
    return static_cast<std::size_t>(std::ranges::find(HelpOrder, c.name) - std::begin(HelpOrder));
}

}  // namespace

void addOpsCommands(CLI::App& app) {
    std::vector<Subcommand> list = subcommands();
    std::ranges::stable_sort(list, {}, helpPlace);
    for (const Subcommand& c : list) addSubcommand(app, c);
}

}  // namespace tessel2::cli
