#pragma once
// The live form screen as its presenter and its engine see it. The engine
// needs two answers (error screens and the state-restoration activity); the
// presenter drives the rest: loaders, banners, bar buttons and title, the
// table's reloads and in-place refreshes, the footer and the two ways of
// closing. Everything past the engine's two has an empty default, so a
// stand-in screen answers only what it records.

#include "Form/Cells/FormCellDelegate.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "PluginController/LoaderCompletionType.h"

#include "RIRavaRodidirov/ThemeInfo.h"

#include "Base/Error.h"
#include "Foundation/Forward.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct FieldAccessPathCollection;
struct ViewModelColumnPosition;
struct ViewModelOperation;

// The right bar buttons a form screen can show, in this order.
enum class FormBarButtonTypes : unsigned char { cardScanner, showDrafts };

class FormViewProtocol : public FormViewDelegate {
public:
    using Positions = std::vector<ViewModelColumnPosition>;
    ~FormViewProtocol() override;

    // --- What the engine needs ------------------------------------------
    // Shows an error state on the screen.
    virtual void handle(const Base::Error& error) = 0;
    // The scene's state-restoration activity (tablets with iOS 13 or later,
    // while the screen is in a window); none otherwise.
    virtual std::shared_ptr<Foundation::NSUserActivity> stateRestoreUserActivity() const = 0;

    // --- Screen states ----------------------------------------------------
    FormViewMode viewMode() const override { return FormViewMode::compact; }
    // The screen's theme; none without one.
    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() { return std::nullopt; }
    // The screen's root view; none before it is loaded.
    virtual std::shared_ptr<UIKit::UIView> rootView() const { return nullptr; }
    // Ends editing in the root view, closing the keyboard.
    virtual void endEditing() {}
    virtual void hideErrorMessage() {}
    virtual void showContentLoader() {}
    virtual void hideContentLoader() {}
    virtual void setTableViewHidden(bool) {}
    virtual void showActionLoader(const std::optional<std::string>&) {}
    // The completion runs after the success ending, or when the user
    // dismisses an error ending.
    virtual void completeLoading(const std::optional<std::string>&, LoaderCompletionType,
                                 std::function<void()> = nullptr) {}
    virtual void hideActionLoader(bool) {}

    // --- Banners --------------------------------------------------------------
    virtual void showDisabledBanner(bool, std::optional<double>) {}
    virtual void toastAlertForDraft(const std::string&, bool, std::optional<double>, bool) {}
    virtual void hideDisabledBanner(bool) {}
    // Hides the inline banners of every cell but the field's.
    virtual void hideDisabledBanner(const ViewModelColumnPosition&) {}
    virtual void showARLimitationBanner() {}

    // --- Bars -----------------------------------------------------------------
    virtual void configureTitle(const std::optional<std::string>&) {}
    // The screen's title in place of the one it was built with.
    virtual void replaceTitle(const std::string&) {}
    virtual void configureRightBarButtonItems(const std::vector<FormBarButtonTypes>&) {}
    // Disables the show-drafts bar button and hides it, when the screen has one.
    virtual void hideShowDraftsButton() {}

    // --- The table --------------------------------------------------------------
    // Registers the cells, renews section cells and footer and reloads all.
    virtual void reloadData(bool) {}
    // After a reset: the table takes the root view's direction, forgets its
    // section cells, rebuilds its footer, registers again and reloads.
    virtual void resetTable() {}
    virtual void registerClasses() {}
    virtual void reloadView(const std::vector<ViewModelOperation>&, const FieldAccessPathCollection&) {}
    virtual void beginUpdates() {}
    virtual void endUpdates() {}
    virtual void reload(const Positions&, bool) {}
    virtual void reloadLoaderForCells(const Positions&) {}
    virtual void reloadLocationInfoForCells(const Positions&) {}
    virtual void reloadHighLightForCells(const Positions&) {}
    virtual void reloadKeyboardAccessoryContentsForCells(const Positions&) {}
    virtual void reloadWebViewHeightForCells(const Positions&) {}
    virtual void reloadProgressForCells(const Positions&) {}
    virtual void reloadValuesForCells(const Positions&) {}
    virtual void scroll(const ViewModelColumnPosition&) {}
    // Brings a view inside the table into sight; only the column layout
    // needs it, a phone's table follows the editing cell by itself.
    virtual void scroll(const std::shared_ptr<UIKit::UIView>&, bool /*animated*/) {}
    virtual void reloadFooter() {}

    // --- Closing ------------------------------------------------------------------
    // Pops the form from a stack of two or more, else dismisses it.
    virtual void dismiss(std::function<void()>) {}
    // Dismisses the presented navigation controller that holds the form.
    virtual void dismissNavigation(std::function<void()>) {}

    // --- Previews -------------------------------------------------------------------
    virtual std::shared_ptr<UIKit::UIViewControllerPreviewing> registerForPreviewing(
        const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>&,
        const std::shared_ptr<UIKit::UIView>&) {
        return nullptr;
    }
    virtual void unregisterForPreviewing(const std::shared_ptr<UIKit::UIViewControllerPreviewing>&) {}
};

}  // namespace plexora
