// The AR field's manager: the model library or the edit and remove sheet,
// the viewer on the field's model, the removal confirmation, the context
// menu and peek actions, and the viewer's and library's requests passed to
// the delegate with the field they were opened for.
#include "Form/LiveForm/Managers/FormFieldManagers.h"

#include "Form/AugmentedReality/ARListCompositionalCollectionViewController.h"
#include "Form/AugmentedReality/ARView/ARViewController.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/Managers/ManagerSupport.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIContextMenuConfiguration.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIMenu.h"

namespace plexora {

namespace {

bool arViewerAvailable() {
    return UIKit::UIDevice::isSystemVersionAtLeast(11, 3);
}

// The field a viewer was opened for, from its user info.
std::optional<ARViewModel> openedFor(const ARViewController& viewer) {
    const auto& info = viewer.userInfo();
    if (!info || info->empty()) return std::nullopt;
    if (const auto* field = std::any_cast<ARViewModel>(&info->begin()->second)) return *field;
    return std::nullopt;
}

}  // namespace

// The viewer's and the library's delegate: the manager is no shared object,
// so this part of it is, and it lives exactly as long.
class FormARPickerManager::ScreenDelegate final : public ARViewControllerDelegate,
                                                  public ARListCompositionalCollectionViewControllerDelegate {
public:
    explicit ScreenDelegate(FormARPickerManager& manager) : m_manager(manager) {}
    FormViewMode viewMode() const override { return m_manager.viewMode(); }

    void arViewControllerDidSelectModel(ARViewController& viewer, const RIRavaRodidirov::ARModel& model,
                                        const std::vector<RIRavaRodidirov::ARTag>& annotation) override {
        viewer.dismiss(true);
        const auto field = openedFor(viewer);
        auto owner = m_manager.delegate.lock();
        if (field && owner) owner->didSelect(model, annotation, *field);
    }
    void arViewControllerDownloadAssetForModel(ARViewController& viewer,
                                               const RIRavaRodidirov::ARModel& model,
                                               DataCompletion completion) override {
        const auto field = openedFor(viewer);
        auto owner = m_manager.delegate.lock();
        if (field && owner) owner->downloadARAsset(model, *field, std::move(completion));
    }
    void arViewControllerDownloadMarkers(ARViewController& viewer, MarkersCompletion completion) override {
        const auto field = openedFor(viewer);
        auto owner = m_manager.delegate.lock();
        if (field && owner) owner->downloadARMarkers(*field, std::move(completion));
    }
    void arViewControllerDetailsForModel(ARViewController& viewer, const RIRavaRodidirov::ARModel& model,
                                         DetailsCompletion completion) override {
        const auto field = openedFor(viewer);
        auto owner = m_manager.delegate.lock();
        if (!field || !owner) return;
        owner->downloadAnnotation(model, *field,
                                  [completion = std::move(completion), details = model.details](
                                      RIRavaRodidirov::Result<std::vector<RIRavaRodidirov::ARTag>> tags) {
                                      if (!completion) return;
                                      if (!tags) return completion(Base::makeUnexpected(tags.error()));
                                      completion(ARModelTagsAndDetails{tags.value(), details});
                                  });
    }

    void fetchARSets(const ARViewModel& field, SetsCompletion completion) override {
        if (auto owner = m_manager.delegate.lock()) owner->fetchARSets(field, std::move(completion));
    }
    void downloadThumbnail(const RIRavaRodidirov::ARModel& model, const ARViewModel& field,
                           DataCompletion completion) override {
        if (auto owner = m_manager.delegate.lock())
            owner->downloadThumbnail(model, field, std::move(completion));
    }
    void downloadARAsset(const RIRavaRodidirov::ARModel& model, const ARViewModel& field,
                         DataCompletion completion) override {
        if (auto owner = m_manager.delegate.lock())
            owner->downloadARAsset(model, field, std::move(completion));
    }
    void downloadARMarkers(const ARViewModel& field, MarkersCompletion completion) override {
        if (auto owner = m_manager.delegate.lock()) owner->downloadARMarkers(field, std::move(completion));
    }
    void downloadAnnotation(const RIRavaRodidirov::ARModel& model, const ARViewModel& field,
                            TagsCompletion completion) override {
        if (auto owner = m_manager.delegate.lock())
            owner->downloadAnnotation(model, field, std::move(completion));
    }
    void didSelect(const RIRavaRodidirov::ARModel& model,
                   const std::vector<RIRavaRodidirov::ARTag>& annotation, const ARViewModel& field) override {
        if (auto owner = m_manager.delegate.lock()) owner->didSelect(model, annotation, field);
    }
    void showARLimitationBanner() override {
        if (auto owner = m_manager.delegate.lock()) owner->showARLimitationBanner();
    }

private:
    FormARPickerManager& m_manager;
};

FormARPickerManager::FormARPickerManager() : m_screenDelegate(std::make_shared<ScreenDelegate>(*this)) {}
FormARPickerManager::~FormARPickerManager() = default;

FormViewMode FormARPickerManager::viewMode() const {
    auto owner = delegate.lock();
    return owner ? owner->viewMode() : FormViewMode::compact;
}

std::optional<std::string> FormARPickerManager::toolTip() const {
    return sheetTitle(viewModel, viewMode());
}

void FormARPickerManager::present() {
    record("present()");
    const auto* field = viewModel.as<ARViewModel>();
    if (!field) return;
    if (!field->model) {
        auto library = UIKit::UIViewController::make<ARListCompositionalCollectionViewController>(
            *field,
            std::static_pointer_cast<ARListCompositionalCollectionViewControllerDelegate>(m_screenDelegate));
        library->setTitle(field->displayName());
        auto frame = ChoiceSelectionNavigationController::wrap(library);
        auto sheet = UIKit::UIViewController::make<DraggableViewController>(
            frame, referenceView.lock(), std::nullopt,
            UIKit::UIPopoverArrowDirection::up | UIKit::UIPopoverArrowDirection::down);
        sheet->setBackgroundColor(FormARColorConstants::arListBackgroundColor());
        presentScreen(sheet);
        return;
    }
    const auto style = referenceView.lock() ? UIKit::UIAlertControllerStyle::actionSheet
                                            : UIKit::UIAlertControllerStyle::alert;
    auto sheet = std::make_shared<UIKit::UIAlertController>(toolTip(), std::nullopt, style);
    std::weak_ptr<const void> alive = lifetime();
    if (arViewerAvailable()) sheet->addAction(sheetOption("ar.editmodel", alive, [this] { editModel(); }));
    sheet->addAction(sheetOption("ar.removemodel", alive, [this] { showDeleteModelAlert(); }));
    sheet->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIKit::UIAlertActionStyle::cancel));
    showSheet(sheet);
}

void FormARPickerManager::present(AROutputType type) {
    record("present(output: " + std::to_string(int(type)) + ")");
    if (type == AROutputType::delete_) return showDeleteModelAlert();
    editModel();
}

std::shared_ptr<UIKit::UIViewController> FormARPickerManager::arViewer() {
    const auto* field = viewModel.as<ARViewModel>();
    if (!arViewerAvailable() || !field || !field->model) return nullptr;
    // The viewer carries the field it was opened for.
    ARUserInfo info{{field->linkName(), *field}};
    return UIKit::UIViewController::make<ARViewController>(
        *field->model, ARViewMode::write, field->shouldAnnotate,
        std::static_pointer_cast<ARViewControllerDelegate>(m_screenDelegate), std::weak_ptr<UIKit::UIView>(),
        std::weak_ptr<UIKit::UIViewController>(), std::move(info));
}

void FormARPickerManager::editModel() {
    record("editModel()");
    if (auto viewer = arViewer()) return presentScreen(viewer);
    if (auto owner = delegate.lock()) owner->showARLimitationBanner();
}

void FormARPickerManager::showDeleteModelAlert() {
    record("showDeleteModelAlert()");
    const auto* field = viewModel.as<ARViewModel>();
    if (!field) return;
    // The confirmation removes the field it was shown for.
    std::weak_ptr<FormARPickerManagerDelegate> owner = delegate;
    showSheet(removalConfirmation(
        "ar.remove.confirm", "ar.removemodel", referenceView.lock() != nullptr,
        Base::weakCallback(
            owner, [copy = *field](FormARPickerManagerDelegate& alive) { alive.deleteARModel(copy); })));
}

std::shared_ptr<UIKit::UIMenu> FormARPickerManager::menu() {
    const auto* field = viewModel.as<ARViewModel>();
    if (!field || !field->model) return nullptr;
    std::weak_ptr<const void> alive = lifetime();
    return UIKit::UIMenu::make(
        "", {UIKit::UIAction::make(KQLocalizedString("ar.removemodel"), UIKit::UIImage::systemNamed("trash"),
                                   {}, UIKit::UIMenuElementAttributes::destructive,
                                   UIKit::UIMenuElementState::off, [this, alive](UIKit::UIAction&) {
                                       if (alive.lock()) showDeleteModelAlert();
                                   })});
}

std::shared_ptr<UIKit::UIContextMenuConfiguration> FormARPickerManager::contextMenuConfiguration() {
    record("contextMenuConfiguration()");
    const auto* field = viewModel.as<ARViewModel>();
    if (!field || !field->model) return nullptr;
    std::weak_ptr<const void> alive = lifetime();
    return std::make_shared<UIKit::UIContextMenuConfiguration>(
        "", [this, alive](const auto&) { return alive.lock() ? menu() : nullptr; },
        [this, alive]() -> std::shared_ptr<UIKit::UIViewController> {
            return alive.lock() ? arViewer() : nullptr;
        });
}

std::vector<std::shared_ptr<UIKit::UIAction>> FormARPickerManager::previewActionItems() const {
    const auto* field = viewModel.as<ARViewModel>();
    if (!field || !field->model) return {};
    std::weak_ptr<const void> alive = lifetime();
    auto* self = const_cast<FormARPickerManager*>(this);
    auto action = [self, alive](const char* key, void (FormARPickerManager::*step)()) {
        return UIKit::UIAction::make(KQLocalizedString(key), nullptr, {},
                                     UIKit::UIMenuElementAttributes::none, UIKit::UIMenuElementState::off,
                                     [self, alive, step](UIKit::UIAction&) {
                                         if (alive.lock()) (self->*step)();
                                     });
    };
    return {action("ar.editmodel", &FormARPickerManager::editModel),
            action("ar.removemodel", &FormARPickerManager::showDeleteModelAlert)};
}

}  // namespace plexora
