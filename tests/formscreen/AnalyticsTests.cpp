// The attributes a form's events carry, answered by its presenter for the way
// the form was opened, and the event of an image's chosen aspect ratio.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Interactor/FormAnalyticsHandler.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include <gtest/gtest.h>

using namespace formscreen;
using plexora::FormAnalyticsHandler;
using plexora::FormAnalyticsInfo;

namespace {

class FormAnalyticsTest : public FormScreenFixture {};

TEST_F(FormAnalyticsTest, ThePresenterAnswersTheFormTypeItWasOpenedAs) {
    using RIRavaRodidirov::FormAccessType;
    const std::pair<FormAccessType, const char*> cases[] = {
        {FormAccessType::newRecord, "FORM_ALONE"},
        {FormAccessType::lookupAddForm, "FORM_LOOKUP_ADD_FORM"},
    };
    for (const auto& [accessType, expected] : cases) {
        SCOPED_TRACE(expected);
        Form form = textForm({"name"});
        form.accessType = accessType;
        plexora::FormRouter::ModuleOptions options;
        options.accessType = accessType;
        auto screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(form, options));
        ASSERT_TRUE(screen && screen->presenter());
        EXPECT_EQ(screen->presenter()->formAnalyticsInfo(), (FormAnalyticsInfo{{"FORM_TYPE", expected}}));
    }
}

TEST_F(FormAnalyticsTest, TheAspectRatioEventAddsTheRatioToTheFormsAttributes) {
    using Source = FormAnalyticsHandler::ImageSourceType;
    struct Case {
        std::optional<FormAnalyticsInfo> attributes;
        FormAnalyticsInfo expected;
    };
    const Case cases[] = {
        {std::nullopt, {{"aspect_ration", "16x9"}}},
        {FormAnalyticsInfo{{"FORM_TYPE", "VIEW_EDIT_FORM"}},
         {{"FORM_TYPE", "VIEW_EDIT_FORM"}, {"aspect_ration", "16x9"}}},
        // An earlier ratio under the key gives way.
        {FormAnalyticsInfo{{"aspect_ration", "Square"}}, {{"aspect_ration", "16x9"}}},
    };
    for (const auto& c : cases) {
        for (const auto source : {Source::camera, Source::photoLibrary})
            EXPECT_EQ(FormAnalyticsHandler::tractAspectRatioEvent("16x9", source, c.attributes), c.expected);
    }
}

}  // namespace
