// Removing a scanned card's photo as a person would: the texts its text
// recognition filled go with it, in the cells and in the form; the other
// fields keep theirs.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Interactor/FormInteractorProtocols.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace imageremoval {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::KQLocalizedString;
using ::testing::Contains;
using ::testing::Not;

class ImageRemovalTest : public FormScreenFixture {
protected:
    // A card photo whose custom model filled the company and whose standard
    // recognition filled the title; the notes were typed.
    void open(rr::JSONDictionary customModels) {
        auto form = parseForm(R"({"linkName": "lead", "displayName": "Lead", "appLinkName": "demo",
            "appOwnerName": "owner", "buttons": [], "fields": [
            {"type": "image", "linkName": "card", "displayName": "Card", "inputType": 1},
            {"type": "singleLine", "linkName": "company", "displayName": "Company", "value": "Acme Ltd"},
            {"type": "singleLine", "linkName": "job", "displayName": "Job", "value": "Engineer"},
            {"type": "singleLine", "linkName": "notes", "displayName": "Notes", "value": "Keep me"}]})");
        auto card = rr::mutableCopy(*std::dynamic_pointer_cast<const rr::ImageField>(form.getField("card")));
        card->customOCRModels = std::move(customModels);
        form.setField(card);
        form.standardOCRFields = {{FieldAccessPath::field("job"), {FieldAccessPath::field("card")}}};
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(form, plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    }
    void tapCard() {
        auto* value = driver->findViewByAccessibilityId("Value: Card");
        ASSERT_TRUE(value) << driver->dump();
        ASSERT_TRUE(driver->tap(*value));
        advance(1);
    }
    void pickAndRemovePhoto() {
        const auto photo =
            UIKit::UIGraphicsImageRenderer(UIKit::CGSize{40, 30}).image([](UIKit::CGContext& c) {
                c.setFillColor(UIKit::UIColor(0.8, 0.2, 0.2, 1));
                c.fill({0, 0, 40, 30});
            });
        UIKit::PlatformSettings::setPhotoLibrary(
            {{"CARD.JPG", UIKit::jpegData(*photo, 0.9)->vector(), std::nullopt, std::nullopt}});
        tapCard();
        ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.choosephoto")));
        advance(1);
        ASSERT_TRUE(driver->tapButton("CARD.JPG")) << driver->dump();
        advance(1);
        ASSERT_TRUE(image().data) << "the photo is in the field";
        tapCard();
        ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("form.label.deletephoto")));
        advance(1);
        ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("form.label.deletephoto"))) << "confirmed";
        advance(1);
        settle();
    }
    const plexora::ImageViewModel& image() {
        held = presenter->dataSource()->getViewModel(FieldAccessPath::field("card"));
        return *held.as<plexora::ImageViewModel>();
    }
    // The text the form holds for a field.
    std::string formText(const std::string& linkName) {
        auto form = presenter->interactor()->form();
        auto field = form ? form->getField(linkName) : nullptr;
        if (!field) return "(none)";
        const auto value = field->getValue();
        const auto* text = value.as<rr::TextFieldValue>();
        return text ? text->value : "(none)";
    }

    std::shared_ptr<plexora::FormViewController> screen;
    std::shared_ptr<plexora::FormPresenter> presenter;
    plexora::FieldViewModel held;
};

TEST_F(ImageRemovalTest, RemovingThePhotoEmptiesTheTextsItsRecognitionFilled) {
    open({{"business_card", rr::JSONValue::Array{"company"}}});
    ASSERT_THAT(texts(), Contains("Acme Ltd"));
    pickAndRemovePhoto();
    EXPECT_FALSE(image().data);
    const auto shown = texts();
    EXPECT_THAT(shown, Not(Contains("Acme Ltd")));
    EXPECT_THAT(shown, Not(Contains("Engineer")));
    EXPECT_THAT(shown, Contains("Keep me"));
    EXPECT_EQ(formText("company"), "");
    EXPECT_EQ(formText("job"), "");
    EXPECT_EQ(formText("notes"), "Keep me");
}

TEST_F(ImageRemovalTest, CustomModelsThatAreNotListsOfNamesEmptyNothingOfTheirOwn) {
    open({{"business_card", rr::JSONValue::Array{"company"}}, {"broken", rr::JSONValue("company")}});
    pickAndRemovePhoto();
    const auto shown = texts();
    EXPECT_THAT(shown, Contains("Acme Ltd"));
    EXPECT_THAT(shown, Not(Contains("Engineer"))) << "the standard recognition's field still goes";
    EXPECT_EQ(formText("company"), "Acme Ltd");
}

}  // namespace imageremoval
