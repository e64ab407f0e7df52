// The control crawler's finding, touching and reading.

#include "Crawler.h"

#include "HostScreens.h"
#include "support/IntendedBreaks.h"

#include "Placeholder/PlaceholderViewController.h"
#include "PluginController/Views/ContentLoadingController.h"
#include "Report/SwipeCell/SwipeCell.h"
#include "Shell/CustomTabBar/CustomTabBar.h"

#include "Dispatch/IdleWork.h"
#include "MapKit/MKMapView.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIPresentationController.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UISlider.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarItem.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"
#include "WebKit/WKWebView.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <unordered_map>

namespace crawler {

std::string outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::opened:
            return "opened";
        case Outcome::alert:
            return "alert";
        case Outcome::changed:
            return "changed";
        case Outcome::openedURL:
            return "opened a link";
        case Outcome::refused:
            return "refused";
        case Outcome::nothing:
            return "nothing";
        case Outcome::placeholder:
            return "placeholder";
        case Outcome::stuck:
            return "stuck";
        case Outcome::unreadable:
            return "unreadable";
        case Outcome::unfinished:
            return "unfinished";
        case Outcome::unnamed:
            return "unnamed";
        case Outcome::brokenConstraint:
            return "broken constraint";
        case Outcome::loaderLeft:
            return "loader left";
        case Outcome::popoverOff:
            return "popover off its control";
        case Outcome::linkNameTitle:
            return "titled by a link name";
        case Outcome::crash:
            return "crash";
        case Outcome::hang:
            return "hang";
    }
    return "?";
}

bool isFault(Outcome outcome) {
    switch (outcome) {
        case Outcome::opened:
        case Outcome::alert:
        case Outcome::changed:
        case Outcome::openedURL:
        case Outcome::refused:
            return false;
        case Outcome::nothing:
        case Outcome::placeholder:
        case Outcome::stuck:
        case Outcome::unreadable:
        case Outcome::unfinished:
        case Outcome::unnamed:
        case Outcome::brokenConstraint:
        case Outcome::loaderLeft:
        case Outcome::popoverOff:
        case Outcome::linkNameTitle:
        case Outcome::crash:
        case Outcome::hang:
            return true;
    }
    return true;
}

std::string Look::name() const {
    return std::string(tablet ? "tablet" : "phone") + ", " + (dark ? "dark" : "light") + ", " +
           (rightToLeft ? "right to left" : "left to right");
}

Look Look::fromIndex(int index) {
    return Look{.tablet = (index & 1) != 0, .dark = (index & 2) != 0, .rightToLeft = (index & 4) != 0};
}

std::vector<Look> looksForRotation(long rotation, int perRun) {
    constexpr int kLooks = 8;
    perRun = std::clamp(perRun, 1, kLooks);
    // Runs in a row take the next `perRun` looks, so every look comes round.
    const long runs = (kLooks + perRun - 1) / perRun;
    const long turn = ((rotation % runs) + runs) % runs;
    std::vector<Look> looks;
    for (int i = 0; i < perRun; ++i) looks.push_back(Look::fromIndex(int((turn * perRun + i) % kLooks)));
    return looks;
}

std::string Control::describe() const {
    const bool inRow = !row.empty() && row.rfind("being edited", 0) != 0;
    return kind + " \"" + label + "\"" + (picture.empty() ? "" : " showing " + picture) +
           (row.empty() ? ""
            : inRow     ? " in " + row
                        : ", " + row);
}

bool Control::named() const {
    // What labelOf and the bar items fall back on when a view gives nothing to read.
    const bool placeholder = (label.size() > 10 && label.front() == '(' &&
                              label.compare(label.size() - 10, 10, ", no text)") == 0) ||
                             label == "(no name)";
    return !label.empty() && !placeholder;
}

namespace {

// The marks that hold a number's direction inside right-to-left text: drawn as nothing, so a
// name read without them is the name a person sees, in either direction.
bool directionMarkAt(const std::string& text, std::size_t i) {
    if (i + 2 >= text.size() || static_cast<unsigned char>(text[i]) != 0xE2) return false;
    const auto second = static_cast<unsigned char>(text[i + 1]), third = static_cast<unsigned char>(text[i + 2]);
    return (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))) ||
           (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

std::string withoutDirectionMarks(const std::string& given) {
    std::string text;
    text.reserve(given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (directionMarkAt(given, i))
            i += 2;
        else
            text += given[i];
    }
    return text;
}

std::string shortened(const std::string& given) {
    std::string text = withoutDirectionMarks(given);
    for (char& c : text)
        if (c == '\n' || c == '\t') c = ' ';
    if (text.size() > 48) {
        std::size_t cut = 45;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + "...";
    }
    return text;
}

bool isTextInput(const UIKit::UIView& view) {
    return dynamic_cast<const UIKit::UITextField*>(&view) || dynamic_cast<const UIKit::UITextView*>(&view) ||
           dynamic_cast<const UIKit::UISearchBar*>(&view) || dynamic_cast<const UIKit::UISlider*>(&view);
}

// A row a person can choose: one that shows it was touched, in a list that allows choosing.
bool selectable(const UIKit::UIView& view) {
    if (!view.isUserInteractionEnabled()) return false;
    if (const auto* cell = dynamic_cast<const UIKit::UITableViewCell*>(&view)) {
        if (cell->selectionStyle() == UIKit::UITableViewCellSelectionStyle::none) return false;
        for (const UIKit::UIView* v = view.superview(); v; v = v->superview())
            if (const auto* table = dynamic_cast<const UIKit::UITableView*>(v))
                return table->allowsSelection();
    }
    if (dynamic_cast<const UIKit::UICollectionViewCell*>(&view))
        for (const UIKit::UIView* v = view.superview(); v; v = v->superview())
            if (const auto* collection = dynamic_cast<const UIKit::UICollectionView*>(v))
                return collection->allowsSelection();
    return true;
}

// A row the list already shows as chosen.
bool chosen(const UIKit::UIView& view) {
    if (const auto* cell = dynamic_cast<const UIKit::UITableViewCell*>(&view)) return cell->isSelected();
    if (const auto* cell = dynamic_cast<const UIKit::UICollectionViewCell*>(&view)) return cell->isSelected();
    return false;
}

bool hasTapRecognizer(const UIKit::UIView& view) {
    return std::any_of(view.gestureRecognizers().begin(), view.gestureRecognizers().end(), [](const auto& r) {
        return r && r->isEnabled() && dynamic_cast<const UIKit::UITapGestureRecognizer*>(r.get());
    });
}

// Whether a finger at the middle of the view's visible part lands on it.
bool reachable(UIKit::TestDriver& driver, UIKit::UIView& view) {
    if (!driver.isVisible(view)) return false;
    const UIKit::CGRect seen = driver.visibleRect(view);
    if (seen.width() < 1 || seen.height() < 1) return false;
    const UIKit::CGPoint middle{seen.midX(), seen.midY()};
    const UIKit::UIView* hit = driver.window()->hitTest(middle, nullptr);
    return hit && (hit == &view || hit->isDescendant(&view) || view.isDescendant(hit));
}

class Finder {
public:
    explicit Finder(UIKit::TestDriver& driver) : m_driver(driver) {
        for (const auto& item : driver.visibleTextItems())
            if (item.view) m_texts[item.view].push_back(item.text);
    }

    std::vector<Control> find() {
        if (auto alert = m_driver.alert()) {
            // Over an alert only its actions take a touch.
            for (const auto& title : alert->actions)
                m_controls.push_back(
                    {"alert action", shortened(title), [title](UIKit::TestDriver& driver, std::string& why) {
                         auto tapped = driver.tapAlertAction(title);
                         why = tapped.message();
                         return tapped.ok();
                     }});
            return std::move(m_controls);
        }
        walk(*m_driver.window());
        return std::move(m_controls);
    }

private:
    // What a person reads on the view: its own texts and those inside it,
    // else its accessibility label. An identifier is no name, a screen reader
    // says nothing of it: it only tells a nameless view apart in the run.
    std::string labelOf(const UIKit::UIView& view) const {
        std::string label;
        collectText(view, label);
        if (label.empty()) label = view.accessibilityLabel();
        // A row shown only in part (its text clipped at the list's edge) is read by its label's text.
        if (label.empty()) label = labelText(view);
        if (!label.empty()) return shortened(label);
        return nameless(view.className(), view.accessibilityIdentifier());
    }

    static std::string labelText(const UIKit::UIView& view) {
        if (view.isHidden() || view.alpha() < 0.01) return {};
        if (const auto* label = dynamic_cast<const UIKit::UILabel*>(&view); label && !label->text().empty())
            return withoutDirectionMarks(label->text());
        for (const auto& sub : view.subviews())
            if (auto text = labelText(*sub); !text.empty()) return text;
        return {};
    }

    static std::string nameless(const std::string& what, const std::string& identifier) {
        return "(" + what + (identifier.empty() ? "" : " " + shortened(identifier)) + ", no text)";
    }

    void collectText(const UIKit::UIView& view, std::string& label) const {
        if (label.size() > 48) return;
        if (auto found = m_texts.find(&view); found != m_texts.end())
            for (const auto& text : found->second)
                label += (label.empty() ? "" : " ") + withoutDirectionMarks(text);
        for (const auto& sub : view.subviews()) collectText(*sub, label);
    }

    // A control drawn as a row of titled parts (a segmented control of its
    // own making): each part is touched at its middle, as a person picks it.
    bool addSegments(UIKit::UIControl& control) {
        if (dynamic_cast<const UIKit::UIButton*>(&control)) return false;
        const UIKit::UIStackView* row = nullptr;
        std::function<void(const UIKit::UIView&)> find = [&](const UIKit::UIView& view) {
            for (const auto& sub : view.subviews()) {
                if (row) return;
                const auto* stack = dynamic_cast<const UIKit::UIStackView*>(sub.get());
                if (stack && stack->axis() == UIKit::NSLayoutConstraintAxis::horizontal &&
                    stack->arrangedSubviews().size() >= 2)
                    row = stack;
                else
                    find(*sub);
            }
        };
        find(control);
        if (!row) return false;
        std::vector<std::pair<std::string, UIKit::CGPoint>> parts;
        for (const auto& part : row->arrangedSubviews()) {
            std::string title;
            collectText(*part, title);
            if (title.empty() || dynamic_cast<const UIKit::UIControl*>(part.get())) return false;
            const auto frame = part->convert(part->bounds(), &control);
            parts.emplace_back(shortened(title), UIKit::CGPoint{frame.midX(), frame.midY()});
        }
        auto shared = control.sharedView();
        for (const auto& [title, middle] : parts)
            m_controls.push_back({"segment", title,
                                  [weak = std::weak_ptr<UIKit::UIView>(shared), at = middle](
                                      UIKit::TestDriver& driver, std::string& why) {
                                      auto target = std::dynamic_pointer_cast<UIKit::UIControl>(weak.lock());
                                      if (!target) {
                                          why = "the control is gone";
                                          return false;
                                      }
                                      auto tapped = driver.touch(*target, {at});
                                      why = tapped.message();
                                      return tapped.ok();
                                  }});
        return true;
    }

    // The list row a control sits in, by its class and its first text (a
    // form field's name), none for a row itself; and whether the field is
    // being edited (the keyboard's or picker's field lies inside the control).
    std::string rowOf(const UIKit::UIView& view) const {
        std::string row;
        // A screen's own view, which takes taps beside everything on it.
        if (const auto* screen = dynamic_cast<const UIKit::UIViewController*>(view.next()))
            row = "the view of " + screen->className();
        else if (!dynamic_cast<const UIKit::UITableViewCell*>(&view) &&
                 !dynamic_cast<const UIKit::UICollectionViewCell*>(&view)) {
            for (const UIKit::UIView* v = view.superview(); v && row.empty(); v = v->superview()) {
                if (!dynamic_cast<const UIKit::UITableViewCell*>(v) &&
                    !dynamic_cast<const UIKit::UICollectionViewCell*>(v))
                    continue;
                std::string first;
                firstText(*v, first);
                row = v->className() + (first.empty() ? "" : " \"" + shortened(first) + "\"");
            }
        }
        const auto* focus = dynamic_cast<const UIKit::UIView*>(m_driver.window()->firstResponder());
        if (focus && (focus == &view || focus->isDescendant(&view)))
            row += std::string(row.empty() ? "" : ", ") + "being edited";
        return row;
    }

    void firstText(const UIKit::UIView& view, std::string& text) const {
        if (!text.empty()) return;
        if (auto found = m_texts.find(&view); found != m_texts.end() && !found->second.empty()) {
            text = found->second.front();
            return;
        }
        for (const auto& sub : view.subviews()) firstText(*sub, text);
    }

    // The picture an icon button without text shows.
    static std::string pictureOf(const UIKit::UIView& view) {
        const auto* button = dynamic_cast<const UIKit::UIButton*>(&view);
        if (!button || !button->currentTitle().value_or("").empty()) return {};
        auto image = button->currentImage();
        return image ? image->name() : std::string();
    }

    void addView(std::string kind, UIKit::UIView& view) {
        auto shared = view.sharedView();
        m_controls.push_back(
            {std::move(kind),
             labelOf(view),
             [weak = std::weak_ptr<UIKit::UIView>(shared)](UIKit::TestDriver& driver, std::string& why) {
                 auto target = weak.lock();
                 if (!target) {
                     why = "the control is gone";
                     return false;
                 }
                 auto tapped = driver.tap(*target);
                 why = tapped.message();
                 return tapped.ok();
             },
             false,
             rowOf(view),
             pictureOf(view),
             {},
             shared});
    }

    void addBarItems(const std::vector<std::shared_ptr<UIKit::UIBarButtonItem>>& items,
                     bool leading = false) {
        for (const auto& item : items) {
            if (!item || item->isSpace() || item->isHidden() || !item->isEnabled()) continue;
            if (!m_seenItems.insert(item.get()).second) continue;
            std::string label = item->title();
            if (label.empty()) label = item->accessibilityLabel();
            if (label.empty() && item->customView()) label = labelOf(*item->customView());
            if (label.empty() && !item->accessibilityIdentifier().empty())
                label = nameless("bar item", item->accessibilityIdentifier());
            if (label.empty()) label = "(no name)";
            m_controls.push_back({"bar item",
                                  shortened(label),
                                  [weak = std::weak_ptr<UIKit::UIBarButtonItem>(item)](
                                      UIKit::TestDriver& driver, std::string& why) {
                                      auto target = weak.lock();
                                      if (!target) {
                                          why = "the bar item is gone";
                                          return false;
                                      }
                                      if (auto custom = target->customView()) {
                                          auto* control = dynamic_cast<UIKit::UIControl*>(custom.get());
                                          if (custom->window()) {
                                              auto tapped = driver.tap(*custom);
                                              why = tapped.message();
                                              return tapped.ok();
                                          }
                                          if (!control || !control->simulateTap()) {
                                              why = "the bar item does not respond";
                                              return false;
                                          }
                                          driver.pump();
                                          return true;
                                      }
                                      target->tap();
                                      driver.pump();
                                      return true;
                                  },
                                  leading,
                                  {},
                                  {},
                                  {},
                                  item->customView() ? item->customView() : item->placedView()});
        }
    }

    // A slider is dragged from its thumb to the far end of its track.
    void addSlider(UIKit::UISlider& slider) {
        auto shared = slider.sharedView();
        m_controls.push_back(
            {"slider", labelOf(slider),
             [weak = std::weak_ptr<UIKit::UIView>(shared)](UIKit::TestDriver& driver, std::string& why) {
                 auto target = std::dynamic_pointer_cast<UIKit::UISlider>(weak.lock());
                 if (!target) {
                     why = "the slider is gone";
                     return false;
                 }
                 const float low = target->minimumValue(), high = target->maximumValue();
                 const float end = target->value() - low < (high - low) / 2 ? high : low;
                 if (!target->slide({(target->value() + end) / 2, end})) {
                     why = "the slider takes no finger";
                     return false;
                 }
                 driver.pump();
                 return true;
             },
             false, rowOf(slider)});
    }

    // A row that shows actions when swiped is swiped each way it has them, the first such row of each
    // list only: the others are built alike. Far enough to show them, short of the full swipe that runs
    // the first.
    void addSwipes(plexora::SwipeCell& cell) {
        const UIKit::UIView* list = cell.superview();
        while (list && !dynamic_cast<const UIKit::UITableView*>(list)) list = list->superview();
        if (!m_swipedLists.insert(list).second) return;
        const auto titles = [](const std::vector<std::shared_ptr<UIKit::UIButton>>& buttons) {
            std::string said;
            for (const auto& button : buttons)
                said += (said.empty() ? "" : ", ") +
                        button->currentTitle().value_or(button->accessibilityLabel());
            return said;
        };
        auto shared = cell.sharedView();
        // Rightwards brings in the buttons on the row's left, leftwards those on its right.
        for (const bool rightwards : {true, false}) {
            const auto& buttons = rightwards ? cell.leftButtons() : cell.rightButtons();
            if (buttons.empty()) continue;
            Control swipe{"swipe", shortened((rightwards ? "rightwards: " : "leftwards: ") + titles(buttons)),
                          [weak = std::weak_ptr<UIKit::UIView>(shared), rightwards](UIKit::TestDriver& driver,
                                                                                    std::string& why) {
                              auto target = weak.lock();
                              if (!target) {
                                  why = "the row is gone";
                                  return false;
                              }
                              const UIKit::CGRect shown = driver.visibleRect(*target);
                              auto swiped = driver.swipe({shown.midX(), shown.midY()},
                                                         {shown.width() * 0.4 * (rightwards ? 1 : -1), 0});
                              why = swiped.message();
                              return swiped.ok();
                          },
                          false, rowOf(cell)};
            m_controls.push_back(std::move(swipe));
        }
    }

    // A list that refreshes when pulled down past its top: the pull counts once the list asked for its
    // rows again (its refresh control said so), whether or not they came back otherwise.
    void addPull(UIKit::UIScrollView& list) {
        auto refresh = list.refreshControl();
        if (!refresh || !refresh->isEnabled() || !reachable(m_driver, list)) return;
        auto pulled = std::make_shared<int>(0);
        auto shared = list.sharedView();
        Control pull{"pull to refresh", labelOf(list),
                     [weak = std::weak_ptr<UIKit::UIView>(shared), pulled](UIKit::TestDriver& driver,
                                                                           std::string& why) {
                         auto target = std::dynamic_pointer_cast<UIKit::UIScrollView>(weak.lock());
                         auto control = target ? target->refreshControl() : nullptr;
                         if (!control) {
                             why = "the list is gone";
                             return false;
                         }
                         control->addHandler([pulled](UIKit::UIControl&) { ++*pulled; },
                                             UIKit::UIControlEvents::valueChanged);
                         const UIKit::CGPoint top = target->minimumContentOffset();
                         auto dragged = driver.scroll(*target, {top.x, top.y - 100});
                         why = dragged.message();
                         return dragged.ok();
                     },
                     false, rowOf(list)};
        pull.answered = [pulled] { return *pulled > 0 ? std::string("the list refreshed") : std::string(); };
        m_controls.push_back(std::move(pull));
    }

    void walk(UIKit::UIView& view) {
        if (view.isHidden() || view.alpha() < 0.01) return;
        if (auto* swipes = dynamic_cast<plexora::SwipeCell*>(&view);
            swipes && swipes->panGestureRecognizer()->isEnabled() && reachable(m_driver, view))
            addSwipes(*swipes);
        if (auto* list = dynamic_cast<UIKit::UIScrollView*>(&view); list && list->isScrollEnabled())
            addPull(*list);
        if (auto* slider = dynamic_cast<UIKit::UISlider*>(&view)) {
            if (slider->isEnabled() && view.isUserInteractionEnabled() && reachable(m_driver, view))
                addSlider(*slider);
            return;
        }
        if (isTextInput(view)) return;
        if (auto* bar = dynamic_cast<UIKit::UINavigationBar*>(&view)) {
            // A bar under a presented sheet's dimming takes no touch.
            if (!reachable(m_driver, view)) return;
            if (auto top = bar->topItem()) {
                auto navigation = m_driver.visibleNavigationController();
                if (navigation && &navigation->navigationBar() == bar && bar->showsBackButton() &&
                    !top->hidesBackButton()) {
                    m_controls.push_back({"back", "back", [](UIKit::TestDriver& driver, std::string& why) {
                                              auto back = driver.tapBack();
                                              why = back.message();
                                              return back.ok();
                                          }});
                }
                addBarItems(top->leftBarButtonItems(), true);
                addBarItems(top->rightBarButtonItems());
            }
        } else if (auto* toolbar = dynamic_cast<UIKit::UIToolbar*>(&view)) {
            if (reachable(m_driver, view)) addBarItems(toolbar->items());
        } else if (auto* tabs = dynamic_cast<UIKit::UITabBar*>(&view)) {
            if (!reachable(m_driver, view)) return;
            for (std::size_t i = 0; i < tabs->items().size(); ++i) {
                const auto& item = tabs->items()[i];
                if (!item) continue;
                auto shared = std::static_pointer_cast<UIKit::UITabBar>(tabs->sharedView());
                m_controls.push_back({"tab", shortened(item->title().empty() ? "(no name)" : item->title()),
                                      [weak = std::weak_ptr<UIKit::UITabBar>(shared), i](
                                          UIKit::TestDriver& driver, std::string& why) {
                                          auto tapped = weak.lock();
                                          if (!tapped || !tapped->tapItem(i)) {
                                              why = "the tab does not respond";
                                              return false;
                                          }
                                          driver.pump();
                                          return true;
                                      }});
            }
            return;
        } else if (auto* segments = dynamic_cast<UIKit::UISegmentedControl*>(&view)) {
            if (!segments->isEnabled() || !reachable(m_driver, view)) return;
            const int count = segments->numberOfSegments();
            for (int i = 0; i < count; ++i) {
                std::string label = segments->titleForSegment(i).value_or("");
                if (label.empty()) label = "segment " + std::to_string(i + 1);
                auto shared = view.sharedView();
                m_controls.push_back({"segment", shortened(label),
                                      [weak = std::weak_ptr<UIKit::UIView>(shared), i](
                                          UIKit::TestDriver& driver, std::string& why) {
                                          auto target = std::dynamic_pointer_cast<UIKit::UISegmentedControl>(
                                              weak.lock());
                                          if (!target) {
                                              why = "the control is gone";
                                              return false;
                                          }
                                          auto tapped = driver.tapSegment(*target, i);
                                          why = tapped.message();
                                          return tapped.ok();
                                      }});
            }
            return;
        } else if (dynamic_cast<UIKit::UITableViewCell*>(&view) ||
                   dynamic_cast<UIKit::UICollectionViewCell*>(&view)) {
            if (selectable(view) && reachable(m_driver, view))
                addView(chosen(view) ? "chosen cell" : "cell", view);
            // A cell's own buttons are touched apart.
        } else if (auto* control = dynamic_cast<UIKit::UIControl*>(&view)) {
            if (control->isEnabled() && view.isUserInteractionEnabled() && reachable(m_driver, view) &&
                !addSegments(*control))
                addView("button", view);
            return;
        } else if (auto* tab = dynamic_cast<plexora::CustomTabBarItemView*>(&view);
                   tab && tab->isSelected() && hasTapRecognizer(view) && view.isUserInteractionEnabled() &&
                   reachable(m_driver, view)) {
            // The bottom bar's tab on show, told apart from the others.
            addView("shown tab (" + view.className() + ")", view);
            return;
        } else if (hasTapRecognizer(view) && view.isUserInteractionEnabled() &&
                   !dynamic_cast<UIKit::UIScrollView*>(&view) && !dynamic_cast<UIKit::UIWindow*>(&view) &&
                   !dynamic_cast<MapKit::MKMapView*>(&view) && view.className() != "UITransitionView" &&
                   reachable(m_driver, view)) {
            // A list's or a map's own recognizer stands for its rows and pins, walked apart; the platform's
            // presentation container takes only a tap beside a popover, tried as a way back.
            addView("touch area (" + view.className() + ")", view);
        }
        if (!view.isUserInteractionEnabled()) return;
        for (const auto& sub : view.subviews()) walk(*sub);
    }

    UIKit::TestDriver& m_driver;
    std::unordered_map<const UIKit::UIView*, std::vector<std::string>> m_texts;
    std::set<const UIKit::UIBarButtonItem*> m_seenItems;
    std::set<const UIKit::UIView*> m_swipedLists;
    std::vector<Control> m_controls;
};

void collectScreens(const std::shared_ptr<UIKit::UIViewController>& controller,
                    std::vector<std::shared_ptr<UIKit::UIViewController>>& into) {
    if (!controller) return;
    if (std::find(into.begin(), into.end(), controller) != into.end()) return;
    into.push_back(controller);
    for (const auto& child : controller->children()) collectScreens(child, into);
    if (auto* navigation = dynamic_cast<UIKit::UINavigationController*>(controller.get()))
        for (const auto& pushed : navigation->viewControllers()) collectScreens(pushed, into);
    collectScreens(controller->presentedViewController(), into);
}

std::vector<std::shared_ptr<UIKit::UIViewController>> screensOf(UIKit::TestDriver& driver) {
    std::vector<std::shared_ptr<UIKit::UIViewController>> screens;
    collectScreens(driver.window()->rootViewController(), screens);
    return screens;
}

std::string screenName(const std::shared_ptr<UIKit::UIViewController>& screen) {
    if (!screen) return "none";
    std::string name = screen->className();
    if (!screen->title().empty()) name += " \"" + shortened(screen->title()) + "\"";
    return name;
}

std::string lowered(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Whether a control reads as the way out of a screen, in the device's language too.
bool leaves(const Control& control) {
    if (control.kind == "back" || control.leading) return true;
    const std::string label = lowered(control.label);
    for (const char* word : {"Back", "Close", "Cancel", "Done", "Dismiss", "OK"})
        if (label == lowered(word) || label == lowered(samplehost::localized(word))) return true;
    for (const char* mark : {"x", "×", "✕", "رجوع", "إغلاق", "إلغاء", "تم"})
        if (label == mark) return true;
    for (const char* part : {"close", "cancel", "dismiss", "back_button", "back button"})
        if (label.find(part) != std::string::npos) return true;
    return false;
}

// Tries each way out of the screen on top, in the order a person would: a
// back, close, cancel or done control, then the swipe or the tap beside a
// sheet. True once the screen has gone.
bool findsWayBack(UIKit::TestDriver& driver, const std::function<void()>& settle,
                  const std::shared_ptr<UIKit::UIViewController>& reached) {
    const auto gone = [&] {
        auto screens = screensOf(driver);
        return std::find(screens.begin(), screens.end(), reached) == screens.end() ||
               driver.topViewController() != reached;
    };
    for (const auto& control : findControls(driver)) {
        if (!leaves(control)) continue;
        std::string why;
        if (!control.touch(driver, why)) continue;
        settle();
        if (gone()) return true;
    }
    if (auto presented = driver.presentedController()) {
        if (auto presentation = presented->presentationController();
            presentation && presentation->simulateInteractiveDismiss()) {
            settle();
            if (gone()) return true;
        }
    }
    // A tap beside a sheet or an overlay, where the screen under it shows or
    // its dimming lies: it counts once the screen has left the window.
    const UIKit::CGRect window = driver.window()->bounds();
    for (const UIKit::CGPoint beside : {UIKit::CGPoint{window.midX(), 24}, UIKit::CGPoint{8, window.midY()},
                                        UIKit::CGPoint{window.maxX() - 8, window.midY()}}) {
        // The finger lands on the deepest view there; the nearest that takes taps answers.
        UIKit::UIView* taker = driver.window()->hitTest(beside, nullptr);
        while (taker && !hasTapRecognizer(*taker)) taker = taker->superview();
        if (!taker || !driver.tapAt(*taker, taker->convertFrom(beside, driver.window().get()))) continue;
        settle();
        auto screens = screensOf(driver);
        if (std::find(screens.begin(), screens.end(), reached) == screens.end()) return true;
    }
    return false;
}

}  // namespace

std::vector<Control> findControls(UIKit::TestDriver& driver) {
    driver.pump();
    return Finder(driver).find();
}

std::string screenSignature(UIKit::TestDriver& driver, const std::vector<Control>& controls) {
    std::string signature;
    for (const auto& screen : screensOf(driver)) signature += screen->className() + "/";
    if (auto top = driver.topViewController()) signature += "|" + top->title();
    std::set<std::string> labels;
    for (const auto& control : controls) labels.insert(control.describe());
    for (const auto& label : labels) signature += "|" + label;
    return signature;
}

namespace {

// The sample applications' link names that read otherwise as display names.
std::set<std::string> sampleLinkNames(const std::filesystem::path& apps) {
    std::set<std::string> links;
    std::set<std::string> shown;
    const auto note = [&](const nlohmann::json& named) {
        if (!named.is_object()) return;
        const std::string link = named.value("linkName", "");
        const std::string display = named.value("displayName", "");
        shown.insert(display);
        if (!link.empty() && link != display) links.insert(link);
    };
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(apps, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() != ".json") continue;
        std::ifstream in(it->path());
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object()) continue;
        note(doc);
        for (const auto& section : doc.value("sections", nlohmann::json::array())) {
            note(section);
            for (const auto& component : section.value("components", nlohmann::json::array()))
                note(component);
        }
    }
    for (const auto& display : shown) links.erase(display);
    return links;
}

}  // namespace

std::optional<std::string> linkNameTitle(UIKit::TestDriver& driver, const std::filesystem::path& apps) {
    static const std::set<std::string> links = sampleLinkNames(apps);
    const auto top = driver.topViewController();
    std::vector<std::string> titles;
    if (top) titles.push_back(top->title());
    if (auto navigation = driver.visibleNavigationController())
        titles.push_back(navigation->navigationBar().displayedTitle());
    for (const auto& title : titles) {
        if (links.count(title)) return title;
    }
    return std::nullopt;
}

std::vector<std::string> placeholdersShown(UIKit::TestDriver& driver) {
    std::vector<std::string> names;
    for (const auto& screen : screensOf(driver)) {
        if (auto* placeholder = dynamic_cast<plexora::PlaceholderViewController*>(screen.get()))
            names.push_back(placeholder->moduleName());
        // The host's own page stands where the library has no screen; the empty kind has nothing to show.
        if (auto* page = dynamic_cast<samplehost::HostComponentController*>(screen.get());
            page && page->component().type() != RIRavaRodidirov::ComponentType::empty)
            names.push_back("the host's page for " + samplehost::componentTypeName(page->component().type()) +
                            " " + page->component().linkName());
    }
    return names;
}

std::vector<std::string> loadersLeft(UIKit::TestDriver& driver) {
    std::vector<std::string> left;
    for (const auto& screen : screensOf(driver)) {
        auto* loader = dynamic_cast<plexora::ContentLoadingController*>(screen.get());
        const auto owner = loader ? loader->parent() : nullptr;
        const auto& view = loader ? loader->viewIfLoaded() : nullptr;
        if (!owner || !view || !view->window() || !owner->viewIfLoaded()) continue;
        bool shown = view->alpha() >= 0.01;
        for (const UIKit::UIView* v = view.get(); v && shown; v = v->superview()) shown = !v->isHidden();
        if (!shown) continue;
        // Its screen's content beside it: a text read outside the loader, or a page that has loaded.
        const UIKit::UIView& content = *owner->viewIfLoaded();
        std::string why;
        for (const auto& item : driver.visibleTextItems())
            if (item.view && item.view->isDescendant(&content) && !item.view->isDescendant(view.get())) {
                why = "beside \"" + shortened(item.text) + "\"";
                break;
            }
        if (why.empty()) {
            const auto* page =
                dynamic_cast<const WebKit::WKWebView*>(driver.findView([&](const UIKit::UIView& v) {
                    const auto* web = dynamic_cast<const WebKit::WKWebView*>(&v);
                    return web && v.isDescendant(&content) && !web->isLoading() &&
                           (web->shownText().value_or("").size() > 0 || web->contentSize().height > 0);
                }));
            if (page) why = "over its loaded page";
        }
        if (!why.empty()) left.push_back(screenName(owner) + ": its loader stands " + why);
    }
    return left;
}

namespace {

std::string pointText(UIKit::CGPoint point) {
    return "(" + std::to_string(int(std::lround(point.x))) + ", " +
           std::to_string(int(std::lround(point.y))) + ")";
}

bool near(UIKit::CGPoint point, UIKit::CGRect rect, bool vertical = true) {
    // The tip touches its anchor's edge: a point's slack across it. Along the
    // edge it reaches no nearer the popover's corner than its own half width
    // past the rounding, so an anchor by the window's edge is pointed at from
    // up to that far.
    constexpr double kAcross = 2, kAlong = 26;
    const double slackX = vertical ? kAlong : kAcross, slackY = vertical ? kAcross : kAlong;
    return point.x >= rect.minX() - slackX && point.x <= rect.maxX() + slackX &&
           point.y >= rect.minY() - slackY && point.y <= rect.maxY() + slackY;
}

}  // namespace

std::optional<std::string> popoverOffItsControl(UIKit::TestDriver& driver, const UIKit::UIView* control,
                                                const std::optional<UIKit::CGRect>& touchedAt) {
    auto presented = driver.presentedController();
    auto* popover =
        presented
            ? dynamic_cast<UIKit::UIPopoverPresentationController*>(presented->presentationController().get())
            : nullptr;
    if (!popover || !popover->containerView() || !popover->containerView()->window()) return std::nullopt;
    const auto tipInContainer = popover->arrowTip();
    if (!tipInContainer) return std::nullopt;
    const UIKit::UIView& container = *popover->containerView();
    const auto window = driver.window();
    const UIKit::CGPoint tip = container.convert(*tipInContainer, window.get());
    auto source = popover->sourceView();
    if (!source)
        if (auto item = popover->barButtonItem())
            source = item->customView() ? item->customView() : item->placedView();
    const std::string said = screenName(presented) + "'s arrow at " + pointText(tip);
    if (!source || source->window() != window.get())
        return said + " points at nothing: its source is not on the window";
    // What of the anchor shows on the window: a part beyond its edge cannot be pointed at.
    UIKit::CGRect anchor = container.convert(popover->anchorRectInContainer(), window.get());
    const UIKit::CGRect bounds = window->bounds();
    const double left = std::max(anchor.minX(), bounds.minX()),
                 right = std::min(anchor.maxX(), bounds.maxX());
    const double top = std::max(anchor.minY(), bounds.minY()),
                 bottom = std::min(anchor.maxY(), bounds.maxY());
    if (right >= left && bottom >= top) anchor = UIKit::CGRect(left, top, right - left, bottom - top);
    const auto direction = popover->arrowDirection();
    const bool vertical =
        direction == UIKit::UIPopoverArrowDirection::up || direction == UIKit::UIPopoverArrowDirection::down;
    if (!near(tip, anchor, vertical))
        return said + " is off its source " + source->className() + " at " +
               pointText({anchor.midX(), anchor.midY()});
    if (!control && !touchedAt) return std::nullopt;
    // The control where it stands now, else where it stood when touched.
    const UIKit::CGRect at = control && control->window() == window.get()
                                 ? control->convert(control->bounds(), window.get())
                                 : *touchedAt;
    // The tip touches the anchor: the anchor must lie on the control (a part of
    // it, or the row or bar it sits in), not merely beside it.
    const double across = std::min(anchor.maxX(), at.maxX()) - std::max(anchor.minX(), at.minX());
    const double down = std::min(anchor.maxY(), at.maxY()) - std::max(anchor.minY(), at.minY());
    const bool onIt = (across > 0 && down > 0) ||
                      (anchor.isEmpty() && anchor.midX() >= at.minX() && anchor.midX() <= at.maxX() &&
                       anchor.midY() >= at.minY() && anchor.midY() <= at.maxY());
    const bool around = control && (control == source.get() || control->isDescendant(source.get()));
    if (onIt || around) return std::nullopt;
    return said + " points at " + source->className() + ", not at the control touched at " +
           pointText({at.midX(), at.midY()});
}

std::size_t dumpKey(UIKit::TestDriver& driver) {
    // Two fresh starts that show the same thing read alike: read apart from what differs between
    // two starts of one screen and is drawn nowhere.
    std::string dump = driver.dump();
    // A cell's reuse identifier is drawn nowhere, and the form makes some of them afresh each open.
    static const std::string reuse = " reuseIdentifier=";
    for (auto at = dump.find(reuse); at != std::string::npos; at = dump.find(reuse, at)) {
        const auto end = dump.find_first_of(" \n", at + reuse.size());
        dump.erase(at, (end == std::string::npos ? dump.size() : end) - at);
    }
    std::error_code failed;
    // Each start keeps its files in a scratch folder of its own, which a screen showing a file's
    // path (a picked photo, a capture) would name.
    const std::string scratch = std::filesystem::temp_directory_path(failed).parent_path().string();
    if (!failed && scratch.size() > 1)
        for (auto at = dump.find(scratch); at != std::string::npos; at = dump.find(scratch, at))
            dump.replace(at, scratch.size(), "<scratch>");
    return std::hash<std::string>{}(dump);
}

TouchResult touchAndRead(UIKit::TestDriver& driver, const Control& control,
                         const std::function<void()>& settle, std::size_t baseline,
                         const std::function<std::string()>& unreadable) {
    const auto screensBefore = screensOf(driver);
    const auto topBefore = driver.topViewController();
    const bool alertBefore = driver.alert().has_value();
    const auto placeholdersBefore = placeholdersShown(driver);
    const auto linksBefore = UIKit::UIApplication::shared().openedURLs().size();
    const UIKit::UIResponder* focusBefore = driver.window()->firstResponder();
    const auto loadersBefore = loadersLeft(driver);
    const auto presentedBefore = driver.presentedController();
    const auto touchedView = control.view.lock();
    std::optional<UIKit::CGRect> touchedAt;
    if (touchedView && touchedView->window())
        touchedAt = touchedView->convert(touchedView->bounds(), driver.window().get());

    // The breaks the touch and its settle make; those of the way back after are not its own.
    auto breaks = std::make_shared<std::vector<std::string>>();
    auto listening = std::make_shared<bool>(true);
    UIKit::setLayoutDiagnosticHandler([breaks, listening](const std::string& message) {
        if (*listening && !intendedBreak(message)) breaks->push_back(message);
    });
    struct Unhooked {
        ~Unhooked() { UIKit::setLayoutDiagnosticHandler(nullptr); }
    } unhooked;

    std::string why;
    if (!control.touch(driver, why)) return {Outcome::refused, why, {}};
    const std::string answered = control.answered ? control.answered() : std::string();
    settle();
    *listening = false;

    std::vector<Finding> findings;
    for (const auto& message : *breaks) findings.push_back({Outcome::brokenConstraint, message});
    for (const auto& loader : loadersLeft(driver))
        if (std::find(loadersBefore.begin(), loadersBefore.end(), loader) == loadersBefore.end())
            findings.push_back({Outcome::loaderLeft, loader});
    // A popover the touch opened: one it only uncovered (the screen over it closed) was there before.
    if (const auto presented = driver.presentedController();
        presented && presented != presentedBefore &&
        std::find(screensBefore.begin(), screensBefore.end(), presented) == screensBefore.end())
        if (auto off = popoverOffItsControl(driver, touchedView.get(), touchedAt))
            findings.push_back({Outcome::popoverOff, *off});
    const auto withFindings = [&](TouchResult result) {
        result.findings = findings;
        return result;
    };

    for (const auto& name : placeholdersShown(driver))
        if (std::find(placeholdersBefore.begin(), placeholdersBefore.end(), name) == placeholdersBefore.end())
            return withFindings({Outcome::placeholder, name});
    if (auto alert = driver.alert(); alert && !alertBefore) {
        if (auto fault = unreadable(); !fault.empty()) return withFindings({Outcome::unreadable, fault});
        std::string said = alert->title.empty() ? alert->message : alert->title;
        std::string actions;
        for (const auto& action : alert->actions) actions += (actions.empty() ? "" : ", ") + action;
        return withFindings({Outcome::alert, "\"" + shortened(said) + "\" [" + shortened(actions) + "]"});
    }
    const auto topAfter = driver.topViewController();
    if (topAfter != topBefore) {
        const bool known =
            std::find(screensBefore.begin(), screensBefore.end(), topAfter) != screensBefore.end();
        if (known) return withFindings({Outcome::opened, "back to " + screenName(topAfter)});
        const std::string name = screenName(topAfter);
        // Another tab of a bottom bar: the tab left is still there, a tab away.
        const auto screensAfter = screensOf(driver);
        if (control.describe().find("(CustomTabBarItemView)") != std::string::npos &&
            std::find(screensAfter.begin(), screensAfter.end(), topBefore) != screensAfter.end()) {
            if (auto fault = unreadable(); !fault.empty())
                return withFindings({Outcome::unreadable, name + ": " + fault});
            return withFindings({Outcome::opened, "the tab of " + name});
        }
        if (auto fault = unreadable(); !fault.empty())
            return withFindings({Outcome::unreadable, name + ": " + fault});
        std::string offered;
        for (const auto& shown : findControls(driver))
            if (offered.size() < 120) offered += (offered.empty() ? "" : ", ") + shown.describe();
        if (!findsWayBack(driver, settle, topAfter))
            return withFindings(
                {Outcome::stuck, name + "; its controls: " + (offered.empty() ? "none" : offered)});
        return withFindings({Outcome::opened, name});
    }
    if (UIKit::UIApplication::shared().openedURLs().size() > linksBefore)
        return withFindings(
            {Outcome::openedURL, UIKit::UIApplication::shared().openedURLs().back().url.absoluteString()});
    if (const auto* focus = driver.window()->firstResponder(); focus != focusBefore)
        return withFindings(
            {Outcome::changed, focus ? "the keyboard for " + focus->className() : "the keyboard put away"});
    if (dumpKey(driver) != baseline) return withFindings({Outcome::changed, answered});
    if (!answered.empty()) return withFindings({Outcome::changed, answered});
    return withFindings({Outcome::nothing, {}});
}

namespace {

// The work a fresh start was given, its words apart, and where it says its lines.
constexpr const char* kWorkVariable = "PLX_CRAWL_WORK";
constexpr char kWordSeparator = '\x1f';
constexpr int kAnswerFile = 3;
// A fresh start's first line once it stands on its screen, and again whenever fresh starts of its
// own have ended; "waiting" while they run, each on deadlines of its own. Neither is a line of its
// answer.
constexpr const char* kStanding = "\x1fstanding";
constexpr const char* kWaiting = "\x1fwaiting";
// Reaching the screen again replays what came before it: on a loaded machine under the
// sanitizers that may take long, but a replay that never ends is a hang too.
constexpr double kReachSeconds = 900;

std::string joinedWork(const std::vector<std::string>& work) {
    std::string joined;
    for (const auto& word : work) joined += (joined.empty() ? "" : std::string(1, kWordSeparator)) + word;
    return joined;
}

// One fresh start under way: the program again, exec'd, its answer read from a pipe.
struct Running {
    pid_t child = -1;
    int answers = -1;
    std::string received;
    std::size_t scanned = 0;  // how far `received` was read for the deadline's lines
    std::chrono::steady_clock::time_point deadline;
    bool standing = false;
    bool timedOut = false;
};

std::chrono::steady_clock::time_point after(double seconds) {
    return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(seconds));
}

// PLX_CRAWL_STARTS names a file each fresh start of the crawl, however deep, adds its work to, a
// line each: what a change to the crawl costs in starts.
void noteStart(const FreshStart& start) {
    const char* file = std::getenv("PLX_CRAWL_STARTS");
    if (!file || !*file) return;
    std::string line = start.worker;
    for (const auto& word : start.work) line += " " + word;
    line += "\n";
    const int out = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (out < 0) return;
    // One write a line, appended whole beside the other starts' lines.
    (void)!::write(out, line.data(), line.size());
    ::close(out);
}

Running spawnFresh(const FreshStart& start, Answer& answer) {
    Running running;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        answer.failure = Outcome::crash;
        answer.detail = "no pipe";
        return running;
    }
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        if (std::string_view(*variable).rfind(std::string(kWorkVariable) + "=", 0) != 0)
            environment.emplace_back(*variable);
    environment.push_back(std::string(kWorkVariable) + "=" + joinedWork(start.work));
    std::vector<char*> envp;
    for (auto& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + start.worker, brief = "--gtest_brief=1";
    char* argv[] = {self.data(), filter.data(), brief.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kAnswerFile);
    // The worker's own test report is no answer, but a failure it prints (nothing else, brief) is
    // why a start ended with its exit code: it goes to the log.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    std::cout.flush();
    std::cerr.flush();
    // This very program, even when a build has put another in its place since it started.
    const int failed = posix_spawn(&running.child, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        running.child = -1;
        answer.failure = Outcome::crash;
        answer.detail = "no fresh start: " + std::string(std::strerror(failed));
        return running;
    }
    running.answers = ends[0];
    running.deadline = after(kReachSeconds);
    noteStart(start);
    return running;
}

void finish(Running& running, Answer& answer, double seconds) {
    if (running.timedOut) ::kill(running.child, SIGKILL);
    int status = 0;
    while (::waitpid(running.child, &status, 0) < 0 && errno == EINTR) {
    }
    std::istringstream lines(running.received);
    for (std::string line; std::getline(lines, line);)
        if (line != kStanding && line != kWaiting) answer.lines.push_back(line);
    if (running.timedOut) {
        answer.failure = Outcome::hang;
        answer.detail = running.standing ? "no answer within " + std::to_string(int(seconds)) + " s"
                                         : "the screen not reached again within " +
                                               std::to_string(int(kReachSeconds)) + " s";
    } else if (WIFSIGNALED(status)) {
        answer.failure = Outcome::crash;
        answer.detail = "signal " + std::to_string(WTERMSIG(status));
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        // A sanitizer's report ends the process with its own code.
        answer.failure = Outcome::crash;
        answer.detail = "exit code " + std::to_string(WEXITSTATUS(status));
    }
}

// What the pipe brought: the deadline moves to the touch's own once the worker stands on its
// screen, and waits while the worker waits on fresh starts of its own, which end by theirs.
void take(Running& running, const char* bytes, std::size_t size, double seconds) {
    running.received.append(bytes, size);
    for (auto end = running.received.find('\n', running.scanned); end != std::string::npos;
         end = running.received.find('\n', running.scanned)) {
        const std::string_view line(running.received.data() + running.scanned, end - running.scanned);
        running.scanned = end + 1;
        if (line == kStanding) {
            running.standing = true;
            running.deadline = after(seconds);
        } else if (line == kWaiting) {
            running.deadline = std::chrono::steady_clock::time_point::max();
        }
    }
}

}  // namespace

std::vector<Answer> runFresh(const std::vector<FreshStart>& starts, double seconds, int jobs) {
    // A fresh start that starts others is not stuck while they run.
    say(kWaiting);
    struct Stands {
        ~Stands() { standing(); }
    } stands;
    std::vector<Answer> answers(starts.size());
    std::vector<std::pair<std::size_t, Running>> running;
    std::size_t next = 0;
    while (next < starts.size() || !running.empty()) {
        while (next < starts.size() && int(running.size()) < std::max(jobs, 1)) {
            auto started = spawnFresh(starts[next], answers[next]);
            if (started.child > 0) running.emplace_back(next, std::move(started));
            ++next;
        }
        if (running.empty()) continue;
        std::vector<pollfd> watched;
        auto soonest = running.front().second.deadline;
        for (const auto& [index, one] : running) {
            watched.push_back({one.answers, POLLIN, 0});
            soonest = std::min(soonest, one.deadline);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(soonest - std::chrono::steady_clock::now());
        const int ready =
            ::poll(watched.data(), nfds_t(watched.size()), int(std::clamp<long long>(left.count(), 0, 1000)));
        if (ready < 0 && errno != EINTR) break;
        const auto now = std::chrono::steady_clock::now();
        for (std::size_t i = running.size(); i-- > 0;) {
            auto& [index, one] = running[i];
            bool ended = false;
            if (watched[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                const ssize_t got = ::read(one.answers, buffer, sizeof buffer);
                if (got > 0) {
                    take(one, buffer, std::size_t(got), seconds);
                } else if (got == 0 || errno != EINTR) {
                    ended = true;
                }
            }
            if (!ended && now >= one.deadline) ended = one.timedOut = true;
            if (!ended) continue;
            ::close(one.answers);
            finish(one, answers[index], seconds);
            running.erase(running.begin() + std::ptrdiff_t(i));
        }
    }
    return answers;
}

Answer runFresh(const FreshStart& start, double seconds) {
    return std::move(runFresh(std::vector<FreshStart>{start}, seconds, 1).front());
}

std::optional<std::vector<std::string>> givenWork() {
    const char* given = std::getenv(kWorkVariable);
    if (!given) return std::nullopt;
    // The answer's pipe is this process's alone: a browser it starts must not hold it open past
    // its end, or the start that waits on it reads no end until the browser's.
    ::fcntl(kAnswerFile, F_SETFD, FD_CLOEXEC);
    std::vector<std::string> words;
    std::string_view rest(given);
    for (;;) {
        const auto at = rest.find(kWordSeparator);
        words.emplace_back(rest.substr(0, at));
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + 1);
    }
    return words;
}

void say(const std::string& line) {
    // Only a fresh start has someone to say it to.
    static const bool worker = std::getenv(kWorkVariable) != nullptr;
    if (!worker) return;
    const std::string text = line + "\n";
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(kAnswerFile, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += std::size_t(wrote);
    }
}

void standing() {
    say(kStanding);
}

void workDone() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // The library's threads end first, as a host's exit ends them: an idle thread left unjoined
    // is a leak to the thread sanitizer.
    Dispatch::endIdleWork();
    // Nothing of the test's own ending: its report goes nowhere, and what the screens hold is
    // this process's alone.
    ::_exit(0);
}

namespace {

// One field of a line: tabs and line ends as spaces.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n') c = ' ';
    return text;
}

// The last action of the road tapped on the alert up, and judged (disabled, held or closed: `own`
// says which), and an alert it raised closed in turn by each of its actions (their lines to
// `further`). `again` is the work that stands where this tap leaves it.
void judgeAlertAction(UIKit::TestDriver& driver, const std::function<void()>& settle, const FreshStart& again,
                      const std::vector<std::string>& road, double seconds,
                      const std::function<void(const std::string&)>& own,
                      const std::function<void(const std::string&)>& further, const AlertAgain& standAgain) {
    const auto alert = driver.alert();
    if (!alert) return own("held\tno alert on a fresh start");
    const auto tapped = driver.tapAlertAction(road.back());
    // A disabled action takes no finger: the alert is closed by its others.
    if (!tapped.ok() && tapped.message().find("is disabled") != std::string::npos) return own("disabled\t");
    if (tapped.ok()) settle();
    const auto after = driver.alert();
    const bool held = !tapped.ok() || (after && after->title == alert->title &&
                                       after->message == alert->message && after->actions == alert->actions);
    own(std::string(held ? "held" : "closed") + "\t" + oneLine(tapped.ok() ? "" : tapped.message()));
    if (held || !after || int(road.size()) >= kAlertChain) return;
    std::string here;
    for (const auto& action : road) here += oneLine(action) + " > ";
    closeAlerts(driver, again, further, seconds, here, settle, standAgain);
}

// The alert's actions named by the road tapped in turn from where the fresh start stands: each
// but the last as before, the last one judged.
void tapAlertRoad(UIKit::TestDriver& driver, const std::function<void()>& settle, const FreshStart& again,
                  const std::vector<std::string>& road, double seconds, const AlertAgain& standAgain) {
    for (std::size_t i = 0; i + 1 < road.size(); ++i) {
        if (!driver.tapAlertAction(road[i]).ok()) return say("held\tthe road to the alert went otherwise");
        settle();
    }
    judgeAlertAction(driver, settle, again, road, seconds, say, say, standAgain);
}

}  // namespace

void closeAlerts(UIKit::TestDriver& driver, const FreshStart& again,
                 const std::function<void(const std::string&)>& answer, double seconds,
                 const std::string& road, const std::function<void()>& settle, const AlertAgain& standAgain) {
    const auto alert = driver.alert();
    if (!alert) return;
    // The actions tapped on the way here, then this alert's: each a fresh start of its own.
    const auto marker = std::find(again.work.begin(), again.work.end(), kAlertRoad);
    const std::vector<std::string> reach(again.work.begin(), marker);
    std::vector<std::string> before;
    if (marker != again.work.end()) before.assign(marker + 1, again.work.end());
    const bool apart = std::find(again.work.begin(), marker, kApart) != marker;
    const std::string closeLine = "CLOSE\t";
    const auto startFor = [&](const std::string& action, bool alone) {
        FreshStart start{again.worker, reach};
        if (alone && !apart) start.work.push_back(kApart);
        start.work.push_back(kAlertRoad);
        start.work.insert(start.work.end(), before.begin(), before.end());
        start.work.push_back(action);
        return start;
    };
    const auto sameAlert = [&] {
        const auto now = driver.alert();
        return now && now->title == alert->title && now->message == alert->message &&
               now->actions == alert->actions;
    };
    // Each action's lines, said in the actions' order once all are tapped.
    std::vector<std::vector<std::string>> said(alert->actions.size());
    // The last first: a cancel, which mostly leaves the screen as it was, so that the alert can stand
    // again for the others.
    bool first = true;
    for (std::size_t i = alert->actions.size(); i-- > 0; first = false) {
        const std::string& action = alert->actions[i];
        const std::string here = road + oneLine(action);
        // This process stands where a fresh start of the action would before its tap, the first time,
        // and later when the alert stands again as it came (the screen back as reached, the control
        // touched and the road tapped again): it taps the action itself. The alerts it raised are
        // closed after its own line.
        if (settle && !apart && (first || (standAgain && standAgain(before) && sameAlert()))) {
            std::string own;
            std::vector<std::string> further;
            std::vector<std::string> tapped = before;
            tapped.push_back(action);
            judgeAlertAction(
                driver, settle, startFor(action, false), tapped, seconds,
                [&](const std::string& line) { own = line; },
                [&](const std::string& line) { further.push_back(line); }, standAgain);
            said[i].push_back(closeLine + here + "\t" + own);
            said[i].insert(said[i].end(), further.begin(), further.end());
            continue;
        }
        auto closed = runFresh(startFor(action, false), seconds);
        // A start that failed after taps of its own makes them each from a fresh start, as they were.
        if (closed.failure && !apart) closed = runFresh(startFor(action, true), seconds);
        // Its own outcome first, then those of the alerts it raised.
        const auto own = std::find_if(closed.lines.begin(), closed.lines.end(),
                                      [&](const std::string& line) { return line.rfind(closeLine, 0) != 0; });
        said[i].push_back(closeLine + here + "\t" +
                          (closed.failure ? outcomeName(*closed.failure) + "\t" + oneLine(closed.detail)
                           : own == closed.lines.end() ? "crash\tno answer"
                                                       : *own));
        for (const auto& line : closed.lines)
            if (line.rfind(closeLine, 0) == 0) said[i].push_back(line);
    }
    for (const auto& lines : said)
        for (const auto& line : lines) answer(line);
}

namespace {

constexpr const char* kTouchAt = "AT\t";

// The rows each list on the window shows as chosen.
using Chosen = std::vector<std::pair<std::weak_ptr<UIKit::UIView>, std::vector<Foundation::IndexPath>>>;

void collectChosen(UIKit::UIView& view, Chosen& into) {
    if (auto* table = dynamic_cast<UIKit::UITableView*>(&view))
        into.emplace_back(view.sharedView(), table->indexPathsForSelectedRows());
    else if (auto* collection = dynamic_cast<UIKit::UICollectionView*>(&view))
        into.emplace_back(view.sharedView(), collection->indexPathsForSelectedItems());
    for (const auto& sub : view.subviews()) collectChosen(*sub, into);
}

Chosen chosenRows(UIKit::TestDriver& driver) {
    Chosen chosen;
    collectChosen(*driver.window(), chosen);
    return chosen;
}

// A row a touch opened a screen from stays chosen once that screen is left; it is let go, as a
// person sees it untouched: a row chosen before the touch stays.
void unchooseSince(UIKit::TestDriver& driver, const Chosen& before) {
    bool let = false;
    for (const auto& [list, rows] : chosenRows(driver)) {
        const auto was = std::find_if(before.begin(), before.end(),
                                      [&](const auto& one) { return one.first.lock() == list.lock(); });
        for (const auto& row : rows) {
            if (was != before.end() &&
                std::find(was->second.begin(), was->second.end(), row) != was->second.end())
                continue;
            if (auto* table = dynamic_cast<UIKit::UITableView*>(list.lock().get()))
                table->deselectRow(row, false);
            else if (auto* collection = dynamic_cast<UIKit::UICollectionView*>(list.lock().get()))
                collection->deselectItem(row, false);
            let = true;
        }
    }
    if (let) driver.pump();
}

// What a fresh start of the screen finds as it stands there, to tell a screen a touch left as it was.
struct AsReached {
    std::size_t dump = 0;
    std::vector<std::weak_ptr<UIKit::UIViewController>> screens;
    std::weak_ptr<UIKit::UIViewController> top, presented;
    const UIKit::UIResponder* focus = nullptr;
    bool alert = false;
    std::vector<std::string> controls, placeholders, loaders;

    static AsReached of(UIKit::TestDriver& driver, const std::vector<Control>& found) {
        AsReached reached;
        reached.dump = dumpKey(driver);
        for (const auto& screen : screensOf(driver)) reached.screens.push_back(screen);
        reached.top = driver.topViewController();
        reached.presented = driver.presentedController();
        reached.focus = driver.window()->firstResponder();
        reached.alert = driver.alert().has_value();
        for (const auto& control : found) reached.controls.push_back(control.describe());
        reached.placeholders = placeholdersShown(driver);
        reached.loaders = loadersLeft(driver);
        return reached;
    }

    // The same screens themselves, not merely alike: a screen made again may hold other state.
    bool sameAs(const AsReached& other) const {
        const auto same = [](const std::weak_ptr<UIKit::UIViewController>& one,
                             const std::weak_ptr<UIKit::UIViewController>& two) {
            return one.lock() == two.lock() && one.expired() == two.expired();
        };
        return dump == other.dump && screens.size() == other.screens.size() &&
               std::equal(screens.begin(), screens.end(), other.screens.begin(), same) &&
               same(top, other.top) && same(presented, other.presented) && focus == other.focus &&
               alert == other.alert && controls == other.controls && placeholders == other.placeholders &&
               loaders == other.loaders;
    }
};

void sayTouched(const TouchResult& result) {
    for (const auto& finding : result.findings)
        say("FINDING\t" + outcomeName(finding.outcome) + "\t" + oneLine(finding.detail));
    say(outcomeName(result.outcome) + "\t" + oneLine(result.detail));
}

bool cancels(const std::string& action) {
    const std::string said = lowered(action);
    return said == "cancel" || said == lowered(samplehost::localized("Cancel")) || action == "إلغاء";
}

// Puts back what a touch left over the screen as reached, as a person would: an alert it raised
// cancelled (by its cancel, or a tap beside its popover), the row chosen before chosen again, a row
// it chose let go. Whether the screen then stands
// as reached; `found` its controls now.
bool backAsReached(UIKit::TestDriver& driver, const std::function<void()>& settle, const AsReached& reached,
                   const Chosen& chosenAsReached, std::vector<Control>& found) {
    if (const auto alert = driver.alert(); alert && !reached.alert) {
        // An action sheet in a popover has no cancel row: a tap beside it cancels it.
        const auto cancel = std::find_if(alert->actions.begin(), alert->actions.end(), cancels);
        if (!(cancel != alert->actions.end() ? driver.tapAlertAction(*cancel) : driver.tapOutsidePopover())
                 .ok())
            return false;
        settle();
    }
    found = findControls(driver);
    // A row chosen as reached, another chosen since: it is chosen again.
    static const std::string chosenCell = "chosen cell ";
    for (const auto& was : reached.controls) {
        if (was.rfind(chosenCell, 0) != 0) continue;
        const auto again = std::find_if(found.begin(), found.end(), [&](const Control& control) {
            return control.describe() == "cell " + was.substr(chosenCell.size());
        });
        if (again == found.end()) continue;
        std::string why;
        if (!again->touch(driver, why)) return false;
        settle();
        found = findControls(driver);
    }
    unchooseSince(driver, chosenAsReached);
    found = findControls(driver);
    return AsReached::of(driver, found).sameAs(reached);
}

// touches FROM TO BASELINE: each control touched as a fresh start would, while the screen stands as
// reached.
void touchInTurn(UIKit::TestDriver& driver, const std::vector<Control>& controls,
                 const std::function<void()>& settle, const std::function<std::string()>& unreadable,
                 std::size_t from, std::size_t to, std::size_t baseline) {
    const auto reached = AsReached::of(driver, controls);
    // A screen that moves by itself stands otherwise a touch later than a fresh start's touch would find it.
    const bool still = reached.dump == baseline && !reached.alert;
    const Chosen chosenAsReached = chosenRows(driver);
    std::vector<Control> found = controls;
    for (std::size_t index = from; index < to; ++index) {
        say(kTouchAt + std::to_string(index));
        // Each touch has the time a fresh start's would.
        standing();
        if (index >= found.size())
            return say("crash\tno control " + std::to_string(index) + " on a fresh start of the screen");
        sayTouched(touchAndRead(driver, found[index], settle, baseline, unreadable));
        if (!still || index + 1 >= to) return;
        if (!backAsReached(driver, settle, reached, chosenAsReached, found)) return;
    }
}

}  // namespace

namespace {

// Where the next start of a share of a screen's controls begins, and where the share ends.
struct Share {
    std::size_t next, end;
};

// Takes what a start of "touches" said into the answers of the controls it touched, and moves its
// share on; `exact` the control it touched first as a fresh start of its own would, if any. What
// came before the first touch is returned.
std::vector<std::string> takeTouches(Answer& ran, std::optional<std::size_t> exact,
                                     std::vector<Answer>& answers, Share& share) {
    std::vector<std::string> before;
    std::optional<std::size_t> at;
    std::vector<std::string> lines;
    for (auto& line : ran.lines) {
        if (line.rfind(kTouchAt, 0) != 0) {
            lines.push_back(std::move(line));
            continue;
        }
        if (at)
            answers[*at].lines = std::move(lines);
        else
            before = std::move(lines);
        lines.clear();
        at = std::stoul(line.substr(std::strlen(kTouchAt)));
    }
    if (!at) {
        if (!exact) return lines;
        // It ended before its touch (the screen came back otherwise): that is the touch's answer.
        at = exact;
    }
    if (!ran.failure || at == exact) {
        // Its own start's answer, whole, as a start of that touch alone gives it.
        answers[*at].lines = std::move(lines);
        answers[*at].failure = ran.failure;
        answers[*at].detail = ran.detail;
        share.next = *at + 1;
    } else {
        // What ended the start may be of the touches before: this one again, on its own.
        share.next = *at;
    }
    return before;
}

}  // namespace

ScreenTouched touchScreen(const std::function<FreshStart(const std::vector<std::string>&)>& startHere,
                          std::size_t count, double seconds, int jobs) {
    ScreenTouched screen;
    auto& answers = screen.touched;
    answers.resize(count);
    std::vector<Share> shares;
    const std::size_t parts = std::min<std::size_t>(std::size_t(std::max(jobs, 1)), count);
    for (std::size_t part = 0; part < parts; ++part)
        shares.push_back({count * part / parts, count * (part + 1) / parts});
    // Each share's first start reads the base too, and goes on into the share's touches where the
    // screen stands still; the first share's base is the screen's, and a share whose base read
    // otherwise is touched again against it.
    std::vector<FreshStart> bases;
    for (const auto& share : shares)
        bases.push_back(
            startHere({kActBase, kActTouches, std::to_string(share.next), std::to_string(share.end)}));
    if (shares.empty()) bases.push_back(startHere({kActBase}));
    auto based = runFresh(bases, seconds, jobs);
    std::vector<std::vector<std::string>> baseLines(based.size());
    std::vector<Answer> own(count);
    Share none{0, 0};
    for (std::size_t i = 0; i < based.size(); ++i)
        baseLines[i] = takeTouches(based[i], std::nullopt, own, shares.empty() ? none : shares[i]);
    screen.base.lines = baseLines.front();
    // With no baseline said its start's end is the base's; with one, only a touch's.
    if (screen.base.lines.empty()) {
        screen.base.failure = based.front().failure.value_or(Outcome::crash);
        screen.base.detail = based.front().failure ? based.front().detail : "no answer";
        return screen;
    }
    for (std::size_t i = 0; i < shares.size(); ++i) {
        auto& share = shares[i];
        const std::size_t from = count * i / parts;
        if (baseLines[i] != screen.base.lines) {
            share.next = from;
            continue;
        }
        for (std::size_t k = from; k < share.next; ++k) answers[k] = std::move(own[k]);
    }
    const std::string baseline = screen.base.lines.back();
    for (;;) {
        std::vector<Share*> started;
        std::vector<FreshStart> starts;
        for (auto& share : shares) {
            if (share.next >= share.end) continue;
            started.push_back(&share);
            starts.push_back(
                startHere({kActTouches, std::to_string(share.next), std::to_string(share.end), baseline}));
        }
        if (starts.empty()) return screen;
        auto ran = runFresh(starts, seconds, jobs);
        for (std::size_t i = 0; i < ran.size(); ++i)
            (void)takeTouches(ran[i], started[i]->next, answers, *started[i]);
    }
}

bool actOnScreen(UIKit::TestDriver& driver, const std::vector<Control>& controls,
                 const std::function<void()>& settle, const std::function<std::string()>& unreadable,
                 const FreshStart& again, double seconds) {
    const auto marker = std::find(again.work.begin(), again.work.end(), kAlertRoad);
    const auto act = std::find_if(again.work.begin(), marker, [](const std::string& word) {
        return word == kActBase || word == kActTouch || word == kActTouches;
    });
    if (act == marker) {
        // An alert that stands as the screen is reached: its road alone.
        if (marker == again.work.end()) return false;
        tapAlertRoad(driver, settle, again, std::vector<std::string>(marker + 1, again.work.end()), seconds,
                     {});
        return true;
    }
    if (*act == kActBase) {
        const auto reached = AsReached::of(driver, controls);
        settle();
        const std::size_t baseline = dumpKey(driver);
        say(std::to_string(baseline));
        // base touches FROM TO: the touches go on from here when a second on the screen stands as reached.
        if (marker - act >= 4 && act[1] == kActTouches && reached.dump == baseline) {
            auto found = findControls(driver);
            if (AsReached::of(driver, found).sameAs(reached))
                touchInTurn(driver, found, settle, unreadable, std::stoul(act[2]), std::stoul(act[3]),
                            baseline);
        }
        return true;
    }
    if (*act == kActTouches) {
        if (marker - act < 4) return false;
        touchInTurn(driver, controls, settle, unreadable, std::stoul(act[1]), std::stoul(act[2]),
                    std::stoull(act[3]));
        return true;
    }
    // touch INDEX BASELINE [close], then the alert's road if any
    if (marker - act < 3) return false;
    const std::size_t index = std::stoul(act[1]);
    if (index >= controls.size()) {
        say("crash\tno control " + act[1] + " on a fresh start of the screen");
        return true;
    }
    const std::size_t baseline = std::stoull(act[2]);
    const auto reached = AsReached::of(driver, controls);
    const Chosen chosenAsReached = chosenRows(driver);
    const auto result = touchAndRead(driver, controls[index], settle, baseline, unreadable);
    // The alert the touch raised, and the road tapped on it, stood up again in this process: once the
    // screen, still by itself, is back as reached, the control touched again and the road tapped.
    const AlertAgain standAgain = [&](const std::vector<std::string>& road) {
        std::vector<Control> found;
        if (reached.dump != baseline || !backAsReached(driver, settle, reached, chosenAsReached, found))
            return false;
        if (touchAndRead(driver, found[index], settle, baseline, unreadable).outcome != Outcome::alert)
            return false;
        for (const auto& action : road) {
            if (!driver.tapAlertAction(action).ok()) return false;
            settle();
        }
        return driver.alert().has_value();
    };
    if (marker != again.work.end()) {
        tapAlertRoad(driver, settle, again, std::vector<std::string>(marker + 1, again.work.end()), seconds,
                     standAgain);
        return true;
    }
    // An alert raised is closed by each of its actions when asked.
    if (result.outcome == Outcome::alert && marker - act >= 4 && act[3] == kActClose)
        closeAlerts(driver, again, say, seconds, {}, settle, standAgain);
    sayTouched(result);
    return true;
}

}  // namespace crawler
