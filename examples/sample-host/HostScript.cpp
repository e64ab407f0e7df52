#include "HostScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace samplehost {

namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.emplace_back(s.substr(start, i - start));
    }
    return out;
}

// A double-quoted text at the start of `s` (with \" and \\ escapes); `rest`
// is what follows it. Null when `s` does not start with a quote or the
// quote is not closed.
std::optional<std::string> leadingQuoted(std::string_view s, std::string_view& rest) {
    if (s.empty() || s.front() != '"') return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
            text += s[++i];
        } else if (s[i] == '"') {
            rest = trim(s.substr(i + 1));
            return text;
        } else {
            text += s[i];
        }
    }
    return std::nullopt;
}

// A whole argument: quoted text, or the words as written.
std::optional<std::string> textArgument(std::string_view s) {
    if (!s.empty() && s.front() == '"') {
        std::string_view rest;
        auto quoted = leadingQuoted(s, rest);
        if (!quoted || !rest.empty()) return std::nullopt;
        return quoted;
    }
    return std::string(s);
}

std::optional<double> number(const std::string& word) {
    if (word.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string ScriptError::text() const { return "line " + std::to_string(line) + ": " + message; }

Base::Expected<std::vector<Step>, ScriptError> parseScript(std::string_view source) {
    std::vector<Step> steps;
    int lineNumber = 0;
    std::size_t position = 0;
    while (position <= source.size()) {
        const std::size_t newline = source.find('\n', position);
        const std::string_view raw =
            source.substr(position, newline == std::string_view::npos ? std::string_view::npos : newline - position);
        position = newline == std::string_view::npos ? source.size() + 1 : newline + 1;
        ++lineNumber;

        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t split = line.find_first_of(" \t");
        const std::string keyword(line.substr(0, split));
        const std::string_view rest = split == std::string_view::npos ? std::string_view() : trim(line.substr(split));
        auto fail = [lineNumber](std::string message) {
            return Base::makeUnexpected(ScriptError{lineNumber, std::move(message)});
        };

        Step step;
        step.line = lineNumber;
        if (keyword == "open") {
            step.kind = StepKind::open;
            step.arguments = words(rest);
            if (step.arguments.empty() || step.arguments.size() > 2) {
                return fail("open takes an application link name and, optionally, a component link name");
            }
        } else if (keyword == "notifications") {
            step.kind = StepKind::notifications;
            if (!rest.empty()) return fail("notifications takes nothing");
        } else if (keyword == "launch") {
            step.kind = StepKind::launch;
            step.arguments = words(rest);
            if (step.arguments.size() != 1) return fail("launch takes an application link name");
        } else if (keyword == "splash") {
            step.kind = StepKind::splash;
            step.arguments = words(rest);
            if (step.arguments.size() != 1) return fail("splash takes an application link name");
        } else if (keyword == "tap") {
            step.kind = StepKind::tap;
            auto text = textArgument(rest);
            if (!text) return fail("tap has an unclosed quote");
            if (text->empty()) return fail("tap needs the text to tap");
            step.arguments = {*text};
        } else if (keyword == "type") {
            step.kind = StepKind::type;
            std::string text;
            std::string_view afterText;
            if (!rest.empty() && rest.front() == '"') {
                auto quoted = leadingQuoted(rest, afterText);
                if (!quoted) return fail("type has an unclosed quote");
                text = *quoted;
                if (afterText.substr(0, 5) != "into " && afterText != "into") return fail("type needs TEXT into FIELD");
                afterText = trim(afterText.substr(4));
            } else {
                const std::size_t into = rest.rfind(" into ");
                if (into == std::string_view::npos) return fail("type needs TEXT into FIELD");
                text = std::string(trim(rest.substr(0, into)));
                afterText = trim(rest.substr(into + 6));
            }
            auto field = textArgument(afterText);
            if (!field) return fail("type has an unclosed quote");
            if (field->empty()) return fail("type needs the field to type into");
            step.arguments = {text, *field};
        } else if (keyword == "clear") {
            step.kind = StepKind::clear;
            auto field = textArgument(rest);
            if (!field) return fail("clear has an unclosed quote");
            if (field->empty()) return fail("clear needs the field to empty");
            step.arguments = {*field};
        } else if (keyword == "sign") {
            step.kind = StepKind::sign;
            auto field = textArgument(rest);
            if (!field) return fail("sign has an unclosed quote");
            if (field->empty()) return fail("sign needs the signature field's name");
            step.arguments = {*field};
        } else if (keyword == "drag") {
            step.kind = StepKind::drag;
            step.arguments = words(rest);
            if (step.arguments.size() != 3 || !number(step.arguments[1]) || !number(step.arguments[2]))
                return fail("drag takes a view's accessibility id and a distance in points across and down");
        } else if (keyword == "hold") {
            step.kind = StepKind::hold;
            std::string_view target = rest;
            std::string dx = "0", dy = "0";
            if (const std::size_t by = rest.rfind(" by "); by != std::string_view::npos) {
                const auto distance = words(rest.substr(by + 4));
                if (distance.size() != 2 || !number(distance[0]) || !number(distance[1]))
                    return fail(
                        "hold takes a view's text, id or label and, after by, a distance across and down");
                dx = distance[0];
                dy = distance[1];
                target = trim(rest.substr(0, by));
            }
            auto text = textArgument(target);
            if (!text) return fail("hold has an unclosed quote");
            if (text->empty()) return fail("hold needs the text, id or label of what to press");
            step.arguments = {*text, dx, dy};
        } else if (keyword == "press" || keyword == "pick") {
            step.kind = keyword == "press" ? StepKind::press : StepKind::pick;
            auto text = textArgument(rest);
            if (!text) return fail(keyword + " has an unclosed quote");
            if (text->empty())
                return fail(keyword == "press" ? "press needs the keyboard item's text"
                                               : "pick needs the value to turn the picker to");
            step.arguments = {*text};
        } else if (keyword == "position") {
            step.kind = StepKind::position;
            step.arguments = words(rest);
            const bool none = step.arguments.size() == 1 && step.arguments[0] == "none";
            if (!none &&
                (step.arguments.size() != 2 || !number(step.arguments[0]) || !number(step.arguments[1])))
                return fail("position takes the device's latitude and longitude, or none");
        } else if (keyword == "scroll" && (rest.substr(0, 3) == "to " || rest == "to")) {
            step.kind = StepKind::scrollTo;
            auto text = textArgument(trim(rest.substr(2)));
            if (!text) return fail("scroll to has an unclosed quote");
            if (text->empty()) return fail("scroll to needs the text to bring into view");
            step.arguments = {*text};
        } else if (keyword == "swipe") {
            step.kind = StepKind::swipe;
            step.arguments = words(rest);
            const auto& a = step.arguments;
            const auto isDirection = [](const std::string& word) {
                return word == "left" || word == "right" || word == "up" || word == "down";
            };
            const bool row =
                a.size() == 3 && a[0] == "row" && (a[2] == "leading" || a[2] == "trailing") &&
                !a[1].empty() &&
                std::all_of(a[1].begin(), a[1].end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!row && !(a.size() == 1 && (a[0] == "back" || isDirection(a[0]))))
                return fail("swipe takes back, left, right, up, down, or row N leading or trailing");
        } else if (keyword == "pull") {
            step.kind = StepKind::pull;
            if (rest != "to refresh") return fail("pull takes to refresh");
        } else if (keyword == "pinch") {
            step.kind = StepKind::pinch;
            step.arguments = words(rest);
            const auto scale = step.arguments.size() == 1 ? number(step.arguments[0]) : std::nullopt;
            if (!scale || *scale <= 0)
                return fail(
                    "pinch takes how far the fingers spread, as a scale above 0 (2 zooms in, 0.5 out)");
        } else if (keyword == "scroll") {
            step.kind = StepKind::scroll;
            step.arguments = words(rest);
            if (step.arguments.size() != 1 ||
                (step.arguments[0] != "top" && step.arguments[0] != "bottom" && !number(step.arguments[0]))) {
                return fail("scroll takes top, bottom, an offset in points, or to TEXT");
            }
        } else if (keyword == "device") {
            step.kind = StepKind::device;
            step.arguments = words(rest);
            if (step.arguments.size() != 1 || (step.arguments[0] != "phone" && step.arguments[0] != "tablet"))
                return fail("device takes phone or tablet");
        } else if (keyword == "appearance") {
            step.kind = StepKind::appearance;
            step.arguments = words(rest);
            if (step.arguments.size() != 1 || (step.arguments[0] != "dark" && step.arguments[0] != "light"))
                return fail("appearance takes dark or light");
        } else if (keyword == "language") {
            step.kind = StepKind::language;
            step.arguments = words(rest);
            const auto lettersOnly = [](const std::string& code) {
                return code.size() >= 2 && code.size() <= 3 &&
                       std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
            };
            if (step.arguments.size() != 1 || !lettersOnly(step.arguments[0]))
                return fail("language takes a language code such as ar");
        } else if (keyword == "network") {
            step.kind = StepKind::network;
            step.arguments = words(rest);
            if (step.arguments.size() != 1 || (step.arguments[0] != "on" && step.arguments[0] != "off"))
                return fail("network takes on or off");
        } else if (keyword == "offline") {
            step.kind = StepKind::offline;
            step.arguments = words(rest);
            if (step.arguments.size() != 1 ||
                (step.arguments[0] != "entries" && step.arguments[0] != "failed"))
                return fail("offline takes entries or failed");
        } else if (keyword == "wait") {
            step.kind = StepKind::wait;
            const auto arguments = words(rest);
            const auto seconds = arguments.size() == 1 ? number(arguments[0]) : std::nullopt;
            if (!seconds || *seconds < 0) return fail("wait takes a number of seconds, not \"" + std::string(rest) + "\"");
            step.seconds = *seconds;
        } else if (keyword == "snapshot" || keyword == "gauges") {
            step.kind = keyword == "snapshot" ? StepKind::snapshot : StepKind::gauges;
            auto file = textArgument(rest);
            if (!file) return fail(keyword + " has an unclosed quote");
            if (file->empty())
                return fail(keyword +
                            (keyword == "snapshot" ? " needs a file to write" : " needs a file to read"));
            step.arguments = {*file};
        } else if (keyword == "dump" && !rest.empty()) {
            step.kind = StepKind::dumpRecords;
            step.arguments = words(rest);
            if (step.arguments.size() != 2 || step.arguments[0] != "records")
                return fail("dump takes no arguments, or records and a form's link name");
            step.arguments.erase(step.arguments.begin());
        } else if (keyword == "dump" || keyword == "back" || keyword == "return") {
            step.kind = keyword == "dump"   ? StepKind::dump
                        : keyword == "back" ? StepKind::back
                                            : StepKind::pressReturn;
            if (!rest.empty()) return fail(keyword + " takes no arguments");
        } else {
            return fail("unknown step \"" + keyword + "\"");
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace samplehost
