// Rows of a form laid out by solvers that follow what earlier rows' solvers
// were asked: every row comes out as tall, and laid out the same inside, as
// when every row is solved afresh.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "UISDK/FormScreenWarmUp.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/LayoutHost.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace formscreen;

namespace {

class ReplayedRowLayoutTest : public FormScreenFixture {
protected:
    void TearDown() override {
        UIKit::setLayoutReplaysSolvers(true);
        FormScreenFixture::TearDown();
    }

    // Each row's height and the frames of everything in it (on a tablet,
    // the rows of the section's columns inside it), as the screen shows them
    // scrolled from the top of the form to its end.
    std::map<std::pair<long, long>, std::string> walkTheForm(bool startsForm = false) {
        return walk(startsForm ? openStartsForm() : openForm("field_catalog", "every_field", "Every field"));
    }
    std::map<std::pair<long, long>, std::string> walkTheForm(const std::string& document) {
        return walk(openDocument(document));
    }
    std::map<std::pair<long, long>, std::string> walk(
        const std::shared_ptr<plexora::FormViewController>& screen) {
        EXPECT_TRUE(screen);
        std::map<std::pair<long, long>, std::string> rows;
        if (!screen) return rows;
        auto& table = *screen->tableView();
        driver->scrollToTop(table);
        auto dump = [](auto& self, const UIKit::UIView& view, std::string& out) -> void {
            const auto f = view.frame();
            char text[96];
            std::snprintf(text, sizeof text, "(%.6f %.6f %.6f %.6f)", f.minX(), f.minY(), f.width(),
                          f.height());
            out += text;
            if (dynamic_cast<const UIKit::UITableViewCell*>(&view)) out += "cell";
            for (const auto& sub : view.subviews()) self(self, *sub, out);
        };
        for (int step = 0; step < 400; ++step) {
            driver->pump();
            for (const auto& path : table.indexPathsForVisibleRows()) {
                auto cell = table.cellForRow(path);
                if (!cell) continue;
                std::string out = std::to_string(table.rectForRow(path).height()) + ":";
                dump(dump, *cell, out);
                rows[{path.section, path.row}] = out;
            }
            const auto offset = table.contentOffset();
            driver->scroll(table, {offset.x, offset.y + 150});
            if (table.contentOffset().y == offset.y) break;
        }
        // The footer, under the last row.
        if (const auto& footer = table.tableFooterView()) {
            std::string out;
            dump(dump, *footer, out);
            rows[{-1, -1}] = out;
        }
        return rows;
    }

    // The form the start lays out, opened as a host would.
    std::shared_ptr<plexora::FormViewController> openStartsForm() {
        return openDocument(std::string(plexora::warmUpFormDocument()));
    }
    std::shared_ptr<plexora::FormViewController> openDocument(const std::string& document) {
        auto screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(parseForm(document), plexora::FormRouter::ModuleOptions{}));
        if (screen) showOnStack(screen);
        return screen;
    }

    static size_t cellsIn(const std::map<std::pair<long, long>, std::string>& walk) {
        size_t cells = 0;
        for (const auto& [path, row] : walk)
            for (size_t at = row.find("cell"); at != std::string::npos; at = row.find("cell", at + 1))
                ++cells;
        return cells;
    }

    struct Shape {
        const char* name;
        bool tablet, rightToLeft, largeText, dark;
    };
    void useShape(const Shape& shape) {
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
        UIKit::PlatformSettings::setMainScreenSize({390, 844});
        if (shape.tablet) useTablet();
        UIKit::PlatformSettings::setLayoutDirection(shape.rightToLeft
                                                        ? UIKit::UIUserInterfaceLayoutDirection::rightToLeft
                                                        : UIKit::UIUserInterfaceLayoutDirection::leftToRight);
        UIKit::PlatformSettings::setAppearanceSemanticContentAttribute(
            shape.rightToLeft ? UIKit::UISemanticContentAttribute::forceRightToLeft
                              : UIKit::UISemanticContentAttribute::unspecified);
        UIKit::PlatformSettings::setContentSizeCategory(
            shape.largeText ? UIKit::UIContentSizeCategory::accessibilityExtraExtraExtraLarge
                            : UIKit::UIContentSizeCategory::large);
        UIKit::PlatformSettings::setInterfaceStyle(shape.dark ? UIKit::UIUserInterfaceStyle::dark
                                                              : UIKit::UIUserInterfaceStyle::light);
    }
    void expectSameRows(const std::map<std::pair<long, long>, std::string>& walk,
                        const std::map<std::pair<long, long>, std::string>& fresh) {
        ASSERT_EQ(walk.size(), fresh.size());
        for (const auto& [path, row] : fresh) {
            auto it = walk.find(path);
            ASSERT_NE(it, walk.end());
            EXPECT_EQ(it->second, row) << "row " << path.second << " of section " << path.first;
        }
    }
};

// The library's start lays a form out off screen in the shape of the
// moment. The first form opened after it, in that shape or in another one,
// comes out as when nothing was kept: the sample's form, whose rows are
// unlike it, and the same form, whose rows in the same shape follow it.
TEST_F(ReplayedRowLayoutTest, AFormAfterTheStartsOffScreenFormComesOutAsSolvedAfresh) {
    const Shape phone{"phone", false, false, false, false};
    const Shape shapes[] = {
        phone,
        {"phone, dark", false, false, false, true},
        {"phone, right to left", false, true, false, false},
        {"phone, largest text", false, false, true, false},
        {"tablet", true, false, false, false},
        {"tablet, right to left, largest text, dark", true, true, true, true},
    };
    for (bool startsForm : {false, true}) {
        SCOPED_TRACE(startsForm ? "the start's own form" : "the sample's form");
        for (const Shape& opened : shapes) {
            SCOPED_TRACE(opened.name);
            useShape(opened);
            UIKit::setLayoutReplaysSolvers(false);
            const auto fresh = walkTheForm(startsForm);
            ASSERT_GT(cellsIn(fresh), startsForm ? 10u : 30u) << "the walk reaches the form's rows";
            for (const Shape* warmedIn : {&phone, &opened}) {
                SCOPED_TRACE(std::string("started as ") + warmedIn->name);
                // Nothing kept but what the start leaves.
                UIKit::setLayoutReplaysSolvers(false);
                UIKit::setLayoutReplaysSolvers(true);
                useShape(*warmedIn);
                ASSERT_TRUE(plexora::warmUpFormScreen());
                driver->pump();
                useShape(opened);
                const auto before = UIKit::layoutSolvesReplayed();
                const auto walk = walkTheForm(startsForm);
                if (startsForm && warmedIn == &opened) {
                    EXPECT_GT(UIKit::layoutSolvesReplayed(), before) << "rows alike follow the start's";
                }
                expectSameRows(walk, fresh);
            }
        }
    }
}

// A phone row's calling code is as wide as its digits are many: after the
// start, rows titled alike of a code of one, two or three digits, or of
// none, follow the start's phone rows to their end, and come out as solved
// afresh.
TEST_F(ReplayedRowLayoutTest, PhoneRowsOfEveryCodeLengthFollowTheStartsRows) {
    const std::string form = R"({"linkName": "phones", "displayName": "Phones", "fields": [
{"type": "phoneNumber", "linkName": "p0", "displayName": "Phone", "region": "IN", "number": "9876543210"},
{"type": "phoneNumber", "linkName": "p1", "displayName": "Phone", "region": "CA"},
{"type": "phoneNumber", "linkName": "p2", "displayName": "Phone", "region": "SA", "number": "55512"},
{"type": "phoneNumber", "linkName": "p3", "displayName": "Phone"}]})";
    UIKit::setLayoutReplaysSolvers(false);
    const auto fresh = walkTheForm(form);
    ASSERT_EQ(cellsIn(fresh), 4u) << "the walk reaches the form's rows";
    UIKit::setLayoutReplaysSolvers(true);
    ASSERT_TRUE(plexora::warmUpFormScreen());
    driver->pump();
    const auto before = UIKit::layoutSolvesReplayed();
    const auto walk = walkTheForm(form);
    EXPECT_GE(UIKit::layoutSolvesReplayed() - before, 4u) << "each phone row follows one of the start's";
    expectSameRows(walk, fresh);
}

// What the start leaves queued neither shows nor takes anything: the key
// window, its screen and the first responder stay the host's.
TEST_F(ReplayedRowLayoutTest, TheOffScreenFormLeavesNothingBehind) {
    auto screen = openForm("field_catalog", "every_field", "Every field");
    ASSERT_TRUE(screen);
    // The screen's own timers (the draft bar's) have run.
    driver->advance(10);
    driver->pump();
    const auto* key = UIKit::UIApplication::shared().keyWindow();
    const auto* responder = window->firstResponder();
    const auto shown = texts();
    ASSERT_TRUE(plexora::warmUpFormScreen());
    driver->pump();
    driver->advance(10);
    driver->pump();
    EXPECT_EQ(UIKit::UIApplication::shared().keyWindow(), key);
    EXPECT_EQ(window->firstResponder(), responder);
    EXPECT_EQ(texts(), shown);
    EXPECT_EQ(navigation->viewControllers().back(), screen);
}

// A host that opens its first form before the start's queued form is laid
// out waits for no other form: the queued one gives way and lays nothing out.
TEST_F(ReplayedRowLayoutTest, TheStartsQueuedFormGivesWayToAFormOpenedFirst) {
    auto screen = openForm("field_catalog", "every_field", "Every field");
    ASSERT_TRUE(screen);
    driver->pump();
    const auto solves = UIKit::layoutSolvesReplayed();
    const auto shown = texts();
    EXPECT_FALSE(plexora::warmUpFormScreenUnlessOpened());
    driver->pump();
    EXPECT_EQ(UIKit::layoutSolvesReplayed(), solves);
    EXPECT_EQ(texts(), shown);
    EXPECT_EQ(navigation->viewControllers().back(), screen);
}

// The start's form is laid out a few rows at a time: a tap that comes while
// it is under way runs between two of its pieces, not after the whole, and
// a form the tap opens makes the rest give way, leaving the host's screen,
// key window and first responder as they were.
TEST_F(ReplayedRowLayoutTest, TheStartsFormInPiecesLetsATapInAndGivesWayToItsForm) {
    ASSERT_TRUE(plexora::warmUpFormScreenInPieces());
    ASSERT_TRUE(plexora::formScreenWarmUpUnderWay()) << "the first piece leaves more to do";
    EXPECT_FALSE(plexora::warmUpFormScreenInPieces()) << "one warm-up at a time";
    bool tappedMidway = false;
    Dispatch::DispatchQueue::main().async([&] { tappedMidway = plexora::formScreenWarmUpUnderWay(); });
    settle();
    EXPECT_TRUE(tappedMidway) << "the tap ran between the warm-up's pieces";
    EXPECT_FALSE(plexora::formScreenWarmUpUnderWay()) << "left alone, the pieces run to the end";

    ASSERT_TRUE(plexora::warmUpFormScreenInPieces());
    auto screen = openForm("field_catalog", "every_field", "Every field");
    ASSERT_TRUE(screen);
    driver->pump();
    EXPECT_FALSE(plexora::formScreenWarmUpUnderWay()) << "the warm-up gave way to the form opened";
    EXPECT_EQ(UIKit::UIApplication::shared().keyWindow(), window.get());
    EXPECT_EQ(navigation->viewControllers().back(), screen);
}

// A form the host makes while the start's form is half laid out finds that
// form gone as it is made, before its own first layout, not after: the
// memory and solvers the half-made form held serve the host's rows.
TEST_F(ReplayedRowLayoutTest, TheStartsHalfMadeFormGoesAsTheHostsFormIsMade) {
    const size_t windows = UIKit::UIWindow::allWindows().size();
    ASSERT_TRUE(plexora::warmUpFormScreenInPieces());
    bool sawItsWindow = false, goneAsMade = false, windowGone = false, stillUnderWay = true;
    std::shared_ptr<UIKit::UIViewController> made;
    // A tap between two pieces, once the start's form shows in a window of
    // its own.
    std::function<void()> tap = [&] {
        const auto all = UIKit::UIWindow::allWindows();
        sawItsWindow = all.size() == windows + 1;
        if (!sawItsWindow) {
            if (plexora::formScreenWarmUpUnderWay()) Dispatch::DispatchQueue::main().async(tap);
            return;
        }
        std::weak_ptr<UIKit::UIViewController> itsRoot = all.back()->rootViewController();
        made = plexora::FormRouter::createFormModule(textForm({"title", "notes"}),
                                                     plexora::FormRouter::ModuleOptions{});
        goneAsMade = itsRoot.expired();
        windowGone = UIKit::UIWindow::allWindows().size() == windows;
        stillUnderWay = plexora::formScreenWarmUpUnderWay();
    };
    Dispatch::DispatchQueue::main().async(tap);
    settle();
    ASSERT_TRUE(sawItsWindow);
    ASSERT_TRUE(made);
    EXPECT_TRUE(goneAsMade) << "the start's screen outlived the host's form being made";
    EXPECT_TRUE(windowGone);
    EXPECT_FALSE(stillUnderWay);
    EXPECT_FALSE(plexora::formScreenWarmUpUnderWay());

    auto screen = std::dynamic_pointer_cast<plexora::FormViewController>(made);
    ASSERT_TRUE(screen);
    showOnStack(screen);
    driver->pump();
    EXPECT_EQ(UIKit::UIApplication::shared().keyWindow(), window.get());
    EXPECT_EQ(navigation->viewControllers().back(), screen);
    EXPECT_FALSE(screen->tableView()->visibleCells().empty());
}

// A form of random kinds whose labels, hints and values are random words
// of random lengths (some wrap), names and addresses of random parts (some
// addresses capture their place), links with their title and name, phones
// of a region, and one to three buttons.
std::string generatedForm(std::mt19937& random, int number) {
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto words = [&](int most) {
        static const char* const kWords[] = {
            "a",          "Visit",       "total",  "Quarterly",   "of",   "the",
            "customer's", "Überprüfung", "número", "delivery",    "W",    "approximately",
            "site",       "notes",       "x",      "Engineering", "hours"};
        std::string text;
        for (int i = 0, n = 1 + pick(most); i < n; ++i)
            text += std::string(i ? " " : "") + kWords[pick(int(std::size(kWords)))];
        return text;
    };
    auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
    static const char* const kKinds[] = {
        "singleLine", "email",       "number",      "decimal", "phoneNumber", "date", "time",    "dropdown",
        "radio",      "multiselect", "decisionBox", "url",     "multiLine",   "name", "address", "section"};
    static const char* const kNameParts[] = {"prefix", "firstName", "lastName", "suffix"};
    static const char* const kAddressParts[] = {"addressLine1", "addressLine2", "districtCity",
                                                "state",        "postalCode",   "country"};
    auto parts = [&](const char* const* kinds, int count) {
        std::string list;
        for (int i = 0; i < count; ++i) {
            if (i > 0 && pick(3) == 0) continue;
            const std::string kind = kinds[i];
            list += std::string(list.empty() ? "" : ",") + "{\"type\": " + quoted(kind) +
                    ", \"linkName\": " + quoted(kind) + ", \"displayName\": " + quoted(words(4));
            if (kind == "prefix" || kind == "country")
                list += ", \"choices\": [{\"key\": \"a\", \"value\": " + quoted(words(3)) + "}]";
            else if (pick(2) == 0)
                list += ", \"value\": " + quoted(words(5));
            list += "}";
        }
        return list;
    };
    std::string fields;
    for (int i = 0, n = 5 + pick(10); i < n; ++i) {
        const std::string kind = kKinds[pick(int(std::size(kKinds)))];
        std::string field = "{\"type\": " + quoted(kind) + ", \"linkName\": \"f" + std::to_string(i) +
                            "\", \"displayName\": " + quoted(words(kind == "section" ? 3 : 12));
        if (pick(3) == 0) field += ", \"required\": true";
        if (pick(4) == 0)
            field += ", \"description\": {\"type\": \"helpText\", \"text\": " + quoted(words(14)) + "}";
        if (kind == "dropdown" || kind == "radio" || kind == "multiselect")
            field += ", \"choices\": [{\"key\": \"a\", \"value\": " + quoted(words(6)) +
                     "}, {\"key\": \"b\", \"value\": " + quoted(words(2)) + "}]";
        if (kind == "name") field += ", \"subFields\": [" + parts(kNameParts, 4) + "]";
        if (kind == "address") {
            // Some capture their place, found or not yet.
            if (pick(2) == 0) {
                field += ", \"captureLocation\": true, \"showMap\": true, \"locationEnabled\": true";
                if (pick(2) == 0) field += ", \"latitude\": 12.97, \"longitude\": 77.59";
            }
            field += ", \"subFields\": [" + parts(kAddressParts, 6) + "]";
        }
        // A link with its title and name asked for, and a phone of a region.
        if (kind == "url" && pick(2) == 0)
            field += ", \"url\": \"https://example.com/" + std::to_string(pick(1000)) +
                     "\", \"titleRequired\": " + (pick(2) ? "true" : "false") +
                     ", \"linkNameRequired\": true, \"title\": " + quoted(words(4));
        static const char* const kRegions[] = {"IN", "US", "GB", "DE", "AE"};
        if (kind == "phoneNumber" && pick(2) == 0)
            field += std::string(", \"region\": \"") + kRegions[pick(int(std::size(kRegions)))] +
                     "\", \"number\": \"" + std::to_string(100000 + pick(900000)) + "\"";
        if ((kind == "singleLine" || kind == "multiLine" || kind == "email") && pick(2) == 0)
            field += ", \"value\": " + quoted(words(20));
        fields += std::string(fields.empty() ? "" : ",\n") + field + "}";
    }
    // One to three buttons: on a tablet two or more are laid out two a row.
    static const char* const kButtonKinds[] = {"submit", "reset", "submit"};
    std::string buttons;
    for (int i = 0, n = 1 + pick(3); i < n; ++i)
        buttons += std::string(i ? "," : "") + "{\"type\": " + quoted(kButtonKinds[i]) +
                   ", \"linkName\": \"b" + std::to_string(i) + "\", \"displayName\": " + quoted(words(3)) +
                   "}";
    return "{\"linkName\": \"generated_" + std::to_string(number) +
           "\", \"displayName\": " + quoted(words(3)) + ", \"fields\": [" + fields + "], \"buttons\": [" +
           buttons + "]}";
}

// Generated forms opened one after another after the start's form, each
// row's solver following what rows of other forms (other texts, other
// parts) were asked, come out as each form solved with nothing kept.
TEST_F(ReplayedRowLayoutTest, GeneratedFormsAfterTheStartComeOutAsSolvedAfresh) {
    const Shape shapes[] = {
        {"phone", false, false, false, false},
        {"phone, right to left, dark", false, true, false, true},
        {"tablet, largest text", true, false, true, false},
    };
    // Every tie holds, fresh or followed: what broke is said here.
    std::vector<std::string> broken;
    UIKit::setLayoutDiagnosticHandler([&](const std::string& message) { broken.push_back(message); });
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        useShape(shape);
        std::mt19937 random(91);
        std::vector<std::string> forms;
        for (int i = 0; i < 8; ++i) forms.push_back(generatedForm(random, i));
        UIKit::setLayoutReplaysSolvers(false);
        std::vector<std::map<std::pair<long, long>, std::string>> fresh;
        for (const auto& form : forms) fresh.push_back(walkTheForm(form));
        UIKit::setLayoutReplaysSolvers(true);
        ASSERT_TRUE(plexora::warmUpFormScreen());
        driver->pump();
        for (size_t i = 0; i < forms.size(); ++i) {
            SCOPED_TRACE("form " + std::to_string(i) + ": " + forms[i]);
            ASSERT_GT(cellsIn(fresh[i]), 3u) << "the walk reaches the form's rows";
            expectSameRows(walkTheForm(forms[i]), fresh[i]);
        }
        // Again, every form now following its own rows as well.
        for (size_t i = 0; i < forms.size(); ++i) {
            SCOPED_TRACE("form " + std::to_string(i) + " again");
            expectSameRows(walkTheForm(forms[i]), fresh[i]);
        }
        EXPECT_THAT(std::exchange(broken, {}), testing::IsEmpty());
    }
    UIKit::setLayoutDiagnosticHandler(nullptr);
}

TEST_F(ReplayedRowLayoutTest, RowsComeOutAsWhenEachIsSolvedAfresh) {
    const Shape shapes[] = {
        {"phone", false, false, false, false},
        {"tablet", true, false, false, false},
        {"phone, right to left", false, true, false, false},
        {"tablet, right to left, largest text", true, true, true, false},
        {"phone, largest text", false, false, true, false},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        useShape(shape);

        UIKit::setLayoutReplaysSolvers(false);
        const auto fresh = walkTheForm();
        ASSERT_GT(cellsIn(fresh), 30u) << "the walk reaches the form's rows";
        UIKit::setLayoutReplaysSolvers(true);
        const auto first = walkTheForm();
        const auto before = UIKit::layoutSolvesReplayed();
        const auto measuredBefore = UIKit::layout::measuredByArithmetic();
        const auto again = walkTheForm();
        // A row measured by arithmetic builds no solver to follow.
        EXPECT_GE(
            UIKit::layoutSolvesReplayed() - before + (UIKit::layout::measuredByArithmetic() - measuredBefore),
            fresh.size() - fresh.count({-1, -1}))
            << "the second walk follows the first";
        for (const auto* walk : {&first, &again}) {
            ASSERT_EQ(walk->size(), fresh.size());
            for (const auto& [path, row] : fresh) {
                auto it = walk->find(path);
                ASSERT_NE(it, walk->end());
                EXPECT_EQ(it->second, row) << "row " << path.second << " of section " << path.first
                                           << (walk == &first ? " (first walk)" : " (second walk)");
            }
        }
    }
}

}  // namespace
