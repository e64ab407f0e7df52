// A field edited on a picker in the keyboard's place (a date, a date and
// time, a time) is brought above the picker as a typed field is brought above
// the keys, so the person sees which field the wheels set.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "UIKit/Keyboard.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pickerfieldscroll {

using namespace formscreen;

// A phone form taller than the screen, its picker fields and a typed one last.
std::string visitForm() {
    std::string fields = R"({"type": "section", "linkName": "visit", "displayName": "Visit"})";
    for (int i = 1; i <= 14; ++i)
        fields += R"(, {"type": "singleLine", "linkName": "line)" + std::to_string(i) +
                  R"(", "displayName": "Line )" + std::to_string(i) + R"("})";
    fields += R"(,
        {"type": "date", "linkName": "day", "displayName": "Day"},
        {"type": "dateTime", "linkName": "arrival", "displayName": "Arrival"},
        {"type": "time", "linkName": "slot", "displayName": "Slot"},
        {"type": "singleLine", "linkName": "note", "displayName": "Note"})";
    for (int i = 15; i <= 20; ++i)
        fields += R"(, {"type": "singleLine", "linkName": "line)" + std::to_string(i) +
                  R"(", "displayName": "Line )" + std::to_string(i) + R"("})";
    return R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo", "appOwnerName": "owner",
               "buttons": [], "fields": [)" +
           fields + "]}";
}

class PickerFieldScrollTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(visitForm()), plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        driver->advance(1);
        UIKit::Keyboard::hide();
        driver->pump();
    }
    // The field's value view, as the screen shows it now.
    UIKit::UIView* value(const std::string& name) {
        auto* view = driver->findViewByAccessibilityId("Value: " + name);
        if (!view) ADD_FAILURE() << "no field " << name << "\n" << driver->dump();
        return view;
    }
    // Scrolls until the field's lower edge is that far above the screen's.
    void placeLowerEdge(const std::string& name, UIKit::CGFloat aboveTheBottom) {
        for (int pass = 0; pass < 8; ++pass) {
            auto* field = value(name);
            ASSERT_TRUE(field);
            const UIKit::CGRect inWindow = field->convert(field->bounds(), window.get());
            const auto move = inWindow.maxY() - (window->bounds().height() - aboveTheBottom);
            if (std::abs(move) < 1) return;
            ASSERT_TRUE(
                driver->scroll(*screen->tableView(), {0, screen->tableView()->contentOffset().y + move}));
        }
    }
    bool clearOfTheKeyboard(UIKit::UIView& view) {
        const UIKit::CGRect shown = driver->visibleRect(view);
        return !shown.isEmpty() && UIKit::Keyboard::isVisible() &&
               shown.maxY() <= UIKit::Keyboard::frame().minY() + 0.5;
    }

    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(PickerFieldScrollTest, TheEditedFieldComesAboveThePickerAsATypedOneComesAboveTheKeys) {
    for (const std::string name : {"Day", "Arrival", "Slot", "Note"}) {
        SCOPED_TRACE(name);
        // Where the keyboard will stand: on screen now, covered once it shows.
        placeLowerEdge(name, 120);
        auto* field = value(name);
        ASSERT_TRUE(field);
        ASSERT_FALSE(driver->visibleRect(*field).isEmpty());

        ASSERT_TRUE(driver->tap(*field));
        driver->advance(0.5);
        ASSERT_TRUE(UIKit::Keyboard::isVisible());
        field = value(name);
        ASSERT_TRUE(field);
        EXPECT_TRUE(clearOfTheKeyboard(*field))
            << "field at " << UIKit::toString(driver->visibleRect(*field)) << ", keyboard at "
            << UIKit::toString(UIKit::Keyboard::frame());
        UIKit::Keyboard::hide();
        driver->pump();
    }
}

}  // namespace pickerfieldscroll
