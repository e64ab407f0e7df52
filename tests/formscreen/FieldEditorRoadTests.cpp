// One media road for the form and a sub-form row: the same files, links and
// drops are taken or refused alike in both places, where each once kept its
// own checks (a name leaving its folder went through on the form, an empty
// link and a drop on a locked field went through in a row).

#include "FormScreenFixture.h"
#include "QuietSubFormOwner.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormDataSource.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "RIRavaRodidirov/Form/SubFormField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace fieldeditorroad {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::MediaDataState;

constexpr const char* kPhotos = R"(
    {"type": "image", "linkName": "plain", "displayName": "Plain"},
    {"type": "image", "linkName": "escaping", "displayName": "Escaping"},
    {"type": "image", "linkName": "linked", "displayName": "Linked"},
    {"type": "image", "linkName": "locked", "displayName": "Locked", "disabled": true})";

// The rows' owner, noting each field it is given a value for.
class RowOwner final : public QuietSubFormOwner {
public:
    std::vector<std::string> written;
    void update(const rr::InputValues&, const rr::FieldAccessPath& path, bool, bool) override {
        written.push_back(path.fieldLinkName());
    }
};

plexora::MediaMetaData picture(const std::string& name) {
    return plexora::MediaMetaData(name, "png", rr::Bytes{1, 2, 3}, rr::Bytes{9},
                                  plexora::MediaMetaData::MediaType::image);
}

class FieldEditorRoadTest : public FormScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        const auto form = parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [)" +
            std::string(kPhotos) +
            R"(, {"type": "subForm", "linkName": "items", "displayName": "Items", "viewType": 1,
                 "fields": [)" +
            kPhotos + R"(], "rows": [{"entryId": "r1", "values": {}}]}]})");
        engine->log = screen->log;
        engine->current = form;
        presenter = std::make_shared<plexora::FormPresenter>(
            screen, engine, std::make_shared<RecordingRouter>(), plexora::FormPresenter::Options{});
        presenter->loadView(form, {});
        const auto* items = dynamic_cast<const rr::SubFormField*>(form.getField("items").get());
        const plexora::SubFormViewModel subForm(*items, plexora::FormatDetails{});
        row = plexora::SubFormPresenter::make({}, nullptr, subForm, subForm.records[0]);
        row->setDelegate(owner);
    }
    bool inRow() const { return GetParam(); }
    plexora::FieldViewModel field(const std::string& linkName) const {
        return inRow() ? row->dataSource()->getViewModel(
                             rr::FieldAccessPath::subFormField("items", "r1", linkName))
                       : presenter->dataSource()->getViewModel(rr::FieldAccessPath::field(linkName));
    }
    // The field as the place holds it now, kept alive for the call that takes it.
    const plexora::ImageViewModel& photo(const std::string& linkName) {
        held.push_back(field(linkName));
        return *held.back().as<plexora::ImageViewModel>();
    }
    // The one delegate of the place's cells and managers.
    plexora::FieldEditor& editor() const { return inRow() ? *row->fieldEditor() : *presenter->fieldEditor(); }
    plexora::FormMediaManagerDelegate& managers() const { return editor(); }
    plexora::FormCellDelegate& cells() const { return editor(); }
    // Whether the record's copy was given a value for the field.
    bool written(const std::string& linkName) const {
        if (inRow())
            return std::find(owner->written.begin(), owner->written.end(), linkName) != owner->written.end();
        return std::any_of(screen->log->begin(), screen->log->end(), [&](const std::string& line) {
            return line.rfind("write " + linkName + "=", 0) == 0;
        });
    }

    std::shared_ptr<LoggingView> screen = std::make_shared<LoggingView>();
    std::shared_ptr<LoggingEngine> engine = std::make_shared<LoggingEngine>();
    std::shared_ptr<plexora::FormPresenter> presenter;
    std::shared_ptr<RowOwner> owner = std::make_shared<RowOwner>();
    std::shared_ptr<plexora::SubFormPresenter> row;
    std::vector<plexora::FieldViewModel> held;
};

TEST_P(FieldEditorRoadTest, FilesLinksAndDropsAreTakenOrRefusedAlike) {
    auto escaping = picture("x");
    escaping.fileNameWithExtension = "../x.png";
    managers().upload(picture("linked"), std::nullopt, photo("linked"));
    ASSERT_EQ(photo("linked").dataState, MediaDataState::image);
    screen->log->clear();
    owner->written.clear();

    struct Case {
        const char* what;
        const char* linkName;
        std::function<void()> act;
        MediaDataState shown;
        bool writes;
    };
    const std::vector<Case> cases = {
        {"a picked photo", "plain", [&] { managers().upload(picture("pump"), std::nullopt, photo("plain")); },
         MediaDataState::image, true},
        {"a photo named outside its folder", "escaping",
         [&] { managers().upload(escaping, std::nullopt, photo("escaping")); }, MediaDataState::empty, false},
        {"an empty link over a photo", "linked", [&] { managers().upload(std::string(), photo("linked")); },
         MediaDataState::image, false},
        {"a photo dropped on a locked field", "locked",
         [&] { cells().dropMedia(picture("pump"), std::nullopt, std::nullopt, photo("locked")); },
         MediaDataState::empty, false},
    };
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(photo(c.linkName).dataState, c.shown) << c.what << (inRow() ? " in a row" : " on the form");
        EXPECT_EQ(written(c.linkName), c.writes) << c.what << (inRow() ? " in a row" : " on the form");
    }
}

INSTANTIATE_TEST_SUITE_P(FormAndRow, FieldEditorRoadTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& place) {
                             return place.param ? "InARow" : "OnTheForm";
                         });

}  // namespace fieldeditorroad
