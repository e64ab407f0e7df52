// The keyboard as a person sees it: a window of its own at the screen's
// bottom over the app's, holding the edited input's accessory bar and its
// input view (or the keys), so dumps and pictures show it and its buttons
// take taps.
#include "UIKit/TestDriver.h"

#include "UIKit/TestDriverInternal.h"

#include "UIKit/CGContext.h"
#include "UIKit/Keyboard.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIDatePicker.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIPickerView.h"
#include "UIKit/UITextInput.h"
#include "UIKit/UIWindow.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

namespace UIKit {

namespace {

// The letter keys' rows: a person sees where the keys are, not their letters.
class KeyboardKeysView final : public UIView {
public:
    // Starts without a size; syncKeyboard() sets the frame once the keyboard's place is known.
    KeyboardKeysView() : UIView(CGRect{}) { setBackgroundColor(UIColor::systemGray4()); }
    std::string className() const override { return "KeyboardKeys"; }

    void renderContent(CGContext& context) const override {
        const CGFloat width = bounds().width();
        // The rows fill the keyboard's upper part; its bottom is the home indicator's.
        const CGFloat rowHeight = std::min<CGFloat>(54, bounds().height() / 5);
        const CGFloat gap = 6;
        // Ten keys with their gaps span the width: at 390 wide a key is 33 and its step 39. The
        // shorter rows keep that key width and are centred, so nine keys start at 22.5 and seven
        // at 61.5.
        const CGFloat keyWidth = width / 10 - gap;
        context.setFillColor(UIColor::systemBackground());
        for (int row = 0; row < 4; ++row) {
            const int count = row == 0 ? 10 : row == 1 ? 9 : row == 2 ? 7 : 3;
            // The bottom row is the space bar between two keys.
            const bool bottom = row == 3;
            const CGFloat rowWidth = bottom ? width - gap : count * (keyWidth + gap);
            CGFloat x = (width - rowWidth) / 2 + gap / 2;
            for (int key = 0; key < count; ++key) {
                // The bottom row shares out its width by quarters, with the gap taken off each
                // key: at 390 wide the row is 384, and its keys are 90, 186 and 90.
                const CGFloat w = bottom ? (key == 1 ? rowWidth / 2 : rowWidth / 4) - gap : keyWidth;
                context.fillPath(
                    UIBezierPath::roundedRect(CGRect(x, gap + row * rowHeight, w, rowHeight - gap * 1.5), 5));
                x += w + gap;
            }
        }
    }
};

// The keyboard's window names itself so in dumps.
class KeyboardWindow final : public UIWindow {
public:
    KeyboardWindow() : UIWindow(CGRect{}) {}
    std::string className() const override { return "KeyboardWindow"; }
};

// What a button or label of the keyboard reads as.
bool readsAs(const UIView& view, const std::string& text) {
    // The match is exact, case included. Identifier and label come first, so an item drawn as a
    // picture can be named as well.
    if (view.accessibilityIdentifier() == text || view.accessibilityLabel() == text) return true;
    if (auto* button = dynamic_cast<const UIButton*>(&view))
        return button->currentTitle().value_or("") == text;
    if (auto* label = dynamic_cast<const UILabel*>(&view)) return label->text() == text;
    return false;
}

// Climbs from the view to `root`, so a hidden or clear ancestor hides everything under it; `root`
// itself is tested too. A view that does not lie under `root` does not count as shown.
bool shows(const UIView& view, const UIView& root) {
    for (const UIView* v = &view; v; v = v->superview()) {
        if (v->isHidden() || v->alpha() < 0.01) return false;
        if (v == &root) return true;
    }
    return false;
}

// "2027-03-14", "09:30" or both, as the picker's mode reads them.
std::optional<Foundation::DateComponents> pickedComponents(const std::string& value, UIDatePickerMode mode) {
    Foundation::DateComponents parts;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char end = 0;
    const char* text = value.c_str();
    switch (mode) {
        case UIDatePickerMode::date:
            // The closing %c catches leftovers: "2027-03-14" fills three fields, while
            // "2027-03-14x" fills four and is refused. The widths are upper limits, so "2027-3-4"
            // is read as well.
            if (std::sscanf(text, "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3) return std::nullopt;
            break;
        case UIDatePickerMode::time:
            if (std::sscanf(text, "%2d:%2d%c", &hour, &minute, &end) != 2) return std::nullopt;
            break;
        case UIDatePickerMode::dateAndTime:
            if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d%c", &year, &month, &day, &hour, &minute, &end) != 5)
                return std::nullopt;
            break;
        case UIDatePickerMode::countDownTimer:
            return std::nullopt;
    }
    // A coarse check of ranges. A 31st in a short month gets past it and is caught by
    // turnDatePicker(), which asks the calendar.
    if (mode != UIDatePickerMode::time && (month < 1 || month > 12 || day < 1 || day > 31))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    // In date mode hour and minute are still 0, so the date stands for midnight.
    parts.hour = hour;
    parts.minute = minute;
    parts.second = 0;
    // A time alone leaves year, month and day unset; turnDatePicker() takes the missing year as
    // its sign to fill in the day.
    if (mode != UIDatePickerMode::time) {
        parts.year = year;
        parts.month = month;
        parts.day = day;
    }
    return parts;
}

// Each text completes the sentence "the date picker takes ..." in turnDatePicker().
const char* modeWanted(UIDatePickerMode mode) {
    switch (mode) {
        case UIDatePickerMode::date:
            return "a date such as 2027-03-14";
        case UIDatePickerMode::time:
            return "a time such as 09:30";
        case UIDatePickerMode::dateAndTime:
            return "a date and time such as 2027-03-14 09:30";
        case UIDatePickerMode::countDownTimer:
            break;
    }
    return "no value: count-down pickers are not turned by date";
}

// Reads the text by the picker's mode, completes it to a full date, and converts that date back to
// see that it is the day asked for before the picker is touched.
DriverResult turnDatePicker(UIDatePicker& picker, const std::string& value) {
    const auto parts = pickedComponents(value, picker.datePickerMode());
    if (!parts)
        return DriverResult::failure("the date picker takes " +
                                     std::string(modeWanted(picker.datePickerMode())) + ", not \"" + value +
                                     "\"");
    Foundation::Calendar calendar = picker.calendar();
    // The picker's time zone applies in both directions: "09:30" means 09:30 on the picker's
    // clock, and the day read back below is the day it shows.
    calendar.setTimeZone(picker.timeZone());
    Foundation::DateComponents wanted = *parts;
    using Foundation::CalendarComponent;
    // A time alone keeps the day the wheels stand on.
    if (!wanted.year) {
        const auto shown = calendar.dateComponents(
            {CalendarComponent::year, CalendarComponent::month, CalendarComponent::day}, picker.date());
        wanted.year = shown.year;
        wanted.month = shown.month;
        wanted.day = shown.day;
    }
    const auto date = calendar.date(wanted);
    // The wheels hold no 30 February: a day the calendar would roll over is refused.
    const auto landed =
        date ? calendar.dateComponents(
                   {CalendarComponent::year, CalendarComponent::month, CalendarComponent::day}, *date)
             : Foundation::DateComponents{};
    // A calendar that rolls 2027-02-30 over lands on 2 March; month 3 is not the 2 asked for, so
    // the value is refused.
    if (!date || landed.year != wanted.year || landed.month != wanted.month || landed.day != wanted.day)
        return DriverResult::failure("\"" + value + "\" is no date of the picker's calendar");
    if (!picker.pick(*date)) return DriverResult::failure("the date picker does not take touches");
    return DriverResult::success();
}

// Takes one word for each wheel, from left to right: "09 30" sets two wheels. Words are split at
// white space, so no word can name a title with a space in it.
DriverResult turnWheels(UIPickerView& picker, const std::string& value) {
    std::vector<std::string> words;
    std::istringstream in(value);
    for (std::string word; in >> word;) words.push_back(word);
    if (int(words.size()) != picker.numberOfComponents())
        return DriverResult::failure("the picker has " + std::to_string(picker.numberOfComponents()) +
                                     " wheels; \"" + value + "\" names " + std::to_string(words.size()));
    // A wheel the others move again (a picker keeping its value within allowed
    // hours) is turned again, as a person checks the wheels and turns once more.
    const auto reads = [&](int component) {
        return picker.titleForRow(picker.selectedRow(component), component) == words[std::size_t(component)];
    };
    // A round succeeds when it finds each wheel already right, so the usual case takes two: one to
    // turn, one to confirm. If turning the second wheel moves the first, round two turns the first
    // again and round three confirms.
    for (int round = 0; round < 3; ++round) {
        bool allRead = true;
        for (int component = 0; component < int(words.size()); ++component) {
            if (reads(component)) continue;
            allRead = false;
            // A refused spin is reported as a missing row at once. The message lists at most the
            // first 12 rows, which keeps it readable on long wheels.
            if (picker.spinToTitle(words[std::size_t(component)], component)) continue;
            std::string rows;
            for (int row = 0; row < picker.numberOfRows(component) && row < 12; ++row)
                rows +=
                    (rows.empty() ? "\"" : ", \"") + picker.titleForRow(row, component).value_or("") + "\"";
            return DriverResult::failure("wheel " + std::to_string(component + 1) + " has no row \"" +
                                         words[std::size_t(component)] + "\" (rows: " + rows + ")");
        }
        if (allRead) return DriverResult::success();
    }
    // Reached when the third round still had to turn something. Its last turns may have settled
    // the wheels, so they are read once more before the first wheel that did not stay is named.
    for (int component = 0; component < int(words.size()); ++component) {
        if (!reads(component))
            return DriverResult::failure(
                "the picker keeps wheel " + std::to_string(component + 1) + " at \"" +
                picker.titleForRow(picker.selectedRow(component), component).value_or("") + "\", not \"" +
                words[std::size_t(component)] + "\"");
    }
    return DriverResult::success();
}

}  // namespace

// Makes the window and the keys but joins nothing yet; syncKeyboard() puts in what the edited
// input calls for.
TestDriver::KeyboardHost::KeyboardHost()
    : window(UIView::make<KeyboardWindow>()), keys(UIView::make<KeyboardKeysView>()) {
    // Over the app's windows, as the device's keyboard is.
    window->setWindowLevel(10000000);
}

TestDriver::KeyboardHost::~KeyboardHost() {
    release();
}

// Empties the host and hides its window. It may be called again on an empty host, as
// syncKeyboard() does while nothing is edited.
void TestDriver::KeyboardHost::release() {
    for (auto* lent : {&accessory, &inputView}) {
        // A lent view may have been moved elsewhere meanwhile; it is taken out only if it still
        // sits in this window, so its new parent keeps it.
        if (*lent && (*lent)->superview() == window.get()) (*lent)->removeFromSuperview();
        lent->reset();
    }
    // The keys belong to the host: they are detached but kept for the next input that brings no
    // view of its own.
    if (keys->superview()) keys->removeFromSuperview();
    // A null input marks the host as empty. keyboardWindow() then reports no keyboard, and the
    // next sync attaches the views afresh.
    input = nullptr;
    window->setHidden(true);
}

// Brings the host in line with the input being edited. With `create` false a missing host stays
// missing, and one already made is updated or emptied.
void TestDriver::syncKeyboard(bool create) {
    UITextInput* input = Keyboard::isVisible() ? Keyboard::activeInput() : nullptr;
    auto* edited = dynamic_cast<UIView*>(input);
    // An input that is no view, or that lies in a window other than this driver's, counts as no
    // keyboard here. The cast of a null input gives null and ends here too.
    if (!edited || edited->window() != m_window.get()) {
        if (m_keyboard) m_keyboard->release();
        return;
    }
    if (!m_keyboard) {
        if (!create) return;
        m_keyboard = std::make_unique<KeyboardHost>();
    }
    KeyboardHost& host = *m_keyboard;
    // Compares the views as well as the input, because an input may swap its accessory or input
    // view while it edits. If all three are the same, the views stay attached and just their
    // frames are set again.
    if (host.input != input || host.accessory != input->inputAccessoryView() ||
        host.inputView != input->inputView()) {
        // Must come before the assignments: it clears the same fields, and would otherwise drop
        // the new views instead of the old ones.
        host.release();
        host.input = input;
        host.accessory = input->inputAccessoryView();
        host.inputView = input->inputView();
        if (host.accessory) {
            // The input may have its view in another tree; it leaves that one before it joins the
            // keyboard.
            host.accessory->removeFromSuperview();
            host.window->addSubview(host.accessory);
        }
        const auto& below = host.inputView ? host.inputView : host.keys;
        below->removeFromSuperview();
        host.window->addSubview(below);
    }
    const CGRect frame = Keyboard::frame();
    // Capped at the keyboard's height so that what is left for the keys cannot go below zero. In a
    // frame 300 high, a bar of 44 leaves 256; one that asks for 400 gets 300 and leaves 0.
    const CGFloat barHeight =
        host.accessory ? std::min(Keyboard::viewHeight(host.accessory.get()), frame.height()) : 0;
    host.window->setFrame(frame);
    host.window->setHidden(false);
    // Frames inside the window count from its own corner, not from the screen's: the bar lies at
    // the top and the rest directly below it.
    if (host.accessory) host.accessory->setFrame(CGRect(0, 0, frame.width(), barHeight));
    const auto& below = host.inputView ? host.inputView : host.keys;
    below->setFrame(CGRect(0, barHeight, frame.width(), frame.height() - barHeight));
    // Laid out at once, so that the caller's next hit test or picture finds the new frames.
    host.window->layoutNow();
}

// Syncs on each call, so the answer fits the input edited now. The window belongs to the host; a
// caller that runs handlers should hold its own share, as tapKeyboardItem() does.
UIWindow* TestDriver::keyboardWindow() {
    syncKeyboard(true);
    // The host outlives an editing session, so its existence proves nothing; its input tells
    // whether a keyboard is up.
    if (!m_keyboard || !m_keyboard->input) return nullptr;
    return m_keyboard->window.get();
}

DriverResult TestDriver::tapKeyboardItem(const std::string& text) {
    pump();
    UIWindow* keyboard = keyboardWindow();
    if (!keyboard) return DriverResult::failure("no keyboard on screen");
    auto keep = keyboard->sharedView();
    std::vector<std::string> seen;
    UIView* found = nullptr;
    // Goes depth first and stops at the first match, a parent before its children. Hidden branches
    // are left out whole, and the titles of the buttons passed on the way are kept for the failure
    // message.
    std::function<void(UIView&)> walk = [&](UIView& view) {
        if (found || !shows(view, *keyboard)) return;
        if (readsAs(view, text)) {
            found = &view;
            return;
        }
        if (auto* button = dynamic_cast<const UIButton*>(&view); button && button->currentTitle())
            seen.push_back("\"" + *button->currentTitle() + "\"");
        for (const auto& sub : view.subviews()) walk(*sub);
    };
    walk(*keyboard);
    if (!found) {
        std::string list;
        for (const auto& s : seen) list += (list.empty() ? "" : ", ") + s;
        return DriverResult::failure(
            "no keyboard item \"" + text + "\"" +
            (list.empty() ? std::string(" (no titled buttons)") : " (buttons: " + list + ")"));
    }
    // Cut to the part inside the keyboard, and that part's middle is tapped: a button from -20 to
    // 80 across shows 0 to 80 and is tapped at 40.
    const CGRect rect = found->convert(found->bounds(), keyboard).intersection(keyboard->bounds());
    if (rect.isNull() || rect.isEmpty())
        return DriverResult::failure("keyboard item \"" + text + "\" is off screen");
    const CGPoint point{rect.midX(), rect.midY()};
    UIView* hit = keyboard->hitTest(point, nullptr);
    // The view that takes the touch may lie inside the one found, such as a button's label, or
    // around it, as when the text found is a label within a button. Any other view there covers
    // the item.
    if (!hit || !(hit->isDescendant(found) || found->isDescendant(hit)))
        return DriverResult::failure("keyboard item \"" + text + "\" does not take the touch");
    keyboard->tap(point);
    pump();
    return DriverResult::success();
}

}  // namespace UIKit

namespace UIKit {

// Turns the one picker in view: the keyboard's if it shows one, else the first visible one that
// findView() gives from the app.
DriverResult TestDriver::pick(const std::string& value) {
    pump();
    const auto isPicker = [](const UIView& view) {
        return dynamic_cast<const UIDatePicker*>(&view) || dynamic_cast<const UIPickerView*>(&view);
    };
    UIView* picker = nullptr;
    std::function<void(UIView&, UIView&)> walk = [&](UIView& view, UIView& root) {
        if (picker || !shows(view, root)) return;
        if (isPicker(view)) {
            // A wheel slid off to the side waits for its page: it is not the one shown.
            CGRect rect = view.convert(view.bounds(), &root);
            // What can be seen is cut by each clipping ancestor in turn, and last by the root's
            // bounds, whether or not the root clips.
            for (const UIView* v = view.superview(); v && v != &root; v = v->superview()) {
                if (v->clipsToBounds()) rect = rect.intersection(v->convert(v->bounds(), &root));
            }
            rect = rect.intersection(root.bounds());
            const CGFloat area = view.bounds().width() * view.bounds().height();
            // More than half must show. A picker of 320 by 216 pushed 200 aside keeps 120 by 216,
            // or 25920 of 69120, and is passed over. Returning here also keeps the search out of
            // the chosen picker, so wheels nested in it are not taken in its place.
            if (!rect.isNull() && rect.width() * rect.height() * 2 > area) {
                picker = &view;
                return;
            }
        }
        for (const auto& sub : view.subviews()) walk(*sub, root);
    };
    if (UIWindow* keyboard = keyboardWindow()) walk(*keyboard, *keyboard);
    if (!picker) picker = findView([&](const UIView& view) { return isPicker(view) && isVisible(view); });
    if (!picker) return DriverResult::failure("no picker on screen");
    auto keep = picker->sharedView();
    // Both ways into `picker` have passed isPicker(), so what is not a date picker is a
    // UIPickerView and the second cast cannot give null.
    auto turned = dynamic_cast<UIDatePicker*>(picker)
                      ? turnDatePicker(*dynamic_cast<UIDatePicker*>(picker), value)
                      : turnWheels(*dynamic_cast<UIPickerView*>(picker), value);
    // Pumps after a failure too, since some wheels may have turned before one refused.
    pump();
    return turned;
}

}  // namespace UIKit
