// The cells of an AR field as a person sees and uses them: the prompt while
// no model is chosen, then the model's thumbnail, name and annotation badge,
// the modern cell's remove button and loader, and what a tap asks for.

#include "FormScreenFixture.h"

#include "Form/Cells/ARCells/ARCell.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/OtherCells/ValueCell.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Foundation/Data.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace arcells {

using namespace formscreen;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace rr = RIRavaRodidirov;

class ARCellDelegate : public plexora::FormCellDelegate {
public:
    plexora::FormViewMode viewMode() const override { return mode; }
    std::optional<rr::ThemeInfo> theme() const override { return std::nullopt; }
    View sourceView() const override { return nullptr; }
    plexora::MaskType maskType(FieldRef) const override { return plexora::MaskType::none; }
    std::shared_ptr<const rr::Application> formApplication() const override { return nullptr; }
    plexora::DisableMode disableMode() const override { return plexora::DisableMode::default_; }
    bool shouldShowAccessoryView(FieldRef) const override { return false; }
    std::vector<plexora::KeyboardAccessoryContent> accessoryContents(FieldRef) const override { return {}; }
    using plexora::FormCellDelegate::showDisabledFieldAlert;
    void showDisabledFieldAlert(FieldRef viewModel) override {
        calls.push_back("alert " + viewModel->linkName());
    }
    std::optional<Foundation::Data> downloadARThumbnail(const plexora::ARViewModel&) override {
        calls.push_back("thumbnail?");
        return thumbnail;
    }
    void tapped(FieldRef viewModel, const View&) override {
        calls.push_back("tapped " + viewModel->linkName());
    }
    void arOutputTapped(FieldRef, plexora::AROutputType type, const View& view) override {
        calls.push_back(type == plexora::AROutputType::edit ? "edit" : "remove");
        sources.push_back(view);
    }

    plexora::FormViewMode mode = plexora::FormViewMode::compact;
    std::optional<Foundation::Data> thumbnail;
    std::vector<std::string> calls;
    std::vector<View> sources;
};

plexora::ARViewModel arField(bool withModel, bool annotated = false, bool disabled = false) {
    rr::FieldBase base;
    base.linkName = "equipment";
    base.displayName = "Equipment";
    base.isDisabled = disabled;
    const rr::ARField field(base);
    plexora::ARViewModel viewModel(field);
    if (withModel) viewModel.model = rr::ARModel{"p1", "Pump A", "models/pump_a.glb"};
    if (annotated) viewModel.annotation = {rr::ARTag{}};
    return viewModel;
}

class ARCellTest : public FormScreenFixture {
protected:
    std::shared_ptr<plexora::ARCell> cell(bool modern, const plexora::ARViewModel& viewModel) {
        auto made = UIKit::UIView::make<plexora::ARCell>(modern, UIKit::UITableViewCellStyle::default_, "ar");
        made->setDelegate(delegate);
        made->reload(viewModel, rr::FormLayoutType::labelTop, plexora::MaskType::none);
        return made;
    }
    static std::string imageName(const plexora::ARCell& cell) {
        const auto& image = cell.arImageView()->image();
        return image ? image->name() : "none";
    }
    std::shared_ptr<ARCellDelegate> delegate = std::make_shared<ARCellDelegate>();
};

TEST_F(ARCellTest, WithoutAModelTheFieldPromptsAndATapOpensTheLibrary) {
    auto placeholder = UIKit::UIView::make<plexora::ValueCell>(plexora::ValueCellKind::arPlaceholder,
                                                               UIKit::UITableViewCellStyle::default_, "ar");
    placeholder->setDelegate(delegate);
    placeholder->reload(arField(false), rr::FormLayoutType::labelTop, plexora::MaskType::none);
    EXPECT_FALSE(placeholder->promptLabel()->isHidden());
    EXPECT_EQ(placeholder->promptLabel()->text(), plexora::KQLocalizedString("ui.label.select"));
    placeholder->focus();
    EXPECT_THAT(delegate->calls, ElementsAre("tapped equipment"));
}

TEST_F(ARCellTest, TheThumbnailIsAskedForOnEveryReloadAndReplacesTheTemplateOnceItArrives) {
    auto shown = cell(false, arField(true));
    EXPECT_EQ(imageName(*shown), "ic_image_template");
    EXPECT_EQ(shown->arLabel()->text(), "Pump A");
    EXPECT_TRUE(shown->arHasAnnotationView()->isHidden());

    // Bytes that are no picture leave the template in place.
    const std::string notAPicture = "not an image";
    delegate->thumbnail = Foundation::Data(notAPicture.data(), notAPicture.size());
    shown->reload();
    EXPECT_EQ(imageName(*shown), "ic_image_template");

    UIKit::UIImage drawn(UIKit::CGSize{4, 3}, 1, UIKit::Bitmap(4, 3));
    delegate->thumbnail = drawn.pngData();
    ASSERT_TRUE(delegate->thumbnail);
    shown->reload();
    ASSERT_TRUE(shown->arImageView()->image());
    EXPECT_NE(imageName(*shown), "ic_image_template");
    EXPECT_EQ(shown->arImageView()->image()->size().width, 4);
    EXPECT_THAT(delegate->calls, ElementsAre("thumbnail?", "thumbnail?", "thumbnail?"));

    // A reused cell shows the badge only for a field with tags.
    shown->reload(arField(true, true), rr::FormLayoutType::labelTop, plexora::MaskType::none);
    EXPECT_FALSE(shown->arHasAnnotationView()->isHidden());
    shown->reload(arField(true, false), rr::FormLayoutType::labelTop, plexora::MaskType::none);
    EXPECT_TRUE(shown->arHasAnnotationView()->isHidden());
}

TEST_F(ARCellTest, ACompactTapClearsTheErrorAndOpensTheInputTheModernBoxEditsAndItsButtonRemoves) {
    auto compact = cell(false, arField(true));
    compact->setError(std::string("Choose a model"));
    compact->focus();
    EXPECT_FALSE(compact->error());
    delegate->mode = plexora::FormViewMode::regular;
    auto modern = cell(true, arField(true));
    modern->focus();
    ASSERT_TRUE(modern->removeButton());
    modern->removeButton()->sendActions(UIKit::UIControlEvents::touchUpInside);
    EXPECT_THAT(delegate->calls,
                ElementsAre("thumbnail?", "tapped equipment", "thumbnail?", "edit", "remove"));
    EXPECT_EQ(delegate->sources.front(), modern->inputContentView());
}

TEST_F(ARCellTest, ADisabledFieldSaysSoAndKeepsItsModelAndItsError) {
    delegate->mode = plexora::FormViewMode::regular;
    auto modern = cell(true, arField(true, false, true));
    modern->setError(std::string("Required"));
    delegate->calls.clear();
    modern->focus();
    modern->removeButton()->sendActions(UIKit::UIControlEvents::touchUpInside);
    EXPECT_THAT(delegate->calls, IsEmpty());  // the banner shows on wide forms; nothing is reported
    EXPECT_EQ(modern->error(), "Required");
    EXPECT_NEAR(modern->arImageView()->alpha(), 0.4, 1e-6);

    delegate->mode = plexora::FormViewMode::compact;
    auto compact = cell(false, arField(true, false, true));
    delegate->calls.clear();
    compact->focus();
    EXPECT_THAT(delegate->calls, ElementsAre("alert equipment"));
}

TEST_F(ARCellTest, TheModernLoaderTakesTheRemoveButtonsPlaceWhileItTurns) {
    auto modern = cell(true, arField(true));
    modern->showLoader();
    modern->showLoader();
    EXPECT_TRUE(modern->removeButton()->isHidden());
    EXPECT_FALSE(modern->loaderImageView()->isHidden());
    modern->hideLoader();
    EXPECT_FALSE(modern->removeButton()->isHidden());
    EXPECT_TRUE(modern->loaderImageView()->isHidden());
    modern->hideLoader();
    EXPECT_FALSE(modern->removeButton()->isHidden());
}

}  // namespace arcells
