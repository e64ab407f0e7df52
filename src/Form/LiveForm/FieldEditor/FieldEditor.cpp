// The editor's taps, drops, previews and queries. A tap or a drop works on
// the screen's own copy of the field, never the cell's, which may be stale.
// A context menu's commit is handed over at once: the router waits for the
// end of the commit animation itself, and a completion added from within
// another completion would never run.
#include "Form/LiveForm/FieldEditor/FieldEditor.h"

#include "Form/LiveForm/FieldEditor/FieldEditorHost.h"
#include "Form/LiveForm/FormProtocols.h"
#include "Form/LiveForm/Managers/FormManagerDelegates.h"
#include "Form/LiveForm/Managers/MediaRequest.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/KeyboardAccessoryContent.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

namespace plexora {

FieldEditorHost::~FieldEditorHost() = default;

FieldEditor::FieldEditor(std::unique_ptr<FieldEditorHost> host) : m_host(std::move(host)) {}

FieldEditor::~FieldEditor() = default;

std::optional<RIRavaRodidirov::FieldAccessPath> FieldEditor::heldPath(
    const FieldViewModelProtocol& field) const {
    auto path = m_host->pathOf(field);
    if (!path || !m_host->storedField(*path)) return std::nullopt;
    return path;
}

// --- Queries --------------------------------------------------------------------------------

bool FieldEditor::shouldShowAccessoryView(FieldRef viewModel) const {
    const auto path = viewModel ? heldPath(*viewModel) : std::nullopt;
    if (!path) return false;
    const FieldViewModel stored = m_host->storedField(*path);
    const auto* accessory = stored.as<AccessoryContentProtocol>();
    return accessory && accessory->shouldShowAccessory();
}

std::vector<KeyboardAccessoryContent> FieldEditor::accessoryContents(FieldRef viewModel) const {
    const auto path = viewModel ? heldPath(*viewModel) : std::nullopt;
    if (!path) return {};
    const FieldViewModel stored = m_host->storedField(*path);
    const auto* accessory = stored.as<AccessoryContentProtocol>();
    return accessory ? accessory->filteredAccessoryContents() : std::vector<KeyboardAccessoryContent>{};
}

// --- Locked fields -----------------------------------------------------------------------------

void FieldEditor::showDisabledFieldAlert(FieldRef) {
    m_host->showLockedBanner();
}

void FieldEditor::showDisabledFieldAlert(FieldRef viewModel, const SubFieldViewModelProtocol&) {
    showDisabledFieldAlert(viewModel);
}

void FieldEditor::hideDisabledBanner(FieldRef except) {
    if (const auto path = except ? m_host->pathOf(*except) : std::nullopt) m_host->hideCellBanners(*path);
}

// --- Taps and drops ---------------------------------------------------------------------------

template <typename Action>
void FieldEditor::openManager(FieldRef viewModel, Action action, const View& view) {
    const auto path = viewModel ? heldPath(*viewModel) : std::nullopt;
    if (!path) return;
    const FieldViewModel current = m_host->storedField(*path);
    // Only an AR field takes an AR action, and loses its error for it.
    if constexpr (std::is_same_v<Action, AROutputType>)
        if (!current.as<ARViewModel>()) return;
    m_host->clearError(*path, FieldEditorHost::ClearedBy::tap);
    if (auto* screens = m_host->fieldScreens())
        screens->presentMediaController(MediaRequest{current, action, view, m_host->editor()});
}

// Audio and signature fields have no typed inputs: their cells open them
// without a type, and the router opens nothing for one.
void FieldEditor::mediaInputTapped(FieldRef viewModel, MediaInputType type, const View& view) {
    openManager(viewModel, type, view);
}

void FieldEditor::mediaOutputTapped(FieldRef viewModel, MediaOutputType type, const View& view) {
    openManager(viewModel, type, view);
}

void FieldEditor::arOutputTapped(FieldRef viewModel, AROutputType type, const View& view) {
    openManager(viewModel, type, view);
}

void FieldEditor::dropMedia(const MediaMetaData& media, const std::optional<RecordLimit>& duration,
                            const std::optional<std::unordered_map<std::string, std::any>>&,
                            const MediaFieldViewModelProtocol& viewModel) {
    const auto path = heldPath(viewModel);
    if (!path) return;
    // A locked or hidden field takes no drop.
    const FieldViewModel current = m_host->storedField(*path);
    if (current->isDisabledOrReadOnly() || current->fieldBase.isHidden) return;
    m_host->clearError(*path, FieldEditorHost::ClearedBy::drop);
    // A recording without its length is not taken: its limit could not be checked.
    const double seconds = duration ? duration->minutes * 60.0 + duration->seconds : 0;
    if (const auto* image = dynamic_cast<const ImageViewModel*>(&viewModel))
        upload(media, std::nullopt, *image);
    else if (const auto* file = dynamic_cast<const FileUploadViewModel*>(&viewModel))
        upload(media, *file);
    else if (const auto* audio = dynamic_cast<const AudioViewModel*>(&viewModel); audio && duration)
        upload(media, seconds, *audio);
    else if (const auto* video = dynamic_cast<const VideoViewModel*>(&viewModel); video && duration)
        upload(media, seconds, *video);
}

// --- Previews and context menus ---------------------------------------------------------------

std::shared_ptr<UIKit::UIViewController> FieldEditor::previewviewingController(FieldRef viewModel) {
    auto* screens = m_host->fieldScreens();
    return screens ? screens->previewviewingController(viewModel, m_host->editor()) : nullptr;
}

void FieldEditor::commitPreviewviewingController(const std::shared_ptr<UIKit::UIViewController>& controller,
                                                 FieldRef viewModel) {
    if (auto* screens = m_host->fieldScreens())
        screens->commitPreviewviewingController(controller, viewModel, m_host->editor());
}

void FieldEditor::commitContextConfiguration(
    const std::shared_ptr<UIKit::UIContextMenuConfiguration>& configuration,
    const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>& animator, FieldRef viewModel) {
    auto* screens = m_host->fieldScreens();
    if (viewModel && screens)
        screens->commitContextConfiguration(configuration, animator, viewModel, m_host->editor());
}

std::shared_ptr<UIKit::UIContextMenuConfiguration> FieldEditor::contextMenuInteraction(
    const std::shared_ptr<UIKit::UIContextMenuInteraction>& interaction, UIKit::CGPoint location,
    FieldRef viewModel, const View& referenceView) {
    auto* screens = m_host->fieldScreens();
    return screens ? screens->contextMenuInteraction(interaction, location, viewModel, m_host->editor(),
                                                     referenceView)
                   : nullptr;
}

}  // namespace plexora
