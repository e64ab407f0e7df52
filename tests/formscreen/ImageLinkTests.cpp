// An image given by its link: the address typed into the field is what the
// form holds and submits.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace imagelink {

using namespace formscreen;

class ImageLinkTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        screen = openForm("field_catalog", "every_field", "Every Field");
        ASSERT_TRUE(screen);
    }
    // Scrolls the image's address box into view.
    bool scrollToAddressBox() {
        auto& table = *screen->tableView();
        for (int step = 0; step < 60; ++step) {
            const auto offset = table.contentOffset();
            if (auto* box = driver->findTextInput("logo_link_url"); box && driver->isVisible(*box)) {
                const auto rect = driver->visibleRect(*box);
                driver->scroll(table, {offset.x, std::max(0.0, offset.y + rect.origin.y - 200)});
                return true;
            }
            driver->scroll(table, {offset.x, offset.y + 120});
        }
        return false;
    }
    // The image field as the form engine holds it.
    std::shared_ptr<const RIRavaRodidirov::ImageField> logo() {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto form = presenter->interactor()->form();
        return std::dynamic_pointer_cast<const RIRavaRodidirov::ImageField>(
            form ? form->getField(FieldAccessPath::field("logo_link")) : nullptr);
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(ImageLinkTest, TheTypedAddressIsHeldByTheForm) {
    ASSERT_TRUE(scrollToAddressBox());
    auto typed = driver->typeInto("logo_link_url", "https://cdn.example.org/logo.png");
    ASSERT_TRUE(typed) << typed.message();
    ASSERT_TRUE(driver->pressReturn());
    settle();
    const auto image = logo();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->urlText, "https://cdn.example.org/logo.png");
    EXPECT_EQ(image->value.sourcePath, std::optional<std::string>("https://cdn.example.org/logo.png"));
    // Emptied again, the form names no image.
    auto* box = driver->findTextInput("logo_link_url");
    ASSERT_TRUE(box);
    ASSERT_TRUE(driver->clearText(*box));
    ASSERT_TRUE(driver->pressReturn());
    settle();
    EXPECT_EQ(logo()->urlText, "");
}

}  // namespace imagelink
