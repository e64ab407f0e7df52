// The appearance trial's reading of the sample host's screens.

#include "AppearanceTrial.h"

#include "BuildPaths.h"
#include "support/TextContrast.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIVisualEffectView.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace appearancetrial {

namespace fs = std::filesystem;

namespace {

bool isDescendant(const UIKit::UIView& view, const UIKit::UIView& ancestor) {
    for (const UIKit::UIView* v = view.superview(); v; v = v->superview())
        if (v == &ancestor) return true;
    return false;
}

// Where a view sits in the window's tree: each step's class and place among
// its siblings, which a screen keeps whatever language its texts are in.
std::string treePath(const UIKit::UIView& view) {
    std::string path;
    for (const UIKit::UIView* v = &view; v; v = v->superview()) {
        long index = 0;
        if (const UIKit::UIView* parent = v->superview()) {
            const auto& siblings = parent->subviews();
            index =
                std::find_if(siblings.begin(), siblings.end(), [v](const auto& s) { return s.get() == v; }) -
                siblings.begin();
        }
        path = "/" + v->className() + "[" + std::to_string(index) + "]" + path;
    }
    return path;
}

// Whether the view hides what lies under it: a ground of its own, or a bar or
// a frosted view, which paint theirs when they draw.
bool opaque(const UIKit::UIView& view) {
    if (view.isHidden() || view.alpha() < 0.99) return false;
    if (dynamic_cast<const UIKit::UINavigationBar*>(&view) || dynamic_cast<const UIKit::UIToolbar*>(&view) ||
        dynamic_cast<const UIKit::UITabBar*>(&view) ||
        dynamic_cast<const UIKit::UIVisualEffectView*>(&view)) {
        return true;
    }
    const auto& background = view.backgroundColor();
    return background && background->resolvedColor(view.traitCollection()).alphaComponent() >= 0.99;
}

// The part of `frame` that `over` leaves uncovered, where that part is a
// rectangle: the wider or taller side of a cover across the whole frame.
std::optional<UIKit::CGRect> uncovered(const UIKit::CGRect& frame, const UIKit::CGRect& over) {
    const UIKit::CGRect common = frame.intersection(over);
    if (common.isEmpty() || common.width() < 0.5 || common.height() < 0.5) return frame;
    if (common.height() >= frame.height() - 0.5) {
        const UIKit::CGFloat left = common.minX() - frame.minX(), right = frame.maxX() - common.maxX();
        return left >= right ? UIKit::CGRect(frame.minX(), frame.minY(), left, frame.height())
                             : UIKit::CGRect(common.maxX(), frame.minY(), right, frame.height());
    }
    if (common.width() >= frame.width() - 0.5) {
        const UIKit::CGFloat top = common.minY() - frame.minY(), bottom = frame.maxY() - common.maxY();
        return top >= bottom ? UIKit::CGRect(frame.minX(), frame.minY(), frame.width(), top)
                             : UIKit::CGRect(frame.minX(), common.maxY(), frame.width(), bottom);
    }
    return std::nullopt;  // a corner covered: what is left is no rectangle
}

// Whether the uncovered part of a label, a field or a text view holds most
// of its line: a short text at one end of a wide one may lie wholly under a
// cover, such as a sheet over the screen that shows it.
bool showsMostGlyphs(const UIKit::UIView& view, const UIKit::CGRect& whole, const UIKit::CGRect& seen) {
    using UIKit::NSTextAlignment;
    NSTextAlignment alignment;
    if (const auto* label = dynamic_cast<const UIKit::UILabel*>(&view))
        alignment = label->textAlignment();
    else if (const auto* field = dynamic_cast<const UIKit::UITextField*>(&view))
        alignment = field->textAlignment();
    else if (const auto* text = dynamic_cast<const UIKit::UITextView*>(&view))
        alignment = text->textAlignment();
    else
        return true;
    // The line's own width (a label of several lines has no intrinsic one;
    // a text view answers any finite width it is offered).
    const UIKit::CGFloat unbounded =
        dynamic_cast<const UIKit::UITextView*>(&view) ? UIKit::greatestFiniteMagnitude : 1e6;
    const UIKit::CGFloat width = std::min(whole.width(), view.sizeThatFits({unbounded, unbounded}).width);
    if (width <= 0) return true;
    const bool rightToLeft =
        view.effectiveUserInterfaceLayoutDirection() == UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
    if (alignment == NSTextAlignment::natural || alignment == NSTextAlignment::justified)
        alignment = rightToLeft ? NSTextAlignment::right : NSTextAlignment::left;
    const UIKit::CGFloat start = alignment == NSTextAlignment::left    ? whole.minX()
                                 : alignment == NSTextAlignment::right ? whole.maxX() - width
                                                                       : whole.midX() - width / 2;
    const UIKit::CGFloat shown = std::min(seen.maxX(), start + width) - std::max(seen.minX(), start);
    return shown >= 0.5 * width;
}

bool near(UIKit::CGFloat a, UIKit::CGFloat b) {
    return std::abs(a - b) <= 1.5;
}

// The leading edge, the trailing edge or the middle of `l` mirrored in `r`:
// texts of another language are of another width.
bool mirrors(const UIKit::CGRect& l, const UIKit::CGRect& r, UIKit::CGFloat width) {
    return near(r.maxX(), width - l.minX()) || near(r.minX(), width - l.maxX()) ||
           near(r.midX(), width - l.midX());
}

// Digits with the signs that go with them ("1", "5000", "-2.5", "12:40").
bool isNumber(const std::string& text) {
    return text.find_first_of("0123456789") != std::string::npos &&
           text.find_first_not_of("0123456789.,:+-% ") == std::string::npos;
}

std::string describe(const ShownText& text) {
    std::ostringstream out;
    out << text.className << " \"" << text.text.substr(0, 60) << "\" at (" << std::lround(text.frame.minX())
        << ", " << std::lround(text.frame.minY()) << ", " << std::lround(text.frame.width()) << ", "
        << std::lround(text.frame.height()) << ")";
    return out.str();
}

}  // namespace

Screen readScreen(UIKit::TestDriver& driver, int line) {
    Screen screen;
    screen.line = line;
    const auto shot = driver.snapshot();
    const auto& window = *driver.window();
    screen.width = window.bounds().width();
    screen.rightToLeft =
        window.effectiveUserInterfaceLayoutDirection() == UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
    if (!shot) return screen;
    // Drawing order: a view is drawn after its superview and its earlier siblings.
    std::map<const UIKit::UIView*, std::size_t> order;
    std::vector<std::pair<std::size_t, const UIKit::UIView*>> covers;
    std::function<void(const UIKit::UIView&)> walk = [&](const UIKit::UIView& view) {
        if (view.isHidden()) return;
        order[&view] = order.size();
        if (opaque(view)) covers.emplace_back(order[&view], &view);
        for (const auto& sub : view.subviews()) walk(*sub);
    };
    walk(window);
    // Behind an alert or an action sheet the screen is dimmed, and parts of
    // the sheet are drawn by the sheet itself: only the alert's texts are read.
    const auto presented = driver.presentedController();
    const UIKit::UIView* alert = presented && dynamic_cast<const UIKit::UIAlertController*>(presented.get())
                                     ? presented->view().get()
                                     : nullptr;
    const UIKit::UIView* popover =
        presented && presented->isViewLoaded() &&
                presented->modalPresentationStyle() == UIKit::UIModalPresentationStyle::popover
            ? presented->view().get()
            : nullptr;
    for (const auto& item : driver.visibleTextItems()) {
        if (!item.view || item.text.find_first_not_of(" \t\n") == std::string::npos) continue;
        if (alert && item.view != alert && !isDescendant(*item.view, *alert)) continue;
        const UIKit::CGRect frame = item.frame;
        if (frame.width() < 4 || frame.height() < 4) continue;
        // A text cut by its scroll view or the screen's edge may show none of its glyphs.
        const UIKit::CGRect whole = item.view->convert(item.view->bounds(), nullptr);
        if (frame.width() * frame.height() < 0.98 * whole.width() * whole.height()) continue;
        // What an opaque view drawn after it (a presented screen over the one
        // that presented it, a sheet beside it) leaves of it to be seen.
        std::optional<UIKit::CGRect> seen = frame;
        const auto at = order.find(item.view);
        for (const auto& [index, cover] : covers) {
            if (!seen || at == order.end() || index <= at->second || isDescendant(*cover, *item.view))
                continue;
            seen = uncovered(*seen, driver.visibleRect(*cover));
        }
        // A sliver left beside a cover may hold none of the text's glyphs.
        if (!seen || seen->width() < 4 || seen->height() < 4 ||
            seen->width() * seen->height() < 0.5 * frame.width() * frame.height() ||
            !showsMostGlyphs(*item.view, whole, *seen)) {
            continue;
        }
        // A label's glyphs may fill a small part of its frame: the contrast is
        // read where they are, and a text whose glyphs are all covered is not judged.
        UIKit::CGRect ink = *seen;
        if (const auto* label = dynamic_cast<const UIKit::UILabel*>(item.view)) {
            const UIKit::CGRect glyphs = label->textRect(label->bounds(), label->numberOfLines());
            if (glyphs.width() > 0 && glyphs.height() > 0)
                ink = seen->intersection(label->convert(glyphs, nullptr));
            if (ink.width() < 4 || ink.height() < 4) continue;
        }
        const UIKit::UIView* holder = item.view->superview();
        screen.texts.push_back(ShownText{item.text, item.view->className(), treePath(*item.view), *seen,
                                         plexora::test::inkContrast(*shot, ink),
                                         holder ? holder->convert(holder->bounds(), nullptr) : whole,
                                         item.view});
        if (popover && isDescendant(*item.view, *popover))
            screen.texts.back().popover = popover->convert(popover->bounds(), nullptr);
    }
    return screen;
}

std::vector<std::string> unreadableTexts(const Screen& screen, double minimum) {
    std::vector<std::string> faults;
    for (const auto& text : screen.texts) {
        if (text.contrast >= minimum) continue;
        std::ostringstream out;
        out << "line " << screen.line << ": " << describe(text) << ": contrast "
            << std::round(text.contrast * 100) / 100;
        faults.push_back(out.str());
    }
    return faults;
}

std::vector<std::string> unmirroredTexts(const Screen& leftToRight, const Screen& rightToLeft) {
    std::vector<std::string> faults;
    if (leftToRight.rightToLeft || !rightToLeft.rightToLeft) return faults;
    std::multimap<std::string, const ShownText*> mirrored;
    for (const auto& text : rightToLeft.texts) mirrored.emplace(text.path, &text);
    const UIKit::CGFloat width = leftToRight.width;
    for (const auto& text : leftToRight.texts) {
        const auto [from, to] = mirrored.equal_range(text.path);
        if (from == to) continue;  // the screen holds other views right to left
        const UIKit::CGRect& l = text.frame;
        const bool found = std::any_of(from, to, [&](const auto& entry) {
            const ShownText& r = *entry.second;
            if (mirrors(l, r.frame, width)) return true;
            const UIKit::CGRect& box = text.popover;
            if (!box.isEmpty() && near(box.minX(), r.popover.minX()) &&
                near(box.width(), r.popover.width()) &&
                mirrors(l.offsetBy(-box.minX(), 0), r.frame.offsetBy(-box.minX(), 0), box.width()))
                return true;
            return isNumber(text.text) && mirrors(text.holder, r.holder, width) &&
                   near(r.frame.minX() - r.holder.minX(), l.minX() - text.holder.minX());
        });
        // A text across the whole width reads the same either way.
        if (found || (near(l.minX(), 0) && near(l.maxX(), width))) continue;
        std::ostringstream out;
        out << "line " << leftToRight.line << ": " << describe(text) << " is not mirrored (right to left at "
            << std::lround(from->second->frame.minX()) << ")";
        faults.push_back(out.str());
    }
    return faults;
}

ScriptRun runScript(const fs::path& script, const RunOptions& runOptions) {
    ScriptRun result;
    std::ifstream file(script);
    std::ostringstream text;
    text << file.rdbuf();
    std::string before;
    for (const auto& line : runOptions.prelude) before += line + "\n";
    auto first = samplehost::parseScript(before);
    auto steps = samplehost::parseScript(text.str());
    if (!first || !steps) {
        result.stopped = !first ? first.error().text() : steps.error().text();
        return result;
    }
    for (auto& step : *first) step.line = 0;
    steps->insert(steps->begin(), first->begin(), first->end());

    // The host's end puts the device's direction back.
    if (runOptions.rightToLeft)
        UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::rightToLeft);
    samplehost::HostOptions options;
    options.resources = plx::build::resourcesDir();
    options.scriptFolder = script.parent_path();
    samplehost::SampleHost host(options);
    result.stopped =
        runLookingAtScreens(host, *steps, [&](UIKit::TestDriver& driver, const samplehost::Step& step) {
            result.screens.push_back(readScreen(driver, step.line));
            if (runOptions.onScreen) runOptions.onScreen(driver, result.screens.back());
            if (runOptions.pictures) {
                fs::create_directories(*runOptions.pictures);
                (void)driver.saveSnapshot((*runOptions.pictures / (script.stem().string() + "-" +
                                                                   std::to_string(step.line) + ".png"))
                                              .string());
            }
        });
    return result;
}

std::optional<std::string> runLookingAtScreens(
    samplehost::SampleHost& host, const std::vector<samplehost::Step>& steps,
    const std::function<void(UIKit::TestDriver&, const samplehost::Step&)>& atScreen) {
    std::ostringstream discarded;
    for (const auto& step : steps) {
        const bool looks =
            step.kind == samplehost::StepKind::snapshot || step.kind == samplehost::StepKind::dump;
        samplehost::Step done = step;
        if (looks) done = samplehost::Step{.kind = samplehost::StepKind::dump, .line = step.line};
        auto ran = host.run({done}, discarded);
        discarded.str({});
        if (!ran) return ran.error().text();
        if (looks && host.driver()) atScreen(*host.driver(), step);
    }
    return std::nullopt;
}

std::string testNameOf(const fs::path& script) {
    std::string name = script.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += "\n  " + line;
    return all;
}

std::vector<fs::path> sampleScripts() {
    std::vector<fs::path> scripts;
    const fs::path folder = fs::path(plx::build::resourcesDir()).parent_path() / "examples" / "sample-host";
    // A hidden one is a tool's copy of a script, there while the tool runs it.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".steps" && name.front() != '.') scripts.push_back(entry.path());
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

std::optional<std::string> deviceChosen(const fs::path& script) {
    std::ifstream file(script);
    std::ostringstream text;
    text << file.rdbuf();
    const auto steps = samplehost::parseScript(text.str());
    if (!steps) return std::nullopt;
    for (const auto& step : *steps) {
        if (step.kind == samplehost::StepKind::device && !step.arguments.empty()) return step.arguments[0];
        if (step.kind == samplehost::StepKind::open || step.kind == samplehost::StepKind::launch ||
            step.kind == samplehost::StepKind::splash || step.kind == samplehost::StepKind::notifications)
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<fs::path> tabletTwin(const fs::path& script) {
    fs::path twin = script;
    twin.replace_filename(script.stem().string() + "-tablet" + script.extension().string());
    std::error_code error;
    if (!fs::is_regular_file(twin, error)) return std::nullopt;
    return twin;
}

}  // namespace appearancetrial
