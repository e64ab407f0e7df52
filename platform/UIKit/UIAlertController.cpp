/*
 * Shows an alert or action sheet as one drawn card and turns a tap on a row into a dismissal
 * followed by the action's handler. The controller owns the texts, actions and fields; its view
 * holds a weak reference back and works the card's geometry out afresh for each layout, drawing
 * and frame query. That geometry comes in two steps: the parts are stacked from the card's top,
 * then trimmed and moved to their place in the view. Row order comes from actionTitles throughout,
 * so drawing, hit frames and heights agree. A tap and a cancel from outside share one flag, so one
 * of them at most takes effect.
 */
#include "UIKit/UIAlertController.h"
#include "UIKit/UIAlertControllerLayout.h"

#include "UIKit/CGContext.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

namespace {

// Measuring and drawing both build their text here, so the heights reserved belong to the same
// font attributes that are drawn.
NSAttributedString alertText(const std::string& text, const UIFont& font, const UIColor& colour) {
    Attributes attributes;
    attributes.emplace(std::string(NSAttributedStringKey::font), font);
    attributes.emplace(std::string(NSAttributedStringKey::foregroundColor), colour);
    return NSAttributedString(text, std::move(attributes));
}

// The alert as a person sees it: the screen dimmed under a card holding the
// title, the message, the text fields and a row per action (a cancel action
// of an action sheet in a card of its own). Only the text fields are views;
// the texts are drawn, and the test driver reads them from the controller.
class AlertCardView final : public UIView {
public:
    // Weak, as the controller holds this view: a strong pointer back would keep both alive for
    // good. Each use locks it and does nothing once the alert has gone.
    explicit AlertCardView(std::weak_ptr<const UIAlertController> alert)
        : UIView(CGRect{}), m_alert(std::move(alert)) {}
    std::string className() const override { return "UIAlertControllerView"; }

    void layoutSubviews() override {
        UIView::layoutSubviews();
        const auto alert = m_alert.lock();
        if (!alert) return;
        const Card card = measure(*alert);
        CGFloat y = card.fieldsTop;
        for (const auto& field : alert->textFields()) {
            // Fields step down by 36 points, 28 of field and 8 of gap, which must match the room
            // stack reserves for them.
            field->setFrame(CGRect(card.frame.minX() + kPadding, y, card.frame.width() - 2 * kPadding, kFieldHeight));
            y += kFieldHeight + kFieldGap;
        }
    }

    void renderContent(CGContext& context) const override {
        const auto alert = m_alert.lock();
        if (!alert) return;
        const Card card = measure(*alert);
        // Over the whole screen the dimming must come first, as the card is painted on top of it.
        if (card.dims) {
            context.setFillColor(UIColor::black().withAlphaComponent(0.2));
            context.fill(bounds());
        }
        // Colours as the card's own traits have them: a sheet over a dark
        // screen is dark too.
        const UITraitCollection& traits = traitCollection();
        const bool dark = traits.userInterfaceStyle == UIUserInterfaceStyle::dark;
        const UIColor face = dark ? UIColor::white(0.17) : UIColor::white(0.95);
        const UIColor rule = dark ? UIColor::white(0.33) : UIColor::white(0.78);
        const UIColor strong = UIColor::label().resolvedColor(traits);
        context.setFillColor(face);
        context.fillPath(UIBezierPath::roundedRect(card.frame, kCorner));
        CGTextOptions centred;
        centred.alignment = NSTextAlignment::center;
        const CGFloat inner = card.frame.width() - 2 * kPadding;
        const bool sheet = alert->preferredStyle() == UIAlertControllerStyle::actionSheet;
        const UIColor quiet = dark ? UIColor::white(0.62) : UIColor::white(0.45);
        if (alert->alertTitle()) {
            context.drawText(alertText(*alert->alertTitle(), titleFont(*alert), sheet ? quiet : strong),
                             CGRect(card.frame.minX() + kPadding, card.titleTop, inner, card.titleHeight),
                             centred);
        }
        if (alert->message()) {
            // A message taller than its room scrolls within it: its start shows.
            const CGRect room(card.frame.minX() + kPadding, card.messageTop, inner, card.messageHeight);
            context.saveGState();
            context.clip(room);
            // Drawn at its full height, so the layout does not change when the card is cut short;
            // the clip hides what lies below the room.
            context.drawText(alertText(*alert->message(), UIFont::systemFont(13), sheet ? quiet : strong),
                             CGRect(room.minX(), room.minY(), room.width(), card.messageContentHeight),
                             centred);
            context.restoreGState();
        }
        CGTextOptions row = centred;
        row.centreVertically = true;
        row.numberOfLines = 1;
        const auto titles = alert->actionTitles();
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const auto action = alert->action(titles[i]);
            const CGRect slot = rowRect(card, i, titles.size());
            // With a separate cancel and three titles, rows 0 and 1 get a hairline on the main
            // card, and row 2 gets a rounded card of its own.
            if (!card.separateCancel || i + 1 < titles.size()) {
                context.setFillColor(rule);
                context.fill(CGRect(slot.minX(), slot.minY(), slot.width(), 0.5));
                // The second of two buttons side by side also gets the upright line between them,
                // at its left edge.
                if (card.sideBySide && i == 1) context.fill(CGRect(slot.minX(), slot.minY(), 0.5, slot.height()));
            } else {
                context.setFillColor(face);
                context.fillPath(UIBezierPath::roundedRect(slot, kCorner));
            }
            const bool cancel = action && action->style() == UIAlertActionStyle::cancel;
            UIColor colour = UIColor::systemBlue().resolvedColor(traits);
            if (action && action->style() == UIAlertActionStyle::destructive)
                colour = UIColor::systemRed().resolvedColor(traits);
            // Tested last, so a disabled destructive action is grey and not red.
            if (action && !action->isEnabled()) colour = dark ? UIColor::white(0.4) : UIColor::white(0.6);
            const UIFont font = cancel ? UIFont::boldSystemFont(sheet ? 20 : 17) : UIFont::systemFont(sheet ? 20 : 17);
            context.drawText(alertText(titles[i], font, colour), slot.insetBy(8, 0), row);
        }
    }

    // The action's row in window coordinates.
    std::optional<CGRect> actionFrame(const std::string& title) const {
        const auto alert = m_alert.lock();
        if (!alert) return std::nullopt;
        // A title that is not listed, such as the cancel action's in a popover, has no row and so
        // no frame.
        const auto titles = alert->actionTitles();
        const auto found = std::find(titles.begin(), titles.end(), title);
        if (found == titles.end()) return std::nullopt;
        const Card card = measure(*alert);
        return convert(rowRect(card, std::size_t(found - titles.begin()), titles.size()),
                       static_cast<const UIView*>(nullptr));
    }

private:
    static constexpr CGFloat kPadding = 16, kCorner = 14, kFieldHeight = 28, kFieldGap = 8,
                             kScreenMargin = 20;

    // stack fills this with offsets from the card's top; measure then turns them into the view's
    // own coordinates. The tops of a missing title or message hold no meaningful position.
    struct Card {
        CGRect frame;
        CGFloat titleTop = 0, titleHeight = 0, messageTop = 0, messageHeight = 0, fieldsTop = 0, actionsTop = 0;
        // The whole message; messageHeight is the part of the card it has.
        CGFloat messageContentHeight = 0;
        CGFloat rowHeight = 44;
        bool sideBySide = false;
        bool separateCancel = false;
        bool dims = true;
    };

    static UIFont titleFont(const UIAlertController& alert) {
        return alert.preferredStyle() == UIAlertControllerStyle::actionSheet ? UIFont::systemFont(13, UIFontWeight::semibold)
                                                                           : UIFont::boldSystemFont(17);
    }

    static CGFloat textHeight(const std::string& text, const UIFont& font, CGFloat width) {
        TextLayoutOptions options;
        options.width = width;
        // Rounded up so that a fraction of a point does not cut the last line: 31.2 becomes 32.
        // Just the height is used, so the text's colour does not matter here.
        return std::ceil(TextMeasurer::current().layoutSize(alertText(text, font, UIColor::black()), options, font).height);
    }

    CGRect rowRect(const Card& card, std::size_t i, std::size_t count) const {
        if (card.sideBySide) {
            // A card 270 wide gives two slots of 135, the second starting 135 points from the
            // card's left edge.
            const CGFloat half = card.frame.width() / 2;
            return CGRect(card.frame.minX() + half * CGFloat(i), card.actionsTop, half, card.rowHeight);
        }
        if (card.separateCancel && i + 1 == count) {
            // Lies below card.frame, 8 points under its bottom edge, so the frame alone does not
            // cover all the rows.
            return CGRect(card.frame.minX(), card.frame.maxY() + 8, card.frame.width(), card.rowHeight);
        }
        // Rows are stacked without gaps: with 44 point rows, row 2 starts 88 points below
        // actionsTop.
        return CGRect(card.frame.minX(), card.actionsTop + card.rowHeight * CGFloat(i), card.frame.width(),
                      card.rowHeight);
    }

public:
    // The card's parts from its top, in a card of the given width.
    static Card stack(const UIAlertController& alert, CGFloat width, bool dims) {
        // An alert 270 wide leaves 238 for text. With a title 21 high and a message 32 high, the
        // title starts at 20, the message at 45 and the actions at 97; two buttons side by side
        // share one row, which makes the card 141 high.
        Card card;
        card.dims = dims;
        const bool sheet = alert.preferredStyle() == UIAlertControllerStyle::actionSheet;
        const auto titles = alert.actionTitles();
        const auto last = titles.empty() ? nullptr : alert.action(titles.back());
        // Relies on actionTitles putting a sheet's cancel action last. Without dimming, as in a
        // popover, no row is split off.
        card.separateCancel = sheet && card.dims && last && last->style() == UIAlertActionStyle::cancel;
        // Two buttons go side by side in an alert without text fields; with a field, or with three
        // buttons, they are stacked.
        card.sideBySide = !sheet && titles.size() == 2 && alert.textFields().empty();
        card.rowHeight = sheet ? 57 : 44;
        // A width under 32 would leave less than nothing between the paddings, so the text width
        // stops at 0.
        const CGFloat inner = std::max<CGFloat>(0, width - 2 * kPadding);
        CGFloat y = 0;
        const bool texts = alert.alertTitle() || alert.message();
        if (texts) y += sheet ? 14 : 20;
        if (alert.alertTitle()) {
            card.titleTop = y;
            card.titleHeight = textHeight(*alert.alertTitle(), titleFont(alert), inner);
            y += card.titleHeight;
        }
        if (alert.message()) {
            // The 4 points separate title and message, so a message alone starts right after the
            // top padding.
            if (alert.alertTitle()) y += 4;
            card.messageTop = y;
            card.messageContentHeight = textHeight(*alert.message(), UIFont::systemFont(13), inner);
            card.messageHeight = card.messageContentHeight;
            y += card.messageHeight;
        }
        if (texts) y += sheet ? 14 : 20;
        card.fieldsTop = y;
        // Two fields take 2 * 36 + 8 = 80 points: the last one ends at 64, which leaves 16 before
        // the actions.
        if (!alert.textFields().empty()) y += CGFloat(alert.textFields().size()) * (kFieldHeight + kFieldGap) + kFieldGap;
        card.actionsTop = y;
        // The separate cancel row is outside the frame and not counted. It needs at least one
        // title, so the subtraction cannot go below zero.
        const std::size_t rows =
            card.sideBySide ? 1 : titles.size() - (card.separateCancel ? 1 : 0);
        card.frame = CGRect(0, 0, width, y + card.rowHeight * CGFloat(rows));
        return card;
    }

private:
    // Places the card in the view's current bounds. Nothing is cached, so a change of size, text,
    // fields or actions shows in the next call.
    Card measure(const UIAlertController& alert) const {
        const CGRect area = bounds();
        const bool sheet = alert.preferredStyle() == UIAlertControllerStyle::actionSheet;
        const auto* shownIn = window();
        // A popover holds the sheet alone; over the whole screen it dims what lies under it.
        const bool dims = !shownIn || (area.width() >= shownIn->bounds().width() &&
                                       area.height() >= shownIn->bounds().height());
        // A popover's card fills its width. A sheet keeps 8 points free on each side, and an alert
        // is 270 wide unless the view is narrower than 310: at 300 it gets 260.
        const CGFloat width = !dims   ? area.width()
                              : sheet ? area.width() - 16
                                      : std::min<CGFloat>(270, area.width() - 40);
        Card card = stack(alert, width, dims);
        CGFloat height = card.frame.height();
        // As on the device, the card never grows past the screen: a long
        // message scrolls in the room left and the actions stay in reach.
        const UIEdgeInsets insets = safeAreaInsets();
        // The cancel card and its gap, 57 + 8 = 65 points, also have to fit on the screen, so they
        // come off the room for the main card.
        const CGFloat below = card.separateCancel ? card.rowHeight + 8 : 0;
        const CGFloat room = area.height() - insets.top - insets.bottom - 2 * kScreenMargin - below;
        if (card.dims && height > room && alert.message()) {
            // With room for 607 points, a card of 700 loses 93 from its message. The cut stops at
            // the message's own height, so messageHeight does not turn negative.
            const CGFloat cut = std::min(card.messageHeight, height - room);
            card.messageHeight -= cut;
            // What lies under the message moves up by the cut; the title and the message's top are
            // above it and stay.
            card.fieldsTop -= cut;
            card.actionsTop -= cut;
            height -= cut;
        }
        CGFloat left = area.minX() + (area.width() - width) / 2, top = area.minY();
        if (!card.dims) {
            top = area.minY();
        } else if (sheet) {
            // In a view 800 high with a bottom inset of 34, a card of 200 with a separate cancel
            // starts at 800 - 34 - 8 - 65 - 200 = 493. It ends at 693, and the cancel card runs
            // from 701 to 758, 8 points above the inset.
            top = area.maxY() - safeAreaInsets().bottom - 8 - below - height;
        } else {
            top = area.minY() + (area.height() - height) / 2;
        }
        // Built anew, as the frame from stack starts at 0, 0 and still has the height from before
        // the cut.
        card.frame = CGRect(left, top, width, height);
        // Offsets so far run from the card's top.
        card.titleTop += top;
        card.messageTop += top;
        card.fieldsTop += top;
        card.actionsTop += top;
        return card;
    }

    std::weak_ptr<const UIAlertController> m_alert;
};

}  // namespace

CGFloat alertPopoverHeight(const UIAlertController& alert, CGFloat width) {
    // The plain stacked height, as measure trims a card only when it dims the screen.
    return AlertCardView::stack(alert, width, false).frame.height();
}

std::optional<CGRect> alertActionFrame(const UIAlertController& alert, const std::string& title) {
    if (!alert.isViewLoaded()) return std::nullopt;
    // The view is loaded: asking for it loads nothing.
    const auto* card = dynamic_cast<const AlertCardView*>(const_cast<UIAlertController&>(alert).view().get());
    if (!card || !card->window()) return std::nullopt;
    return card->actionFrame(title);
}

UIAlertAction::UIAlertAction(std::optional<std::string> title, UIAlertActionStyle style, Handler handler)
    : m_title(std::move(title)), m_style(style), m_handler(std::move(handler)) {}

UIAlertAction::~UIAlertAction() = default;

std::shared_ptr<UIAlertAction> UIAlertAction::make(std::optional<std::string> title, UIAlertActionStyle style,
                                                   Handler handler) {
    return std::make_shared<UIAlertAction>(std::move(title), style, std::move(handler));
}

UIAlertController::UIAlertController(std::optional<std::string> title, std::optional<std::string> message,
                                     UIAlertControllerStyle preferredStyle)
    : m_alertTitle(std::move(title)), m_message(std::move(message)), m_preferredStyle(preferredStyle) {
    // The base class keeps a title of its own, so both are set here and in setAlertTitle.
    if (m_alertTitle) UIViewController::setTitle(*m_alertTitle);
    // Alerts cover the screen without taking it away; action sheets are
    // popovers on regular widths and sheets over the screen on compact ones.
    setModalPresentationStyle(preferredStyle == UIAlertControllerStyle::alert ? UIModalPresentationStyle::overFullScreen
                                                                               : UIModalPresentationStyle::popover);
}

UIAlertController::~UIAlertController() = default;

std::shared_ptr<UIPresentationController> UIAlertController::makePresentationController(UIModalPresentationStyle style,
                                                                                         UIViewController* presenting) {
    auto pc = UIViewController::makePresentationController(style, presenting);
    if (auto popover = std::dynamic_pointer_cast<UIPopoverPresentationController>(pc)) {
        // On compact widths the sheet then covers the whole screen and draws its own dimming and
        // cancel card.
        popover->setCompactAdaptiveStyle(UIModalPresentationStyle::overFullScreen);
    }
    return pc;
}

void UIAlertController::setAlertTitle(std::optional<std::string> title) {
    m_alertTitle = std::move(title);
    // The base gets an empty string for nullopt, while m_alertTitle stays nullopt, so the card
    // reserves no room for a title.
    UIViewController::setTitle(m_alertTitle.value_or(""));
}

void UIAlertController::addAction(std::shared_ptr<UIAlertAction> action) {
    if (!action) return;
    // A second cancel action is dropped with a message and the first one stays. The sheet layout
    // and cancelFromOutside count on there being one at most.
    if (action->style() == UIAlertActionStyle::cancel &&
        std::any_of(m_actions.begin(), m_actions.end(),
                    [](const auto& a) { return a->style() == UIAlertActionStyle::cancel; })) {
        debugMessage("UIAlertController can only have one action with a style of UIAlertActionStyleCancel");
        return;
    }
    m_actions.push_back(std::move(action));
}

void UIAlertController::setPreferredAction(std::shared_ptr<UIAlertAction> action) {
    // Compared by pointer, so the action has to be added first. Null passes and clears the
    // preference.
    if (action && std::find(m_actions.begin(), m_actions.end(), action) == m_actions.end()) {
        debugMessage("The preferred action must be one of the alert controller's actions");
        return;
    }
    m_preferredAction = std::move(action);
}

void UIAlertController::addTextField(std::function<void(UITextField&)> configurationHandler) {
    if (m_preferredStyle != UIAlertControllerStyle::alert) {
        debugMessage("Text fields can only be added to an alert controller of style UIAlertControllerStyleAlert");
        return;
    }
    auto field = UIView::make<UITextField>(CGRect{0, 0, 240, 28});
    // Runs before the field joins a view, so the handler sees it without a superview.
    if (configurationHandler) configurationHandler(*field);
    m_textFields.push_back(field);
    // Before the view is loaded the field waits in m_textFields, and viewDidLoad adds it.
    if (isViewLoaded()) view()->addSubview(field);
}

void UIAlertController::loadView() {
    // The controller must be held by a shared_ptr by now; otherwise the pointer is empty and the
    // card draws nothing.
    auto self = std::static_pointer_cast<const UIAlertController>(weak_from_this().lock());
    auto card = UIView::make<AlertCardView>(std::weak_ptr<const UIAlertController>(self));
    card->setFrame(UIScreen::main().bounds());
    setView(card);
}

void UIAlertController::viewDidLoad() {
    UIViewController::viewDidLoad();
    for (auto& field : m_textFields) {
        // Fields already in this view are skipped, so none is added twice.
        if (field->superview() != view().get()) view()->addSubview(field);
    }
}

bool UIAlertController::isShownInPopover() const {
    if (m_preferredStyle != UIAlertControllerStyle::actionSheet || !presentingViewController()) return false;
    // Made at the presentation already: asking makes nothing new.
    auto presentation = const_cast<UIAlertController*>(this)->presentationController();
    // A popover adapted to another style fails this test, which keeps the cancel row listed and
    // open to taps.
    return presentation && presentation->containerView() &&
           presentation->presentationStyle() == UIModalPresentationStyle::popover;
}

// A sheet given Cancel, Save, Delete lists Save, Delete, Cancel, and in a popover Save, Delete. An
// alert keeps the order in which its actions were added.
std::vector<std::string> UIAlertController::actionTitles() const {
    std::vector<std::string> titles;
    std::shared_ptr<UIAlertAction> cancel;
    for (auto& a : m_actions) {
        if (a->style() == UIAlertActionStyle::cancel && m_preferredStyle == UIAlertControllerStyle::actionSheet) {
            cancel = a;
            continue;
        }
        titles.push_back(a->title().value_or(""));
    }
    if (cancel && !isShownInPopover()) titles.push_back(cancel->title().value_or(""));
    return titles;
}

std::shared_ptr<UIAlertAction> UIAlertController::action(const std::string& title) const {
    for (auto& a : m_actions) {
        // The first match wins, so an action is reached by its title only if no earlier one has
        // the same.
        if (a->title().value_or("") == title) return a;
    }
    return nullptr;
}

bool UIAlertController::tapAction(const std::string& title) {
    auto chosen = action(title);
    // One tap per alert: a second one while it goes away does nothing.
    if (!chosen || !chosen->isEnabled() || m_tapped) return false;
    // A popover hides the cancel row: there is nothing there to tap.
    if (chosen->style() == UIAlertActionStyle::cancel && isShownInPopover()) return false;
    // While it is still sliding in, the screen takes no touch: the tap is
    // lost, and the alert still answers the next one.
    if (isBeingPresented()) return false;
    // Set before the dismissal starts, so a tap from within it, or from the handler, is refused.
    m_tapped = true;
    // Holds the action itself, so it outlives the dismissal even if the controller does not.
    auto runHandler = [chosen] {
        if (chosen->handler()) chosen->handler()(*chosen);
    };
    if (presentingViewController()) {
        dismiss(true, runHandler);
    } else {
        // An alert that is not presented has nothing to dismiss, so the handler runs before
        // tapAction returns.
        runHandler();
    }
    return true;
}

void UIAlertController::cancelFromOutside() {
    // Unlike tapAction, this needs a presented alert, as dismissing is all it does when there is
    // no cancel action.
    if (m_tapped || isBeingPresented() || !presentingViewController()) return;
    m_tapped = true;
    std::shared_ptr<UIAlertAction> cancel;
    for (auto& a : m_actions)
        if (a->style() == UIAlertActionStyle::cancel) cancel = a;
    // The cancel handler runs here even in a popover, where the action has no row of its own.
    dismiss(true, [cancel] {
        if (cancel && cancel->handler()) cancel->handler()(*cancel);
    });
}

}  // namespace UIKit
