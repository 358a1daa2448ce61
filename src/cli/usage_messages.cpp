// The option parser's usage messages in Japanese. The parser (CLI11) words
// them in English only; each form it uses for this program's options is
// taken apart here and said again in Japanese. A form not listed stays as
// the parser words it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_support.h"
#include "core/text/utf8.h"

namespace tessel2::cli {

namespace {

// A message of the parser in English and the same in Japanese; {1}, {2}, ...
// stand for the pieces (names, values, counts) the two share.
struct Wording {
    CLI::ExitCodes kind;  // the parser's error class (its name is not always the class's)
    const char* english;
    const char* japanese;
};

const Wording Wordings[] = {
    {CLI::ExitCodes::RequiredError, "A subcommand is required", "サブコマンドを指定してください。"},
    {CLI::ExitCodes::RequiredError, "{1} is required", "{1} を指定してください。"},
    {CLI::ExitCodes::ExtrasError, "The following argument was not expected: {1}", "余計な引数があります: {1}"},
    {CLI::ExitCodes::ExtrasError, "The following arguments were not expected: {1}", "余計な引数があります: {1}"},
    {CLI::ExitCodes::ConversionError, "Could not convert: {1} = {2}", "{1} の値 {2} を読み取れません。"},
    {CLI::ExitCodes::ConversionError, "The value {1} is not an allowed value for {2}", "{2} に {1} は使えません。"},
    {CLI::ExitCodes::ConversionError, "{1}: too many inputs for a flag", "{1} は値をとりません。"},
    {CLI::ExitCodes::ConversionError, "{1}: Should be true/false or a number", "{1} は true、false または数で指定してください。"},
    {CLI::ExitCodes::ValidationError, "{1}: {2} not in {{3}}", "{1}: {2} は {{3}} のいずれでもありません。"},
    {CLI::ExitCodes::ArgumentMismatch, "{1}: At least {2} required but received {3}", "{1} には値が {2} 個必要です（{3} 個しかありません）。"},
    {CLI::ExitCodes::ArgumentMismatch, "{1}: At Most {2} required but received {3}", "{1} の値は {2} 個までです（{3} 個あります）。"},
    {CLI::ExitCodes::ArgumentMismatch, "Expected exactly {1} arguments to {2}, got {3}", "{2} には値が {1} 個必要です（{3} 個あります）。"},
    {CLI::ExitCodes::ArgumentMismatch, "Expected at least {1} arguments to {2}, got {3}", "{2} には値が {1} 個以上必要です（{3} 個あります）。"},
    {CLI::ExitCodes::ArgumentMismatch, "{1}: {2} required {3} missing", "{1} には値があと {2} 個必要です。"},
    {CLI::ExitCodes::ExcludesError, "{1} excludes {2}", "{1} と {2} は一緒に指定できません。"},
    {CLI::ExitCodes::RequiresError, "{1} requires {2}", "{1} には {2} も指定してください。"},
};

// The form cut at its pieces: the texts between them, and the piece numbers.
struct Form {
    std::vector<std::string_view> literals;  // one more than pieces
    std::vector<int> pieces;
};

// "{1}".."{9}" are pieces; any other brace is text.
Form formOf(std::string_view form) {
    Form f;
    size_t start = 0;
    for (size_t at = 0; at + 2 < form.size(); ++at)
        if (form[at] == '{' && form[at + 1] >= '1' && form[at + 1] <= '9' && form[at + 2] == '}') {
            f.literals.push_back(form.substr(start, at - start));
            f.pieces.push_back(form[at + 1] - '0');
            start = at + 3;
            at += 2;
        }
    f.literals.push_back(form.substr(start));
    return f;
}

// The pieces of `text` by the English form, each the shortest that lets the
// rest match, or nothing when the text has another form.
std::optional<std::vector<std::string>> match(std::string_view english, std::string_view text) {
    const Form f = formOf(english);
    if (!text.starts_with(f.literals.front())) return std::nullopt;
    std::vector<std::string> pieces(10);
    size_t at = f.literals.front().size();
    for (size_t i = 0; i < f.pieces.size(); ++i) {
        const std::string_view next = f.literals[i + 1];
        size_t end = std::string_view::npos;
        if (i + 1 < f.pieces.size())
            end = text.find(next, at + 1);  // a piece is never empty
        else if (text.ends_with(next) && text.size() >= at + next.size())
            end = text.size() - next.size();
        if (end == std::string_view::npos || end <= at) return std::nullopt;
        pieces[f.pieces[i]] = std::string(text.substr(at, end - at));
        at = end + next.size();
    }
    if (f.pieces.empty() && text != english) return std::nullopt;
    return pieces;
}

std::string fill(std::string_view japanese, const std::vector<std::string>& pieces) {
    const Form f = formOf(japanese);
    std::string text(f.literals.front());
    for (size_t i = 0; i < f.pieces.size(); ++i) text += pieces[f.pieces[i]] + std::string(f.literals[i + 1]);
    return text;
}

std::string inJapanese(const CLI::Error& e) {
    const std::string english = e.what();
    for (const Wording& wording : Wordings)
        if (e.get_exit_code() == static_cast<int>(wording.kind))
            if (const auto pieces = match(wording.english, english)) return fill(wording.japanese, *pieces);
    return english;
}

}  // namespace

std::string usageMessage(const CLI::Error& e) {
    // The program's own usage errors already speak the user's language.
    if (dynamic_cast<const UsageError*>(&e) || !japaneseMessages()) return e.what();
    return inJapanese(e);
}

void speakUsageInUserLanguage(CLI::App& app) {
    // A usage message quotes what was typed: no raw control character of it
    // goes to the terminal.
    app.failure_message([](const CLI::App* app, const CLI::Error& e) {
        if (japaneseMessages())
            return printableText(usageMessage(e)) + "\n詳しくは --help または --help-all を付けて実行してください。\n";
        const std::string said = e.what();
        return printableText(said) + CLI::FailureMessage::simple(app, e).substr(said.size());  // the parser's own words
    });
}

}  // namespace tessel2::cli
