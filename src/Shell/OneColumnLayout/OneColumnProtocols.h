/*
 * Declares the contracts between the list view, its presenter and its router. User actions go from
 * the view to the presenter, which asks the router for navigation; lists and errors come back to
 * the view through the presenter. The router and view contracts are layered, so code that needs
 * only component and settings pushes, or only search state, can depend on the smaller part.
 */
#pragma once
// How the pieces of the one-column module talk, and through which the
// sliding pane and the bottom bar's More tab reuse them.

#include "Dispatcher/ModuleProtocols.h"
#include "PluginController/Views/BannerButton.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/SectionList.h"

#include "Base/Error.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

// Fetch the section list again after the application language changed.
class SectionLanguageSettingProtocol {
public:
    virtual ~SectionLanguageSettingProtocol();
    virtual void reloadSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) = 0;
};

// The hooks have empty bodies, so a presenter without offline handling can leave them alone.
// OneColumnPresenter does, and the list's calls to them then do nothing.
class SectionListOfflineHandlingProtocol {
public:
    virtual ~SectionListOfflineHandlingProtocol();
    virtual void checkForOfflineEntries() {}
    virtual void registerOfflineServiceNotifications() {}
    virtual void unRegisterOfflineServicenotifications() {}
};

// The smaller part of navigation: opening a component or the settings, without any knowledge of
// the holder or of layout changes.
class ComponentListRouterProtocol {
public:
    virtual ~ComponentListRouterProtocol();
    virtual void pushComponent(const RIRavaRodidirov::Component& component) = 0;
    virtual void pushSetting(const RIRavaRodidirov::SectionList& sectionList) = 0;
};

// Adds what depends on the surrounding shell: pushing a ready-made screen and exchanging the whole
// layout.
class OneColumnRouterProtocol : public ComponentListRouterProtocol {
public:
    ~OneColumnRouterProtocol() override;
    virtual void push(const std::shared_ptr<UIKit::UIViewController>& componentController) = 0;
    virtual void changeSectionLayout(const RIRavaRodidirov::SectionList& sectionList) = 0;
    // May be null: OneColumnRouter locks a weak pointer here.
    virtual std::shared_ptr<UIKit::UIViewController> holderViewController() const = 0;
};

class OneColumnPresenterProtocol : public SectionLanguageSettingProtocol, public SectionListOfflineHandlingProtocol {
public:
    ~OneColumnPresenterProtocol() override;
    virtual void viewDidLoad() = 0;
    // Called on each appearance of the list, not once like viewDidLoad; optional, so its default
    // is empty.
    virtual void sectionViewAppeared() {}
    virtual void push(const std::shared_ptr<UIKit::UIViewController>& componentController) = 0;
    virtual void didSelect(const RIRavaRodidirov::Component& component) = 0;
    virtual void didTapSettings(const RIRavaRodidirov::SectionList& sectionList) = 0;
    virtual void fetchSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo, bool offline) = 0;
    virtual void filter(const std::optional<std::string>& searchText) = 0;
    virtual void changeInLayout(const RIRavaRodidirov::SectionList& sectionList) = 0;
    virtual void changeIn(const std::shared_ptr<UIKit::UIViewController>& sectionController) = 0;
};

// The error-handling base is virtual, so a class that also inherits it virtually by another path
// holds a single copy.
class OneColumnViewProtocol : public BannerProtocol,
                              public virtual ErrorHandlingProtocol,
                              public SectionListNotificationProtocol {
public:
    ~OneColumnViewProtocol() override;
    virtual void reload(const RIRavaRodidirov::SectionList& sectionList) = 0;
    virtual void loadData(const Base::Error& error) = 0;
    virtual void endRefreshing() = 0;
    virtual void configureRefreshControl() = 0;
    virtual void showNoComponentLabel() = 0;
};

class OneColumnSearchProtocol {
public:
    virtual ~OneColumnSearchProtocol();
    virtual void configureSearchController() = 0;
    // Whether the user is searching now.
    virtual bool isSearchActive() const = 0;
    // Separate from isSearchActive: the text can remain after the search has been left.
    virtual const std::optional<std::string>& searchString() const = 0;
    // Empty when no layout is known, which the presenter takes as no change of layout.
    virtual std::optional<RIRavaRodidirov::ApplicatioLayout> currentlayout() = 0;
};

// Joins the search and display contracts, so the presenter needs one weak pointer for both.
class OneColumnListViewProtocol : public OneColumnSearchProtocol, public OneColumnViewProtocol {
public:
    ~OneColumnListViewProtocol() override;
};

// Told which component the user chose in a list: none for the Settings row
// and on every appearance of the list.
class OneColumnViewControllerDelegate {
public:
    virtual ~OneColumnViewControllerDelegate();
    virtual void didSelectedComponent(const std::optional<RIRavaRodidirov::Component>& component) = 0;
};

}  // namespace plexora
