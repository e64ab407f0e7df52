// The form's field editor as every field cell's delegate: each of the cell
// interface's requirements, in their declared order, called through that
// interface, with what the screen, the engine and the router then see; and
// the answers a cell gets once its screen has gone.

#include "FormScreenFixture.h"

#include "Form/Cells/FormCellDelegate.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/NameElements.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/ThemeInfo.h"

#include "UIKit/UIContextMenuConfiguration.h"
#include "UIKit/UIContextMenuInteraction.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace celldelegate {

using namespace formscreen;
using plexora::FieldViewModel;

// The screen as the presenter sees it, with a theme, a root view and force touch.
class DelegateScreen : public LoggingView {
public:
    std::shared_ptr<UIKit::UIView> root = std::make_shared<UIKit::UIView>();
    std::shared_ptr<UIKit::UIViewControllerPreviewing> previewing;
    std::optional<RIRavaRodidirov::ThemeInfo> theme() override {
        return RIRavaRodidirov::ThemeInfo::default_();
    }
    std::shared_ptr<UIKit::UIView> rootView() const override { return root; }
    void hideDisabledBanner(bool) override { calls.push_back("hideDisabledBanner"); }
    void hideDisabledBanner(const plexora::ViewModelColumnPosition&) override {
        calls.push_back("hideDisabledBanner(row)");
    }
    void reloadWebViewHeightForCells(const Positions&) override { calls.push_back("reloadWebViewHeight"); }
    std::shared_ptr<UIKit::UIViewControllerPreviewing> registerForPreviewing(
        const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>&,
        const std::shared_ptr<UIKit::UIView>&) override {
        calls.push_back("registerForPreviewing");
        return previewing;
    }
    void unregisterForPreviewing(const std::shared_ptr<UIKit::UIViewControllerPreviewing>&) override {
        calls.push_back("unregisterForPreviewing");
    }
};

// The router, recording which screen each event would open and for which field.
class DelegateRouter : public RecordingRouter {
public:
    std::shared_ptr<UIKit::UIViewController> preview = std::make_shared<UIKit::UIViewController>();
    std::shared_ptr<UIKit::UIContextMenuConfiguration> menu;
    bool delegateWasPresenter = false;
    std::weak_ptr<plexora::FormCellDelegate> presenter;

    void note(const std::string& call, const plexora::FieldViewModel& viewModel,
              const std::shared_ptr<plexora::FormCellDelegate>& delegate) {
        calls.push_back(call + " " + (viewModel ? viewModel->linkName() : std::string("-")));
        delegateWasPresenter = delegate && delegate == presenter.lock();
    }
    void presentSubFieldChoicePicker(const plexora::ChoiceSubFieldViewModel& subField,
                                     const FieldViewModel& viewModel, const std::shared_ptr<UIKit::UIView>&,
                                     std::weak_ptr<plexora::CountrySelectionDelegate>,
                                     std::weak_ptr<plexora::PrefixSelectionDelegate>) override {
        calls.push_back("presentSubFieldChoicePicker " + viewModel->linkName() + "." + subField.linkName);
    }
    void presentPhoneCodePicker(const plexora::PhoneNumberViewModel& viewModel,
                                const std::shared_ptr<UIKit::UIView>&,
                                std::weak_ptr<plexora::PhoneCodeSelectionDelegate>) override {
        calls.push_back("presentPhoneCodePicker " + viewModel.linkName());
    }
    void presentMapModifierController(const plexora::AddressViewModel& viewModel,
                                      const std::shared_ptr<UIKit::UIView>&,
                                      std::weak_ptr<plexora::AddressLocationModifierDelegate>) override {
        calls.push_back("presentMapModifierController " + viewModel.linkName());
    }
    void presentMediaController(const plexora::MediaRequest& request) override {
        const char* action = std::holds_alternative<plexora::MediaInputType>(request.action)    ? "input"
                             : std::holds_alternative<plexora::MediaOutputType>(request.action) ? "output"
                             : std::holds_alternative<plexora::AROutputType>(request.action)    ? "ar output"
                                                                                                : "sheet";
        calls.push_back(std::string("presentMediaController ") + action + " " + request.field->linkName());
    }
    std::shared_ptr<UIKit::UIViewController> previewviewingController(
        const FieldViewModel& viewModel,
        const std::shared_ptr<plexora::FormCellDelegate>& delegate) override {
        note("previewviewingController", viewModel, delegate);
        return preview;
    }
    void commitPreviewviewingController(const std::shared_ptr<UIKit::UIViewController>& controller,
                                        const FieldViewModel& viewModel,
                                        const std::shared_ptr<plexora::FormCellDelegate>& delegate) override {
        note(controller == preview ? "commitPreviewviewingController(preview)"
                                   : "commitPreviewviewingController",
             viewModel, delegate);
    }
    void commitContextConfiguration(const std::shared_ptr<UIKit::UIContextMenuConfiguration>&,
                                    const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>&,
                                    const FieldViewModel& viewModel,
                                    const std::shared_ptr<plexora::FormCellDelegate>& delegate) override {
        note("commitContextConfiguration", viewModel, delegate);
    }
    std::shared_ptr<UIKit::UIContextMenuConfiguration> contextMenuInteraction(
        const std::shared_ptr<UIKit::UIContextMenuInteraction>&, UIKit::CGPoint,
        const FieldViewModel& viewModel, const std::shared_ptr<plexora::FormCellDelegate>& delegate,
        const std::shared_ptr<UIKit::UIView>&) override {
        note("contextMenuInteraction", viewModel, delegate);
        return menu;
    }
};

constexpr const char* kDelegateFields = R"(
    {"type": "singleLine", "linkName": "note", "displayName": "Note"},
    {"type": "phoneNumber", "linkName": "phone", "displayName": "Phone", "region": "IN"},
    {"type": "name", "linkName": "who", "displayName": "Who", "subFields": [
        {"type": "prefix", "linkName": "prefix", "displayName": "Prefix",
         "choices": [{"key": "Mr.", "value": "Mr."}, {"key": "Ms.", "value": "Ms."}]},
        {"type": "firstName", "linkName": "first", "displayName": "First"},
        {"type": "lastName", "linkName": "last", "displayName": "Last"}]},
    {"type": "address", "linkName": "site", "displayName": "Site", "subFields": [
        {"type": "addressLine1", "linkName": "l1"}, {"type": "districtCity", "linkName": "city"}]},
    {"type": "radio", "linkName": "size", "displayName": "Size", "allowOther": true,
     "choices": [{"key": "s", "value": "Small"}, {"key": "l", "value": "Large"}]},
    {"type": "decisionBox", "linkName": "agree", "displayName": "Agree", "value": false},
    {"type": "image", "linkName": "photo", "displayName": "Photo"},
    {"type": "fileUpload", "linkName": "doc", "displayName": "Doc"},
    {"type": "audio", "linkName": "voice", "displayName": "Voice"},
    {"type": "video", "linkName": "clip", "displayName": "Clip"},
    {"type": "ar", "linkName": "pump", "displayName": "Pump"},
    {"type": "email", "linkName": "mail", "displayName": "Mail"},
    {"type": "email", "linkName": "locked", "displayName": "Locked", "disabled": true})";

class CellDelegateTest : public FormScreenFixture {
public:
    void SetUp() override {
        FormScreenFixture::SetUp();
        engine->log = screen->log;
        presenter = std::make_shared<plexora::FormPresenter>(screen, engine, router,
                                                             plexora::FormPresenter::Options{});
        router->presenter = presenter->fieldEditor();
        const auto form = parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [)" +
            std::string(kDelegateFields) + "]}");
        engine->current = form;
        presenter->loadView(form, {});
        forget();
    }
    FieldViewModel field(const std::string& linkName) const {
        return presenter->dataSource()->getViewModel(FieldAccessPath::field(linkName));
    }
    template <typename ViewModel>
    const ViewModel& typed(const std::string& linkName) {
        held.push_back(field(linkName));
        return *held.back().as<ViewModel>();
    }
    const plexora::SubFieldViewModelProtocol* subField(const std::string& linkName, std::size_t index) {
        held.push_back(field(linkName));
        return &plexora::common(
            held.back().as<plexora::CompositeFieldViewProtocol>()->subFieldViewModels()[index]);
    }
    // Forgets what was seen so far: the next call's effects stand alone.
    void forget() {
        screen->calls.clear();
        screen->log->clear();
        router->calls.clear();
        router->tasksRun.clear();
    }
    // What a call was seen doing, one part per witness that saw anything.
    std::string seen(const std::string& answer) const {
        std::string out = answer;
        const auto add = [&out](const char* who, const std::vector<std::string>& lines) {
            if (lines.empty()) return;
            out += std::string(out.empty() ? "" : " | ") + who + ":";
            for (const auto& line : lines) out += " " + line + ";";
        };
        add("screen", screen->calls);
        add("engine", *screen->log);
        add("router", router->calls);
        std::vector<std::string> tasks;
        for (const auto& task : router->tasksRun) tasks.push_back(task.urlString);
        add("tasks", tasks);
        return out;
    }

    std::shared_ptr<DelegateScreen> screen = std::make_shared<DelegateScreen>();
    std::shared_ptr<LoggingEngine> engine = std::make_shared<LoggingEngine>();
    std::shared_ptr<DelegateRouter> router = std::make_shared<DelegateRouter>();
    std::shared_ptr<plexora::FormPresenter> presenter;
    std::vector<FieldViewModel> held;
    std::shared_ptr<UIKit::UIView> tappedView = std::make_shared<UIKit::UIView>();
};

plexora::MediaMetaData dropped(const std::string& name) {
    plexora::MediaMetaData media;
    media.fileName = name;
    media.fileExtension = "bin";
    media.fileNameWithExtension = name + ".bin";
    media.data = RIRavaRodidirov::Bytes{1, 2, 3};
    return media;
}

TEST_F(CellDelegateTest, EveryRequirementInItsDeclaredOrderReachesItsAnswer) {
    using Call = std::function<std::string(CellDelegateTest&, plexora::FormCellDelegate&)>;
    struct Row {
        int number;
        const char* requirement;
        Call call;
        const char* expected;
    };
    const RIRavaRodidirov::OpenUrlTask task{"https://example.com/help",
                                            RIRavaRodidirov::WindowType::sameWindow(),
                                            {},
                                            std::nullopt,
                                            std::nullopt,
                                            "",
                                            false};
    const Row rows[] = {
        {1, "theme", [](auto&, auto& d) { return std::string(d.theme() ? "a theme" : "no theme"); },
         "a theme"},
        {2, "sourceView",
         [](auto& t, auto& d) { return std::string(d.sourceView() == t.screen->root ? "root" : "other"); },
         "root"},
        {3, "maskType",
         [](auto& t, auto& d) {
             return std::string(d.maskType(t.field("photo")) == plexora::MaskType::notNeeded &&
                                        d.maskType(FieldViewModel{}) == plexora::MaskType::notNeeded
                                    ? "notNeeded"
                                    : "masked");
         },
         "notNeeded"},
        {4, "formApplication", [](auto&, auto& d) { return d.formApplication()->appOwnerName; }, "owner"},
        {5, "disableMode",
         [](auto&, auto& d) {
             return std::string(d.disableMode() == plexora::DisableMode::default_ ? "default" : "special");
         },
         "default"},
        {6, "shouldShowAccessoryView",
         [](auto& t, auto& d) {
             return std::string(d.shouldShowAccessoryView(t.field("site")) ? "bar" : "no bar");
         },
         "bar"},
        {7, "accessoryContents",
         [](auto& t, auto& d) {
             return std::to_string(d.accessoryContents(t.field("site")).size()) + " items";
         },
         "1 items"},
        {8, "willBeginEditing",
         [](auto& t, auto& d) {
             t.presenter->dataSource()->setErrorMessage(FieldAccessPath::field("note"), "Wrong");
             t.forget();
             d.willBeginEditing(t.field("note"));
             return std::string(t.field("note")->fieldBase.error ? "error kept" : "error cleared");
         },
         "error cleared | screen: beginUpdates; endUpdates;"},
        {9, "didBeginEditing",
         [](auto& t, auto& d) {
             d.didBeginEditing(t.field("note"), t.tappedView);
             return std::string();
         },
         "screen: hideDisabledBanner;"},
        {10, "didChange",
         [](auto& t, auto& d) {
             d.didChange("Pump", t.field("note"), true, t.tappedView);
             return std::string();
         },
         "screen: beginUpdates; endUpdates; | engine: write note=Pump; rule note;"},
        {11, "didEndEditing",
         [](auto& t, auto& d) {
             d.didEndEditing("Pump 4", t.field("note"));
             return std::string();
         },
         "engine: write note=Pump 4; onUserInput note;"},
        {12, "willBeginEditing(sub-field)",
         [](auto& t, auto& d) {
             t.presenter->dataSource()->setErrorMessage(FieldAccessPath::field("who"), "Wrong");
             t.forget();
             d.willBeginEditing(t.subField("who", 1), t.field("who"));
             return std::string(t.field("who")->fieldBase.error ? "error kept" : "error cleared");
         },
         "error cleared | screen: beginUpdates; endUpdates;"},
        {13, "didBeginEditing(sub-field)",
         [](auto& t, auto& d) {
             d.didBeginEditing(t.subField("who", 1), t.field("who"), t.tappedView);
             return std::string();
         },
         "screen: hideDisabledBanner;"},
        {14, "didChange(sub-field)",
         [](auto& t, auto& d) {
             d.didChange("Asha", t.subField("who", 1), t.field("who"), false, t.tappedView);
             return std::string();
         },
         "engine: write who.first=Asha; rule who;"},
        {15, "didEndEditing(sub-field)",
         [](auto& t, auto& d) {
             d.didEndEditing("Asha", t.subField("who", 1), t.field("who"));
             return std::string();
         },
         "engine: write who.first=Asha; onUserInput who.first;"},
        {16, "didPress",
         [](auto& t, auto& d) {
             d.didPress(t.subField("who", 0), t.field("who"), t.tappedView);
             d.didPress(&t.template typed<plexora::PhoneNumberViewModel>("phone").countryCode(),
                        t.field("phone"), t.tappedView);
             return std::string();
         },
         "screen: hideDisabledBanner; hideDisabledBanner; | router: presentSubFieldChoicePicker who.prefix; "
         "presentPhoneCodePicker phone;"},
        {17, "didBeginEditingOtherChoice",
         [](auto& t, auto& d) {
             d.didBeginEditingOtherChoice(t.field("size"), t.tappedView);
             return std::string();
         },
         "screen: hideDisabledBanner;"},
        {18, "didChangeOtherChoice",
         [](auto& t, auto& d) {
             d.selected({.isOtherChoice = true, .key = plexora::ChoiceModel::OTHER_CHOICE_KEY()},
                        t.field("size"));
             t.forget();
             d.didChangeOtherChoice("Huge", t.field("size"), t.tappedView);
             // Kept on screen only: the form hears of it once the text is finished.
             const auto* size = t.field("size").template as<plexora::ChoiceViewModelProtocol>();
             return size->selectedChoiceModels().at(0).value;
         },
         "Huge"},
        {19, "didEndEditingOtherChoice",
         [](auto& t, auto& d) {
             d.didEndEditingOtherChoice("Huge", t.field("size"));
             return std::string();
         },
         "engine: write size={Huge:Huge}; onUserInput size Huge; rule size;"},
        {20, "accessoryInputView",
         [](auto& t, auto& d) {
             d.accessoryInputView({"Map", "", plexora::KeyboardAccessoryContentType::maps, {}},
                                  t.field("site"), t.tappedView);
             d.accessoryInputView({"Contacts", "", plexora::KeyboardAccessoryContentType::contacts, {}},
                                  t.field("who"), t.tappedView);
             return std::string();
         },
         "router: presentMapController; presentContactsController;"},
        {22, "showDisabledFieldAlert",
         [](auto& t, auto& d) {
             d.showDisabledFieldAlert(t.field("locked"));
             return std::string();
         },
         "screen: endEditing; showDisabledBanner;"},
        {23, "showDisabledFieldAlert(sub-field)",
         [](auto& t, auto& d) {
             d.showDisabledFieldAlert(t.field("who"), *t.subField("who", 1));
             return std::string();
         },
         "screen: endEditing; showDisabledBanner;"},
        {24, "hideDisabledBanner",
         [](auto& t, auto& d) {
             d.hideDisabledBanner(t.field("note"));
             return std::string();
         },
         "screen: hideDisabledBanner(row);"},
        {25, "switchValueChanged",
         [](auto& t, auto& d) {
             d.switchValueChanged(true, t.field("agree"));
             return std::string();
         },
         "screen: hideDisabledBanner; | engine: write agree=yes; onUserInput agree; rule agree;"},
        {26, "selected",
         [](auto& t, auto& d) {
             const auto* size = t.field("size").template as<plexora::ChoiceViewModelProtocol>();
             d.selected(size->choiceModels().at(1), t.field("size"));
             return std::string();
         },
         "screen: hideDisabledBanner; | engine: write size={l:Large}; onUserInput size l; rule size;"},
        {27, "deSelected",
         [](auto& t, auto& d) {
             const auto* size = t.field("size").template as<plexora::ChoiceViewModelProtocol>();
             d.deSelected(size->choiceModels().at(1), t.field("size"));
             return std::string();
         },
         "screen: hideDisabledBanner; | engine: write size={}; onUserInput size l; rule size;"},
        {28, "tapped",
         [](auto& t, auto& d) {
             d.tapped(t.field("size"), t.tappedView);
             return std::string();
         },
         "screen: hideDisabledBanner; | router: presentChoicePicker;"},
        {29, "mediaInputTapped",
         [](auto& t, auto& d) {
             d.mediaInputTapped(t.field("photo"), plexora::MediaInputType::camera, t.tappedView);
             return std::string();
         },
         "screen: hideDisabledBanner; | router: presentMediaController input photo;"},
        {30, "mediaOutputTapped",
         [](auto& t, auto& d) {
             d.mediaOutputTapped(t.field("doc"), plexora::MediaOutputType::view, t.tappedView);
             return std::string();
         },
         "screen: hideDisabledBanner; | router: presentMediaController output doc;"},
        {31, "arOutputTapped",
         [](auto& t, auto& d) {
             d.arOutputTapped(t.field("pump"), plexora::AROutputType::edit, t.tappedView);
             return std::string();
         },
         "screen: hideDisabledBanner; | router: presentMediaController ar output pump;"},
        {32, "downloadARThumbnail",
         [](auto& t, auto& d) {
             return std::string(d.downloadARThumbnail(t.template typed<plexora::ARViewModel>("pump"))
                                    ? "a thumbnail"
                                    : "no thumbnail");
         },
         "no thumbnail"},
        {33, "modifyLocationTapped",
         [](auto& t, auto& d) {
             d.modifyLocationTapped(t.field("site").template as<plexora::CompositeFieldViewProtocol>(),
                                    t.tappedView);
             return std::string();
         },
         "router: presentMapModifierController site;"},
        {34, "didLoad",
         [](auto& t, auto& d) {
             d.didLoad(t.field("note"), 120);
             return std::string();
         },
         "screen: beginUpdates; endUpdates;"},
        {35, "execute",
         [task](auto&, auto& d) {
             d.execute(task, FieldViewModel{});
             return std::string();
         },
         "router: execute; | tasks: https://example.com/help;"},
        {36, "dropMedia",
         [](auto& t, auto& d) {
             d.dropMedia(dropped("scan"), std::nullopt, std::nullopt,
                         t.template typed<plexora::FileUploadViewModel>("doc"));
             d.dropMedia(dropped("memo"), plexora::RecordLimit{1, 5}, std::nullopt,
                         t.template typed<plexora::AudioViewModel>("voice"));
             d.dropMedia(dropped("memo"), std::nullopt, std::nullopt,
                         t.template typed<plexora::AudioViewModel>("voice"));  // no length: no upload
             d.dropMedia(dropped("walk"), plexora::RecordLimit{0, 42}, std::nullopt,
                         t.template typed<plexora::VideoViewModel>("clip"));
             // A recording keeps the file and the length it was dropped with.
             const auto recording = [](const std::string& linkName, const auto* media) {
                 const auto& length = media->recordedDuration;
                 return " | " + linkName + " " +
                        (media->data ? media->data->fileName : std::string("empty")) + " " +
                        (length ? std::to_string(length->minutes * 60 + length->seconds) + "s"
                                : std::string("no length"));
             };
             return std::string(t.field("doc").template as<plexora::FileUploadViewModel>()->data
                                    ? "doc filled"
                                    : "doc empty") +
                    recording("voice", t.field("voice").template as<plexora::AudioViewModel>()) +
                    recording("clip", t.field("clip").template as<plexora::VideoViewModel>());
         },
         "doc filled | voice memo 65s | clip walk 42s | screen: hideDisabledBanner; reload(1); "
         "hideDisabledBanner; reload(1); hideDisabledBanner; hideDisabledBanner; reload(1); | engine: "
         "redraw animated; write doc=?; onUserInput doc; rule doc; redraw animated; write voice=?; "
         "onUserInput voice; rule voice; redraw animated; write clip=?; onUserInput clip; rule clip;"},
        {37, "dropAddress",
         [](auto& t, auto& d) {
             d.dropAddress(RIRavaRodidirov::AddressElements{"1 Main St", "", "Pune", "MH", "411001", "India"},
                           t.template typed<plexora::AddressViewModel>("site"));
             return std::string();
         },
         "screen: hideDisabledBanner; reload(1); | engine: redraw animated; write site.l1=1 Main St; write "
         "site.city=Pune; onUserInput site; rule site;"},
        {38, "dropName",
         [](auto& t, auto& d) {
             d.dropName(plexora::NameElements{"Ms.", "Asha", "Rao", ""},
                        t.template typed<plexora::NameViewModel>("who"));
             return std::string();
         },
         "screen: hideDisabledBanner; reload(1); | engine: redraw animated; write who.prefix={Ms.:Ms.}; "
         "write who.first=Asha; write who.last=Rao; onUserInput who; rule who;"},
        {39, "dropPhoneNumber",
         [](auto& t, auto& d) {
             d.dropPhoneNumber("9876543210", std::nullopt,
                               t.template typed<plexora::PhoneNumberViewModel>("phone"));
             return std::string();
         },
         "screen: hideDisabledBanner; reload(1); | engine: redraw animated; write phone=(+91)9876543210; "
         "onUserInput phone; rule phone;"},
        {40, "dropEmail",
         [](auto& t, auto& d) {
             d.dropEmail("ann@example.com", t.template typed<plexora::SingleLineViewModel>("mail"));
             d.dropEmail("ann@example.com", t.template typed<plexora::SingleLineViewModel>("locked"));
             return std::string();
         },
         "screen: hideDisabledBanner; reload(1); | engine: redraw animated; write mail=ann@example.com; "
         "onUserInput mail; rule mail;"},
        {41, "registerForPreviewing",
         [](auto& t, auto& d) {
             return std::string(d.registerForPreviewing(nullptr, t.tappedView) ? "a context" : "no context");
         },
         "no context | screen: registerForPreviewing;"},
        {42, "unregisterForPreviewing",
         [](auto&, auto& d) {
             d.unregisterForPreviewing(nullptr);
             return std::string();
         },
         "screen: unregisterForPreviewing;"},
        {43, "previewviewingController",
         [](auto& t, auto& d) {
             const bool same = d.previewviewingController(t.field("photo")) == t.router->preview;
             return std::string(same && t.router->delegateWasPresenter
                                    ? "router's preview, presenter as delegate"
                                    : "other");
         },
         "router's preview, presenter as delegate | router: previewviewingController photo;"},
        {44, "commitPreviewviewingController",
         [](auto& t, auto& d) {
             d.commitPreviewviewingController(t.router->preview, t.field("photo"));
             return std::string(t.router->delegateWasPresenter ? "presenter as delegate" : "other delegate");
         },
         "presenter as delegate | router: commitPreviewviewingController(preview) photo;"},
        {45, "commitContextConfiguration",
         [](auto& t, auto& d) {
             d.commitContextConfiguration(nullptr, nullptr, t.field("clip"));
             return std::string(t.router->delegateWasPresenter ? "presenter as delegate" : "other delegate");
         },
         "presenter as delegate | router: commitContextConfiguration clip;"},
        {46, "contextMenuInteraction",
         [](auto& t, auto& d) {
             t.router->menu = std::make_shared<UIKit::UIContextMenuConfiguration>("clip", nullptr);
             const bool same =
                 d.contextMenuInteraction(nullptr, {3, 4}, t.field("clip"), t.tappedView) == t.router->menu;
             return std::string(
                 same && t.router->delegateWasPresenter ? "router's menu, presenter as delegate" : "other");
         },
         "router's menu, presenter as delegate | router: contextMenuInteraction clip;"},
        {47, "beginUpdates",
         [](auto&, auto& d) {
             d.beginUpdates();
             return std::string();
         },
         "screen: beginUpdates;"},
        {48, "endUpdates",
         [](auto&, auto& d) {
             d.endUpdates();
             return std::string();
         },
         "screen: endUpdates;"},
    };
    int last = 0;
    const auto editor = presenter->fieldEditor();
    plexora::FormCellDelegate& delegate = *editor;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.number) + " " + row.requirement);
        EXPECT_GT(row.number, last);  // the table keeps the declared order
        last = row.number;
        forget();
        const std::string answer = row.call(*this, delegate);
        EXPECT_EQ(seen(answer), row.expected);
    }
}

TEST_F(CellDelegateTest, ACellOutlivingItsScreenGetsTheDefaultsAndChangesNothing) {
    auto gone = std::make_shared<DelegateScreen>();
    gone->mode = plexora::FormViewMode::regular;
    auto orphan =
        std::make_shared<plexora::FormPresenter>(gone, engine, router, plexora::FormPresenter::Options{});
    orphan->loadView(*engine->current, {});
    const auto editor = orphan->fieldEditor();
    plexora::FormCellDelegate& delegate = *editor;
    EXPECT_EQ(delegate.viewMode(), plexora::FormViewMode::regular);
    EXPECT_TRUE(delegate.theme());

    const auto note = orphan->dataSource()->getViewModel(FieldAccessPath::field("note"));
    gone.reset();
    forget();
    EXPECT_EQ(delegate.viewMode(), plexora::FormViewMode::compact);
    EXPECT_FALSE(delegate.theme());
    EXPECT_FALSE(delegate.sourceView());
    EXPECT_FALSE(delegate.registerForPreviewing(nullptr, tappedView));
    delegate.beginUpdates();
    delegate.endUpdates();
    delegate.showDisabledFieldAlert(note);
    delegate.didBeginEditing(note, tappedView);
    // The task still runs, with no field to read.
    delegate.execute({"https://example.com",
                      RIRavaRodidirov::WindowType::sameWindow(),
                      {},
                      std::nullopt,
                      std::nullopt,
                      "",
                      false},
                     FieldViewModel{});
    EXPECT_EQ(seen(""), "router: execute; | tasks: https://example.com;");
}

}  // namespace celldelegate
