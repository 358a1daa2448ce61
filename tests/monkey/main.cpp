// tessel2_monkey: a seeded random walk through every menu command and dialog
// of the main window, checking the program's promises after every step.
//
//   tessel2_monkey [STEPS [SEED]]      walk in a child process; a failure is
//                                      shrunk to the shortest sequence that
//                                      still shows it and kept in a step file
//   tessel2_monkey --walk STEPS SEED   one walk in this process
//   tessel2_monkey --replay FILE...    the steps of step files, checked alike
//   tessel2_monkey --shrink FILE       a step file that fails, shrunk
//
// One walk in ten (by its seed), and a walk or replay given --kill, ends with
// SIGKILL once the recovery file holds what waits to be saved; the program
// started again must offer it and give the dataset back exactly.
//
// Options: --log FILE (every step, written before it runs), --failure FILE
// (what failed), --no-shrink, --shrink-minutes N, --verbose (every step and
// its dialogs), --keep-pool, --heap-profile (each time the program starts
// again, the sanitizer's account of the live heap by where it was allocated,
// on stderr).

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPixmapCache>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "app/frame/application.h"
#include "monkey/pool.h"
#include "monkey/step.h"
#include "monkey/walker.h"

// The sanitizer's account of the live heap, when the program runs under it.
extern "C" void __sanitizer_print_memory_profile(std::size_t top_percent, std::size_t max_contexts)
    __attribute__((weak));

namespace fs = std::filesystem;
using namespace tessel2::monkey;

namespace {

constexpr int StepTimeoutSeconds = 600;
// Freeing the program waits on nothing: what takes longer waits on a dialog.
constexpr int FreeingTimeoutSeconds = 60;
int timeoutSeconds = StepTimeoutSeconds;  // of what runs now, for the hang report

struct Options {
    std::string mode = "drive";  // drive, walk, replay
    int steps = 1000;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::vector<std::string> files;
    std::string log, failure;
    bool shrink = true, verbose = false, keepPool = false, heapProfile = false;
    bool kill = false;
    std::string killedReport;  // where a walk that is to be killed tells what it held
    int shrinkMinutes = 60;
};

// --- one walk in this process -------------------------------------------

std::string currentStep;  // for the hang report

void onAlarm(int) {
    const std::string text = "tessel2_monkey: step did not end within " + std::to_string(timeoutSeconds) + " s: " +
                             currentStep + "\n";
    [[maybe_unused]] auto n = write(2, text.data(), text.size());
    _exit(124);
}

// Keyed by the first 120 characters, so longer messages that begin alike are counted together.
std::map<std::string, int> qtMessages;

// A fatal message goes to stderr with the prefix "Qt fatal: ", which crashSignature reads back in
// the parent, and then aborts. Other messages are only counted, and shown at the end of a verbose
// walk that passed.
void collectQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::cerr << "Qt fatal: " << text.toStdString() << std::endl;
        std::abort();
    }
    ++qtMessages[text.left(120).toStdString()];
}

// Widgets by the window they belong to, each window held to its count when
// first seen with no dataset open: the dialogs the program keeps for the whole
// run are made on first use, many long after the walk's first figures. The
// most any point gained counts, not the last point's: what leaks into the
// main window goes with it when the walk starts the program again.
struct WidgetGrowth {
    std::map<std::string, int> first;
    int most = 0;
    int step = 0;
    std::string windows;  // those that had grown at that step

    void note(const MemoryFigures& figures) {
        int grown = 0;
        std::string grownWindows;
        for (const auto& [window, widgets] : figures.widgetsByWindow) {
            const int firstWidgets = first.try_emplace(window, widgets).first->second;
            if (widgets <= firstWidgets) continue;
            grown += widgets - firstWidgets;
            grownWindows += " " + window + " " + std::to_string(firstWidgets) + " -> " + std::to_string(widgets) + ";";
        }
        if (grown > most) {
            most = grown;
            step = figures.step;
            windows = grownWindows;
        }
    }
};

std::string describe(const std::vector<Failure>& failures) {
    std::string s;
    for (const Failure& f : failures) s += "  " + f.id + ": " + f.message + "\n";
    return s;
}

// The program's application as the walk runs it.
struct WalkApplication {
    int argc = 1;
    char name[15] = "tessel2_monkey";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<tessel2::Tessel2Application> application;

    WalkApplication() {
        // The walk needs no display.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<tessel2::Tessel2Application>(argc, argv);
        tessel2::initialiseApplication(*application);
        QApplication::setQuitOnLastWindowClosed(false);
        // Without Qt's pixmap cache, which the style fills with its drawings: the
        // cache of Qt 6.4 keeps the name of every entry it drops or clears (some
        // 150 bytes each), so over a long walk it grows without bound and hides
        // what the program holds.
        QPixmapCache::setCacheLimit(0);
        qInstallMessageHandler(collectQtMessage);
        signal(SIGALRM, onAlarm);
    }
};

// Runs the steps (a walk's, chosen as it goes, or a file's); 0 when every
// promise held, 1 at the first failure.
int walkHere(const Options& options) {
    WalkApplication application;

    std::vector<Step> planned;
    for (const std::string& file : options.files) {
        const std::vector<Step> steps = readSteps(file);
        planned.insert(planned.end(), steps.begin(), steps.end());
    }
    char folder[] = "/tmp/tessel2-monkey-pool-XXXXXX";
    if (!mkdtemp(folder)) return 2;
    auto pool = std::make_unique<Pool>(fs::path(folder) / "pool");
    fs::current_path(pool->dir());

    std::ofstream log;
    if (!options.log.empty()) log.open(options.log);
    auto walker = std::make_unique<Walker>(*pool, [&](const Step& step) {
        currentStep = step.text();
        if (log.is_open()) log << step.text() << std::endl;
    });

    const int total = options.mode == "walk" ? options.steps : static_cast<int>(planned.size());
    Rng walk(options.seed);
    // With no dataset open at any step, and as the program started again.
    std::optional<MemoryFigures> baseline, last, freshBaseline, freshLast;
    WidgetGrowth widgetGrowth;  // from the baseline on
    const auto started = std::chrono::steady_clock::now();
    int result = 0;
    for (int i = 0; i < total; ++i) {
        const Step step = options.mode == "walk" ? walker->choose(walk) : planned[static_cast<std::size_t>(i)];
        alarm(StepTimeoutSeconds);
        const std::vector<Failure> failures = walker->run(step);
        alarm(0);
        if (options.verbose || !failures.empty()) {
            std::cout << "step " << i + 1 << ": " << step.text() << "\n";
            for (const QString& line : walker->transcript()) std::cout << "    " << line.toStdString() << "\n";
        }
        if (!failures.empty()) {
            std::cout << "FAILED at step " << i + 1 << ":\n" << describe(failures) << std::flush;
            if (!options.failure.empty())
                std::ofstream(options.failure) << failures.front().id << "\n" << i + 1 << "\n" << describe(failures);
            result = 1;
            break;
        }
        if (auto figures = walker->quiescentFigures(i + 1)) {
            if (!baseline && i + 1 >= std::max(1000, total / 10)) baseline = figures;
            if (baseline) widgetGrowth.note(*figures);
            last = figures;
            if (figures->fresh) {
                if (!freshBaseline && i + 1 >= std::max(1000, total / 10)) freshBaseline = figures;
                freshLast = figures;
                if (options.heapProfile && __sanitizer_print_memory_profile) {
                    std::cerr << "monkey: the live heap as the program started again at step " << i + 1 << std::endl;
                    __sanitizer_print_memory_profile(95, 60);
                }
            }
        }
        if (options.mode == "walk" && (i + 1) % 1000 == 0) {
            std::cout << "monkey: " << i + 1 << " steps, " << walker->restarts() << " restarts";
            if (last)
                std::cout << "; with no dataset open at step " << last->step << ": RSS " << last->rssKb / 1024
                          << " MB, live heap " << last->heapKb / 1024 << " MB, widgets " << last->widgets;
            if (freshLast)
                std::cout << "; as started again at step " << freshLast->step << ": RSS " << freshLast->rssKb / 1024
                          << " MB, live heap " << freshLast->heapKb / 1024 << " MB";
            std::cout << std::endl;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    if (result == 0) {
        std::cout << "monkey: " << total << " steps passed in " << static_cast<int>(seconds) << " s ("
                  << walker->restarts() << " restarts of the program)\n";
        if (baseline && last && last->step > baseline->step) {
            std::cout << "monkey: memory with no dataset open, step " << baseline->step << " -> " << last->step
                      << ": RSS " << baseline->rssKb / 1024 << " -> " << last->rssKb / 1024 << " MB";
            std::cout << ", live heap " << baseline->heapKb / 1024 << " -> " << last->heapKb / 1024 << " MB";
            std::cout << ", widgets " << baseline->widgets << " -> " << last->widgets
                      << " (the most gained over each window's first count: " << widgetGrowth.most << ")\n";
            if (freshBaseline && freshLast && freshLast->step > freshBaseline->step)
                std::cout << "monkey: memory as the program started again, step " << freshBaseline->step << " -> "
                          << freshLast->step << ": RSS " << freshBaseline->rssKb / 1024 << " -> "
                          << freshLast->rssKb / 1024 << " MB, live heap " << freshBaseline->heapKb / 1024 << " -> "
                          << freshLast->heapKb / 1024 << " MB\n";
            // Over a long walk, what is held with nothing open must not grow.
            const bool longWalk = last->step - baseline->step >= 4000;
            const long heapGrowth = last->heapKb - baseline->heapKb;
            if (longWalk && (heapGrowth > 8 * 1024 || widgetGrowth.most > 10)) {
                std::cout << "FAILED: memory grew over the walk\n";
                if (widgetGrowth.most > 0)
                    std::cout << "monkey: widgets at step " << widgetGrowth.step << " grew in" << widgetGrowth.windows
                              << "\n";
                if (!options.failure.empty()) std::ofstream(options.failure) << "memory\n0\n";
                result = 1;
            }
        }
        if (!walker->unknownItems().isEmpty())
            std::cout << "monkey: menu items the model does not know (not checked): "
                      << walker->unknownItems().join(", ").toStdString() << "\n";
        if (options.verbose)
            for (const auto& [text, n] : qtMessages) std::cout << "monkey: Qt said " << n << " x: " << text << "\n";
    }
    if (result == 0 && !options.killedReport.empty()) {
        std::vector<Failure> failures;
        const KilledDataset killed = walker->awaitRecoveryFile(failures);
        if (!failures.empty()) {
            std::cout << "FAILED before the kill:\n" << describe(failures) << std::flush;
            if (!options.failure.empty())
                std::ofstream(options.failure) << failures.front().id << "\n" << total << "\n" << describe(failures);
            return 1;
        }
        std::ofstream(options.killedReport) << killed.unsaved << "\n" << killed.content << "\n" << killed.mask << "\n"
                                            << killed.filePath << "\n" << folder << "\n";
        std::cout << "monkey: killed with " << (killed.unsaved ? "changes waiting to be saved" : "nothing unsaved")
                  << std::endl;
        kill(getpid(), SIGKILL);
    }
    // Freeing the program with its windows open must not wait on anything either.
    currentStep = "freeing the main window after the last step";
    timeoutSeconds = FreeingTimeoutSeconds;
    alarm(FreeingTimeoutSeconds);
    walker.reset();
    alarm(0);
    fs::current_path(fs::temp_directory_path());
    if (!options.keepPool) fs::remove_all(folder);
    return result;
}

// The walk in a child process that kills itself at the end; then the program
// started again here, as after a crash, must give back what it held.
int walkThenKill(Options options) {
    char folder[] = "/tmp/tessel2-monkey-kill-XXXXXX";
    if (!mkdtemp(folder)) return 2;
    options.killedReport = (fs::path(folder) / "killed.txt").string();
    std::cout << std::flush;
    const pid_t pid = fork();
    if (pid == 0) {
        // Without the exit handlers: the settings' folder, shared with this
        // process, must stay.
        const int walked = walkHere(options);
        std::cout << std::flush;
        _exit(walked);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream report(options.killedReport);
    KilledDataset killed;
    std::string pool;
    // A line each; the path is empty when no dataset was open.
    const bool reported = static_cast<bool>(report >> killed.unsaved >> killed.content >> killed.mask) &&
                          report.ignore(1) && std::getline(report, killed.filePath) && std::getline(report, pool);
    fs::remove_all(folder);
    if (!pool.empty() && !options.keepPool) fs::remove_all(pool);
    const bool walkKilled = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (walkKilled && !reported) std::cout << "monkey: the killed walk left no account of its dataset" << std::endl;
    if (!walkKilled || !reported) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    // The program as the user starts it again.
    WalkApplication application;
    char again[] = "/tmp/tessel2-monkey-pool-XXXXXX";
    if (!mkdtemp(again)) return 2;
    int result = 0;
    {
        Pool poolAgain(fs::path(again) / "pool");
        Walker walker(poolAgain, [](const Step&) {});
        currentStep = "the start after the kill";
        alarm(StepTimeoutSeconds);
        const std::vector<Failure> failures = walker.recoverAfterKill(killed);
        alarm(0);
        if (!failures.empty()) {
            std::cout << "FAILED after the kill:\n" << describe(failures) << std::flush;
            if (!options.failure.empty())
                std::ofstream(options.failure) << failures.front().id << "\n" << options.steps << "\n" << describe(failures);
            result = 1;
        } else {
            std::cout << "monkey: started again after the kill: "
                      << (killed.unsaved ? "the recovery gave the dataset back exactly" : "nothing was offered")
                      << std::endl;
        }
    }
    fs::remove_all(again);
    return result;
}

// --- the driver: walks in a child process, shrinks what fails ------------

struct Outcome {
    bool failed = false;
    // Two runs count as the same failure only when these strings are equal, so whatever varies
    // from run to run must be kept out of it.
    std::string signature;  // the kind of failure, to tell it again in a shorter walk
    std::string report;     // what the child said about it
    int steps = 0;          // the failing step (1-based), when known
};

// A file that cannot be opened reads as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The line of `text` that holds `marker`, from the marker on.
std::string lineWith(const std::string& text, const std::string& marker) {
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) return {};
    // When no newline follows, find returns npos and the length becomes larger than what is left,
    // so substr takes everything to the end of the text.
    return text.substr(at, text.find('\n', at) - at);
}

// The sanitizer's summary line, or the first runtime error, of a crash.
std::string crashSignature(const std::string& stderrText) {
    // The checks go from the most specific to the least, and the first match wins. An empty result
    // tells runChild to fall back on the signal or exit code.
    if (std::string summary = lineWith(stderrText, "SUMMARY: "); !summary.empty()) {
        // A leak's size varies with the walk; its kind does not.
        if (summary.find("leaked in") != std::string::npos) return "LeakSanitizer: leak";
        return summary.substr(9);
    }
    if (std::string error = lineWith(stderrText, "runtime error: "); !error.empty()) {
        // "FILE:LINE:COLUMN: runtime error: ..." — the place is on the same line, before the marker.
        const std::size_t at = stderrText.find("runtime error: ");
        // Joins the place before the marker with the message after it: "a.cpp:10:5: runtime error:
        // x" becomes "UndefinedBehaviorSanitizer: a.cpp:10:5: x". Without a newline before the
        // marker, the place starts at the beginning of the text.
        const std::size_t start = stderrText.rfind('\n', at);
        return "UndefinedBehaviorSanitizer: " + stderrText.substr(start == std::string::npos ? 0 : start + 1,
                                                                   at - (start == std::string::npos ? 0 : start + 1)) +
               error.substr(15);
    }
    if (stderrText.find("step did not end within") != std::string::npos) return "hang";
    if (std::string fatal = lineWith(stderrText, "Qt fatal: "); !fatal.empty()) return fatal;
    return {};
}

// Runs this program again with the given arguments and waits for it, so a crash or hang there
// leaves the driver alive. The child's stderr goes to a file in any case; its stdout does so
// unless showOutput is set. The file names in `work` are reused by each run, which works because
// only one child runs at a time.
Outcome runChild(const std::string& self, const std::vector<std::string>& args, const fs::path& work,
                 bool showOutput) {
    const std::string out = (work / "stdout.txt").string(), err = (work / "stderr.txt").string(),
                      failure = (work / "failure.txt").string();
    // A failure file left by an earlier run would be taken for this child's result.
    fs::remove(failure);
    std::vector<std::string> all = {self};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--failure", failure});
    const pid_t pid = fork();
    if (pid == 0) {
        if (!showOutput) {
            const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
        }
        const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 2);
        std::vector<char*> argv;
        // The pointers refer to the strings in `all`, which stay in place until execv replaces the
        // process; execv needs the null pointer at the end.
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(self.c_str(), argv.data());
        // Reached only when execv fails. _exit keeps the forked copy from running the parent's
        // exit handlers and flushing its buffered output a second time.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome o;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return o;
    o.failed = true;
    const std::string errText = readAll(err);
    // A failure file means that a check failed, and it takes precedence over anything on stderr.
    // Without one the child crashed, hung or gave up early, and stderr has to tell which.
    if (fs::exists(failure)) {
        std::istringstream in(readAll(failure));
        std::string id;
        in >> id >> o.steps;
        // Only the id goes in, not the message, so a shorter walk that breaks the same check with
        // other details still matches.
        o.signature = "check: " + id;
        o.report = readAll(failure);
    } else {
        o.signature = crashSignature(errText);
        if (o.signature.empty())
            o.signature = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                              : "exit " + std::to_string(WEXITSTATUS(status));
        o.report = errText.size() > 6000 ? errText.substr(0, 6000) + "\n[...]\n" : errText;
    }
    return o;
}

// A replay of `file` that shows `signature`: one found after the kill ends with it too.
std::vector<std::string> replayArguments(const std::string& file, const std::string& signature) {
    if (signature.rfind("check: recovery-", 0) == 0) return {"--replay", file, "--kill"};
    return {"--replay", file};
}

// Removes steps while the same failure still shows (delta debugging).
std::vector<Step> shrink(const std::string& self, std::vector<Step> steps, const std::string& signature,
                         const fs::path& work, int minutes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(minutes);
    int tries = 0;
    auto fails = [&](std::vector<Step>& candidate) {
        ++tries;
        const std::string file = (work / "candidate.steps").string();
        writeSteps(file, candidate);
        const Outcome o = runChild(self, replayArguments(file, signature), work, false);
        if (!o.failed || o.signature != signature) return false;
        // The failure may come earlier now: what follows it is not needed.
        if (o.steps > 0 && o.steps < static_cast<int>(candidate.size())) candidate.resize(static_cast<std::size_t>(o.steps));
        return true;
    };
    std::cout << "monkey: shrinking " << steps.size() << " steps" << std::endl;
    if (!fails(steps)) {
        std::cout << "monkey: the replay of the walk's steps does not fail alike; kept as walked\n";
        return steps;
    }
    std::size_t n = 2;
    while (steps.size() >= 2 && std::chrono::steady_clock::now() < deadline) {
        const std::size_t chunk = (steps.size() + n - 1) / n;
        bool reduced = false;
        for (std::size_t start = 0; start < steps.size(); start += chunk) {
            std::vector<Step> candidate(steps.begin(), steps.begin() + static_cast<long>(start));
            candidate.insert(candidate.end(), steps.begin() + static_cast<long>(std::min(start + chunk, steps.size())),
                             steps.end());
            if (!candidate.empty() && fails(candidate)) {
                steps = candidate;
                n = std::max<std::size_t>(n - 1, 2);
                reduced = true;
                std::cout << "monkey:   " << steps.size() << " steps still fail" << std::endl;
                break;
            }
        }
        if (!reduced) {
            if (n >= steps.size()) break;
            n = std::min(n * 2, steps.size());
        }
    }
    std::cout << "monkey: shrunk to " << steps.size() << " steps in " << tries << " replays" << std::endl;
    return steps;
}

// A failing sequence: shrunk (when asked), kept in `kept`, replayed once more
// to show its steps and dialogs.
int keepFailure(const std::string& self, std::vector<Step> steps, const Outcome& failed, const Options& options,
                const fs::path& work, const std::string& kept, const std::string& origin) {
    // Memory that grew is a property of the whole walk: a shorter one does not show it.
    if (failed.signature == "check: memory") {
        writeSteps(kept, steps, origin + ": " + failed.signature);
        std::cout << "monkey: the walk's " << steps.size() << " steps, not shrunk, kept in " << kept << "\n";
        return 1;
    }
    if (options.shrink) steps = shrink(self, steps, failed.signature, work, options.shrinkMinutes);
    writeSteps(kept, steps, origin + ": " + failed.signature);
    std::cout << "monkey: the shortest sequence that shows it (" << steps.size() << " steps), kept in " << kept << ":\n";
    std::vector<std::string> replay = replayArguments(kept, failed.signature);
    replay.push_back("--verbose");
    const Outcome last = runChild(self, replay, work, true);
    if (last.failed && last.signature.rfind("check:", 0) != 0) std::cout << last.report << std::endl;
    return 1;
}

int drive(const Options& options) {
    // The link leads to the running binary whatever argv[0] or the working directory is, so each
    // child is the same program.
    const std::string self = fs::canonical("/proc/self/exe").string();
    char folder[] = "/tmp/tessel2-monkey-XXXXXX";
    if (!mkdtemp(folder)) return 2;
    const fs::path work = folder;
    int result = 0;
    if (options.mode == "shrink") {
        // A step file that fails, made shorter.
        const std::string file = fs::absolute(options.files.at(0)).string();
        const Outcome failed = runChild(self, {"--replay", file}, work, false);
        if (!failed.failed) {
            std::cout << "monkey: " << file << " does not fail\n";
        } else {
            std::cout << "monkey: " << file << " fails: " << failed.signature << "\n" << failed.report << std::endl;
            // The result lands beside the input: walk.steps gives walk.shrunk.steps.
            const std::string kept = fs::path(file).replace_extension(".shrunk.steps").string();
            result = keepFailure(self, readSteps(file), failed, options, work, kept, "shrunk from " + file);
        }
    } else {
        std::cout << "monkey: seed " << options.seed << ", " << options.steps << " steps" << std::endl;
        // An absolute path, as the child changes its working directory before it opens the log.
        const std::string log = (work / "walk.steps").string();
        const Outcome walked = runChild(
            self, {"--walk", std::to_string(options.steps), std::to_string(options.seed), "--log", log}, work, true);
        if (walked.failed) {
            // The log holds every step that was started, so its last one is where the walk
            // stopped.
            const std::vector<Step> steps = readSteps(log);
            std::cout << "monkey: seed " << options.seed << " failed after " << steps.size()
                      << " steps: " << walked.signature << "\n" << walked.report << std::endl;
            result = keepFailure(self, steps, walked, options, work, "monkey-" + std::to_string(options.seed) + ".steps",
                                 "seed " + std::to_string(options.seed));
        }
    }
    fs::remove_all(work);
    return result;
}

// Text without leading digits gives 0. The full 64-bit range is kept, so the seed drive passes to
// its child as text comes back unchanged.
std::uint64_t parseNumber(const char* text) { return std::strtoull(text, nullptr, 10); }

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "tessel2_monkey: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--walk") {
            options.mode = "walk";
        } else if (a == "--replay") {
            options.mode = "replay";
        } else if (a == "--shrink") {
            options.mode = "shrink";
        } else if (a == "--log") {
            options.log = value();
        } else if (a == "--failure") {
            options.failure = value();
        } else if (a == "--no-shrink") {
            options.shrink = false;
        } else if (a == "--shrink-minutes") {
            options.shrinkMinutes = std::atoi(value().c_str());
        } else if (a == "--verbose") {
            options.verbose = true;
        } else if (a == "--keep-pool") {
            options.keepPool = true;
        } else if (a == "--kill") {
            options.kill = true;
        } else if (a == "--heap-profile") {
            options.heapProfile = true;
        } else if (a == "-h" || a == "--help") {
            std::cout << "usage: tessel2_monkey [STEPS [SEED]] | --walk STEPS SEED | --replay FILE... | --shrink FILE\n";
            return 0;
        } else {
            positional.push_back(a);
        }
    }
    if (options.mode == "replay" || options.mode == "shrink") {
        options.files = positional;
        if (options.files.empty()) return 2;
    } else {
        if (!positional.empty()) options.steps = std::atoi(positional[0].c_str());
        if (positional.size() > 1) {
            options.seed = parseNumber(positional[1].c_str());
            options.seedGiven = true;
        }
        if (!options.seedGiven) options.seed = std::random_device{}() % 1000000;
    }
    if (options.mode == "drive" || options.mode == "shrink") return drive(options);
    if (options.kill || (options.mode == "walk" && options.seed % 10 == 0)) return walkThenKill(options);
    return walkHere(options);
}
