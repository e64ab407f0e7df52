// Download and upload results for media fields on their way from the engine
// past the form: stored in the form's data source, the field's row redrawn,
// and a sub-form row's result handed to the row editor opened from the rows
// listing, by the kind of result it is.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rowmediaresults {

using namespace formscreen;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace rr = RIRavaRodidirov;

// The row editor opened from the rows listing: every media result it hears.
struct RowEditorLog final : plexora::SubFormCallBackDelegate {
    std::vector<std::string> log;
    std::optional<plexora::SubFormViewModel> subFormViewModel() const override { return std::nullopt; }
    std::optional<plexora::SubFormRecordViewModel> record() const override { return std::nullopt; }
    plexora::FieldViewModel viewModel(const FieldAccessPath&) const override { return {}; }
    std::shared_ptr<plexora::LookUpChoiceSelectionCallBackDelegate> lookupChoiceSelectionCallBackDelegate()
        const override {
        return nullptr;
    }
    std::shared_ptr<plexora::ChoiceSelectionCallBackDelegate> choiceSelectionCallBackDelegate()
        const override {
        return nullptr;
    }
    void locationUpdated(std::optional<double>, std::optional<double>, plexora::LocationState,
                         const FieldAccessPath&) override {}
    static std::string at(const Path& path, const plexora::SubFormViewModel& owner) {
        return path.entryId() + "." + path.fieldLinkName() + " of " + owner.fieldBase.linkName;
    }
    void media(const rr::Bytes& data, const Path& path, const std::string& sourcePath,
               const plexora::SubFormViewModel& owner) override {
        log.push_back("media " + at(path, owner) + " " + sourcePath + " " + std::to_string(data.size()));
    }
    void urlImage(const rr::Bytes&, const Path& path, const std::string& urlString,
                  const plexora::SubFormViewModel& owner) override {
        log.push_back("urlImage " + at(path, owner) + " " + urlString);
    }
    void urlImageDownLoadFailed(const Path& path, const std::string& urlString,
                                const plexora::SubFormViewModel& owner) override {
        log.push_back("urlImage failed " + at(path, owner) + " " + urlString);
    }
    void mediaDownLoadFailed(const Path& path, const std::string& sourcePath,
                             const plexora::SubFormViewModel& owner) override {
        log.push_back("media failed " + at(path, owner) + " " + sourcePath);
    }
    void mediaDownLoadSourcePathEmpty(const Path& path, const plexora::SubFormViewModel& owner) override {
        log.push_back("no file " + at(path, owner));
    }
    void uploadedData(const Path& path, const std::string& sourcePath,
                      const plexora::SubFormViewModel& owner) override {
        log.push_back("uploaded " + at(path, owner) + " " + sourcePath);
    }
};

struct ListingStub final : plexora::SubFormReportCallBackDelegate {
    std::optional<plexora::SubFormViewModel> shown;
    std::shared_ptr<RowEditorLog> editor = std::make_shared<RowEditorLog>();
    std::optional<plexora::SubFormViewModel> subFormViewModel() const override { return shown; }
    std::shared_ptr<plexora::SubFormCallBackDelegate> subFormCallBack() const override { return editor; }
    std::shared_ptr<plexora::SubFormCallBackDelegate> inlineRowEditor() const override { return nullptr; }
    bool isScreenAlive() const override { return true; }
    void workFlowActionsCompleted(const plexora::SubFormViewModel&) override {}
    void modifyToCurrentSenario(const plexora::SubFormViewModel& rows) override { shown = rows; }
    void setRecordExpanded(int) override {}
    void updateProgress(float, const FieldAccessPath&) override {}
    void changeLoader(const FieldAccessPath&, const std::optional<std::string>&, bool) override {}
    void changeLocationLoader(const FieldAccessPath&, bool) override {}
    void addedEntry(const rr::SubFormEntry&, const plexora::SubFormViewModel&) override {}
    void deletedEntry(const std::string&, const plexora::SubFormViewModel&) override {}
};

class RowMediaResultTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        form = parseForm(
            R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo", "appOwnerName": "owner",
                "fields": [
                {"type": "fileUpload", "linkName": "doc", "displayName": "Doc"},
                {"type": "subForm", "linkName": "items", "displayName": "Items",
                 "fields": [{"type": "image", "linkName": "receipt", "displayName": "Receipt"},
                            {"type": "fileUpload", "linkName": "manual", "displayName": "Manual"}],
                 "rows": [{"entryId": "r1", "values": {}}]}]})");
        setRowFile(receipt, "/files/r.png");
        setRowFile(manual, "/files/m.pdf");
        router = std::make_shared<plexora::FormRouter>();
        presenter = std::make_shared<plexora::FormPresenter>(view, std::make_shared<FakeInteractor>(), router,
                                                             plexora::FormPresenter::Options{});
        presenter->loadView(form, {});
        listing->shown = *rows();
        router->setSubFormReportCallBackDelegate(listing);
        view->calls.clear();
    }
    void setRowFile(const FieldAccessPath& path, const std::string& sourcePath) {
        auto items = std::static_pointer_cast<rr::SubFormField>(form.getField("items")->clone());
        rr::FieldValue value = rr::MediaFieldValue{};
        if (path.fieldLinkName() == "receipt") value = rr::ImageFieldValue{};
        std::visit(
            [&](auto& v) {
                if constexpr (std::is_base_of_v<rr::MediaFieldValueProtocol, std::decay_t<decltype(v)>>)
                    v.sourcePath = sourcePath;
            },
            value);
        items->updateEntry(path.entryId(), path, value);
        form.setField(items);
    }
    std::optional<plexora::SubFormViewModel> rows() const {
        const auto held = presenter->dataSource()->getViewModel(FieldAccessPath::field("items"));
        const auto* subForm = held.as<plexora::SubFormViewModel>();
        return subForm ? std::optional(*subForm) : std::nullopt;
    }
    // The row's value as the form's data source holds it: "<source path> <bytes held>".
    std::string rowValue(const FieldAccessPath& path) const {
        const auto shown = rows();
        const auto& values = shown->records.at(0).entry.values;
        const auto found = values.find(path);
        const auto* media = found == values.end() ? nullptr : rr::mediaValue(found->second);
        if (!media) return "none";
        const bool held = std::visit(
            [](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, rr::ImageFieldValue>)
                    return v.thumbnailData.has_value() || v.fileData.has_value();
                else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, rr::MediaFieldValue>)
                    return v.fileData.has_value();
                else
                    return false;
            },
            found->second);
        return media->sourcePath.value_or("-") + (held ? " held" : " not held");
    }

    rr::Form form;
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
    std::shared_ptr<plexora::FormRouter> router;
    std::shared_ptr<plexora::FormPresenter> presenter;
    std::shared_ptr<ListingStub> listing = std::make_shared<ListingStub>();
    const FieldAccessPath receipt = FieldAccessPath::subFormField("items", "r1", "receipt");
    const FieldAccessPath manual = FieldAccessPath::subFormField("items", "r1", "manual");
};

TEST_F(RowMediaResultTest, AFailedDownloadByAddressReachesTheEditorAsTheKindOfFieldItFailedFor) {
    presenter->urlImageDownLoadFailed(manual, "/files/m.pdf");
    presenter->urlImageDownLoadFailed(receipt, "/files/r.png");
    // A file is no picture: its failure is a failed media download.
    EXPECT_THAT(listing->editor->log, ElementsAre("media failed r1.manual of items /files/m.pdf",
                                                  "urlImage failed r1.receipt of items /files/r.png"));
    EXPECT_THAT(view->calls, ElementsAre("reload(1)", "reload(1)"));
    EXPECT_EQ(rowValue(manual), "/files/m.pdf not held");

    // A stale address changes nothing in the form; the editor judges its own row.
    view->calls.clear();
    listing->editor->log.clear();
    presenter->mediaDownLoadFailed(manual, "/files/older.pdf");
    EXPECT_THAT(view->calls, IsEmpty());
    EXPECT_THAT(listing->editor->log, ElementsAre("media failed r1.manual of items /files/older.pdf"));
}

TEST_F(RowMediaResultTest, ABytesAnswerByAddressForARowFileIsItsMedia) {
    presenter->urlImage(rr::Bytes(4, 'x'), manual, "/files/m.pdf");
    presenter->urlImage(rr::Bytes(2, 'y'), receipt, "/files/r.png");
    EXPECT_THAT(listing->editor->log, ElementsAre("media r1.manual of items /files/m.pdf 4",
                                                  "urlImage r1.receipt of items /files/r.png"));
    EXPECT_EQ(rowValue(manual), "/files/m.pdf held");
    EXPECT_EQ(rowValue(receipt), "/files/r.png held");
}

TEST_F(RowMediaResultTest, AnUploadedRowFileKeepsItsNewPlaceAndTheEditorHearsIt) {
    presenter->uploadedData(manual, "/server/new.pdf");
    EXPECT_EQ(rowValue(manual), "/server/new.pdf not held");
    EXPECT_THAT(view->calls, ElementsAre("reload(1)"));
    EXPECT_THAT(listing->editor->log, ElementsAre("uploaded r1.manual of items /server/new.pdf"));

    // A row that is gone takes nothing and tells nobody.
    view->calls.clear();
    listing->editor->log.clear();
    presenter->uploadedData(FieldAccessPath::subFormField("items", "gone", "manual"), "/server/x.pdf");
    EXPECT_THAT(view->calls, IsEmpty());
    EXPECT_THAT(listing->editor->log, IsEmpty());
}

TEST_F(RowMediaResultTest, OnlyARowsResultsGoPastTheForm) {
    presenter->uploadedData(FieldAccessPath::field("doc"), "/server/d.pdf");
    EXPECT_THAT(view->calls, IsEmpty()) << "a form field's upload stays in the engine's form";
    presenter->mediaDownLoadFailed(FieldAccessPath::field("doc"), "/files/d.pdf");
    presenter->mediaSourcePathEmpty(FieldAccessPath::field("doc"));
    presenter->mediaSourcePathEmpty(manual);
    EXPECT_THAT(listing->editor->log, ElementsAre("no file r1.manual of items"));
}

}  // namespace rowmediaresults
